#pragma once

#include <algorithm>
#include <typeindex>
#include <unordered_set>
#include <vector>

namespace fd {

// The fixed sets of view types that the UI rules refer to; one shared instance that the context
// fills with the panel types as they are bound.
// - DefaultOnlyVisible: panels that stay up when other panels are closed in bulk (HUD, balance,
//   dialog, editor, build confirm, FX popup, level-up, marketplace bubble);
// - StartupShow: panels shown when loading ends, in this order, never held back by the panel
//   queue (HUD, balance);
// - FullScreenPanel: panels that cover the whole screen;
// - NeverHardClosed: panels that a hard bulk close leaves alone (level-up);
// - BackgroundResetting: panels whose being on top resets the UI background (HUD, balance,
//   loader).
class UIFilter {
public:
    std::unordered_set<std::type_index> DefaultOnlyVisible;
    std::vector<std::type_index> StartupShow;
    std::unordered_set<std::type_index> FullScreenPanel;
    std::unordered_set<std::type_index> NeverHardClosed;
    std::unordered_set<std::type_index> BackgroundResetting;

    bool IsDefaultOnlyVisible(std::type_index type) const { return DefaultOnlyVisible.contains(type); }
    bool IsStartupShow(std::type_index type) const {
        return std::find(StartupShow.begin(), StartupShow.end(), type) != StartupShow.end();
    }
    bool IsFullScreen(std::type_index type) const { return FullScreenPanel.contains(type); }
};

}  // namespace fd
