#pragma once

#include <optional>
#include <typeindex>

namespace fd {

// The panels the HUD's buttons open whose view types live in units above the HUD: the groups that
// bind those panels write their types here. A button whose panel has no type yet opens nothing.
// One shared instance, bound by BindHudPanels.
struct HudPanelTypes {
    std::optional<std::type_index> Settings;
    std::optional<std::type_index> LayoutEditor;
    std::optional<std::type_index> Achievements;
};

}  // namespace fd
