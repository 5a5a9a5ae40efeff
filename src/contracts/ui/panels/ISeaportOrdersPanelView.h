#pragma once

namespace fd {

// The seaport orders panel: opened through ShowWindowSignal under this view type with no argument.
// The panel's view implements it and its mediator is mapped under it.
class ISeaportOrdersPanelView {
public:
    ISeaportOrdersPanelView() = default;
    ISeaportOrdersPanelView(const ISeaportOrdersPanelView&) = delete;
    ISeaportOrdersPanelView& operator=(const ISeaportOrdersPanelView&) = delete;
    virtual ~ISeaportOrdersPanelView() = default;
};

}  // namespace fd
