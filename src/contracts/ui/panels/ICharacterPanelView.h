#pragma once

namespace fd {

// The panel of a map character's order: opened through ShowWindowSignal under this view type with
// the order's data (std::shared_ptr<MapCharacterData>) as its argument. The panel's view implements
// it and its mediator is mapped under it.
class ICharacterPanelView {
public:
    ICharacterPanelView() = default;
    ICharacterPanelView(const ICharacterPanelView&) = delete;
    ICharacterPanelView& operator=(const ICharacterPanelView&) = delete;
    virtual ~ICharacterPanelView() = default;
};

}  // namespace fd
