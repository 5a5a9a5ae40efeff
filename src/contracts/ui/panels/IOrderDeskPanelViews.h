#pragma once

namespace fd {

// The order desk panels of the city and the farm desk: opened through ShowWindowSignal under these
// view types with no argument. The panels' views implement them and their mediators are mapped
// under them.
class IOrderDeskCityPanelView {
public:
    IOrderDeskCityPanelView() = default;
    IOrderDeskCityPanelView(const IOrderDeskCityPanelView&) = delete;
    IOrderDeskCityPanelView& operator=(const IOrderDeskCityPanelView&) = delete;
    virtual ~IOrderDeskCityPanelView() = default;
};

class IOrderDeskFarmPanelView {
public:
    IOrderDeskFarmPanelView() = default;
    IOrderDeskFarmPanelView(const IOrderDeskFarmPanelView&) = delete;
    IOrderDeskFarmPanelView& operator=(const IOrderDeskFarmPanelView&) = delete;
    virtual ~IOrderDeskFarmPanelView() = default;
};

}  // namespace fd
