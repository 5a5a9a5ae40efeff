#pragma once

namespace fd {

class UIPanelView;

// What kind of panel a view of the UI framework is, for the units below the UI that hear the
// panels' signals (SignalOnHidePanel) and cannot see the panel classes. Bound by the UI framework.
class IPanelViewKinds {
public:
    IPanelViewKinds() = default;
    IPanelViewKinds(const IPanelViewKinds&) = delete;
    IPanelViewKinds& operator=(const IPanelViewKinds&) = delete;
    virtual ~IPanelViewKinds() = default;

    // Whether the panel is the quest-completed panel (or of a class derived from it); false for null.
    virtual bool IsQuestCompletedPanel(const UIPanelView* panel) const = 0;
};

}  // namespace fd
