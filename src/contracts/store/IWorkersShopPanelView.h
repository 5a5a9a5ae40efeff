#pragma once

namespace fd {

// The workers shop panel: opened through ShowWindowSignal under this view type, with no
// argument. The panel's view implements it and its mediator is mapped under it.
class IWorkersShopPanelView {
public:
    IWorkersShopPanelView() = default;
    IWorkersShopPanelView(const IWorkersShopPanelView&) = delete;
    IWorkersShopPanelView& operator=(const IWorkersShopPanelView&) = delete;
    virtual ~IWorkersShopPanelView() = default;
};

}  // namespace fd
