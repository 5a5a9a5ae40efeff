#pragma once

namespace fd {

// The panel that upgrades a building for products: opened through ShowWindowSignal under this view
// type with the building (std::shared_ptr<IMapBuilding>) as its argument. The panel's view
// implements it and its mediator is mapped under it.
class IUpgradeWithProductsPanelView {
public:
    IUpgradeWithProductsPanelView() = default;
    IUpgradeWithProductsPanelView(const IUpgradeWithProductsPanelView&) = delete;
    IUpgradeWithProductsPanelView& operator=(const IUpgradeWithProductsPanelView&) = delete;
    virtual ~IUpgradeWithProductsPanelView() = default;
};

}  // namespace fd
