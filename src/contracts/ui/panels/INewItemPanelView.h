#pragma once

namespace fd {

// The new-item panel that a discovery opens (with the discovered MapObjectView* as its argument,
// or none): the ShowWindowSignal key it is shown under. The panel implements the key when it lands.
class INewItemPanelView {
public:
    INewItemPanelView() = default;
    INewItemPanelView(const INewItemPanelView&) = delete;
    INewItemPanelView& operator=(const INewItemPanelView&) = delete;
    virtual ~INewItemPanelView() = default;
};

}  // namespace fd
