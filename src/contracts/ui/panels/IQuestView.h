#pragma once

namespace fd {

// The panel of a quest character's order (QuestView): opened through ShowWindowSignal under this
// view type with the order's data (std::shared_ptr<MapCharacterData>) as its argument. Its view
// implements the key when it lands.
class IQuestView {
public:
    IQuestView() = default;
    IQuestView(const IQuestView&) = delete;
    IQuestView& operator=(const IQuestView&) = delete;
    virtual ~IQuestView() = default;
};

}  // namespace fd
