#pragma once

namespace fd {

// The build confirm panel, as the map views ask for it: the key of the panel among the UI
// manager's active views (IUIManager::GetActiveView). While it is active, taps on building views
// open nothing and play no punch. The panel implements the key when it lands.
class IBuildConfirmPanelView {
public:
    IBuildConfirmPanelView() = default;
    IBuildConfirmPanelView(const IBuildConfirmPanelView&) = delete;
    IBuildConfirmPanelView& operator=(const IBuildConfirmPanelView&) = delete;
    virtual ~IBuildConfirmPanelView() = default;
};

}  // namespace fd
