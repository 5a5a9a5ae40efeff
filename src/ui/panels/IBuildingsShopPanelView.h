#pragma once

namespace fd {

// The building shop panel: opened through ShowWindowSignal under this view type; with a map
// object (std::shared_ptr<IMapObject>) as its argument it scrolls to that building. The panel's
// view implements it and its mediator is mapped under it.
class IBuildingsShopPanelView {
public:
    IBuildingsShopPanelView() = default;
    IBuildingsShopPanelView(const IBuildingsShopPanelView&) = delete;
    IBuildingsShopPanelView& operator=(const IBuildingsShopPanelView&) = delete;
    virtual ~IBuildingsShopPanelView() = default;
};

}  // namespace fd
