#pragma once

namespace fd {

// The energy shop panel: opened through ShowWindowSignal under this view type, with no argument.
// The panel's view implements it and its mediator is mapped under it.
class IEnergyShopPanelView {
public:
    IEnergyShopPanelView() = default;
    IEnergyShopPanelView(const IEnergyShopPanelView&) = delete;
    IEnergyShopPanelView& operator=(const IEnergyShopPanelView&) = delete;
    virtual ~IEnergyShopPanelView() = default;
};

}  // namespace fd
