#pragma once

namespace fd {

// The key of the quests panel (QuestsPanelView), opened through ShowWindowSignal. The marketplace
// bubble docks beside it while level chest rewards are collected. Its view implements the key when
// it lands.
class IQuestsPanelView {
public:
    IQuestsPanelView() = default;
    IQuestsPanelView& operator=(const IQuestsPanelView&) = delete;
    virtual ~IQuestsPanelView() = default;

protected:
    // A panel's view is cloned from its template.
    IQuestsPanelView(const IQuestsPanelView&) = default;
};

}  // namespace fd
