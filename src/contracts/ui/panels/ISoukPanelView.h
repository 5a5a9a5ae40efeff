#pragma once

namespace fd {

// The souk panel (the bazaar of the trading shop on the global map), opened through
// ShowWindowSignal under this view type without an argument; the panel's view implements it and
// its mediator is mapped under it.
class ISoukPanelView {
public:
    ISoukPanelView() = default;
    ISoukPanelView(const ISoukPanelView&) = delete;
    ISoukPanelView& operator=(const ISoukPanelView&) = delete;
    virtual ~ISoukPanelView() = default;
};

}  // namespace fd
