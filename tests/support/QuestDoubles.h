/*
 * Gives tests an in-memory quest and a quest service that holds such quests. A test adds quests to
 * the service, keeps the returned pointer and changes the quest through it; the service shares the
 * same object, so its lists and lookups show the change at once. State changes and completion
 * dispatch no signal by themselves, so a test that needs one dispatches it through the quest's
 * accessor. The daily and weekly lists are never filled, whatever type a quest has.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rx/Observable.h"
#include "quests/DialogsData.h"
#include "quests/IQuest.h"
#include "quests/IQuestsService.h"
#include "quests/QuestSignals.h"

namespace fd::test {

// A quest with an id, a kind and a state, and nothing else: what the quest-progress kinds read of
// a quest.
class QuestStub final : public IQuest {
public:
    QuestStub(int id, fd::QuestType type, UserQuestStates state) : m_id(id), m_type(type), m_state(state) {}

    int QuestId() const override { return m_id; }
    fd::QuestType QuestType() const override { return m_type; }
    QuestAvatar ArtId() const override { return QuestAvatar::Default; }
    BusinessSectorsTypes BusinessSector() const override { return sector; }
    bool IsDialogShow() const override { return false; }
    const DialogsData& Dialogs() const override { return m_dialogs; }
    int CharacterId() const override { return 0; }
    // All three condition accessors return the same list, which nothing here fills, so a quest's
    // unlock and achieve conditions cannot differ.
    const ConditionList& UnlockConditions() const override { return m_conditions; }
    const ConditionList& AchiveConditions() const override { return m_conditions; }
    // The pointer is never assigned, so callers get a reference to a null shared_ptr rather than
    // to an empty award list.
    const std::shared_ptr<AwardList>& AwardActions() const override { return m_awards; }
    int GiftBoxType() const override { return 0; }
    fd::QuestCustomIcon QuestCustomIcon() const override { return fd::QuestCustomIcon::None; }
    std::int64_t CreatedAt() const override { return 0; }
    // Discards the value: the getter still returns 0 afterwards.
    void CreatedAt(std::int64_t) override {}
    UserQuestStates QuestState() const override { return m_state; }
    void QuestState(UserQuestStates value) override { m_state = value; }
    const ConditionList& AchiveConditionsStates() const override { return m_conditions; }

    fd::SignalOnQuestUnlock& SignalOnQuestUnlock() override { return m_unlock; }
    fd::SignalOnQuestStart& SignalOnQuestStart() override { return m_start; }
    fd::SignalOnQuestAchive& SignalOnQuestAchive() override { return m_achive; }
    fd::SignalOnQuestCompleted& SignalOnQuestCompleted() override { return m_completed; }
    fd::SignalOnQuestCompletedOnServer& SignalOnQuestCompletedOnServer() override {
        return m_completedOnServer;
    }
    fd::SignalOnQuestFailed& SignalOnQuestFailed() override { return m_failed; }

    // Computed from the current state on each call, so a quest made InProgress stops being active
    // once QuestState sets anything other than Avaliable or InProgress.
    bool IsActive() const override {
        return m_state == UserQuestStates::Avaliable || m_state == UserQuestStates::InProgress;
    }
    const std::string& Name() const override { return m_name; }
    QuestAchievedSignal& QuestAchieved() override { return m_achieved; }

    void InitServerData() override {}
    void InitFromPrototype(const IQuest&) override {}
    void InitUserQuest() override {}
    void CollectAward() override {}
    // Counts only: after two calls Completes() is 2 and QuestState() is what it was before.
    void Complete() override { ++m_completes; }
    // How many times Complete was called.
    int Completes() const { return m_completes; }
    void SetQuestType(fd::QuestType type) override { m_type = type; }
    void Dispose() override {}

    // Public so that a test can change it after construction; BusinessSector() returns the current
    // value.
    BusinessSectorsTypes sector = BusinessSectorsTypes::Global;

private:
    int m_completes = 0;
    int m_id;
    fd::QuestType m_type;
    UserQuestStates m_state;
    DialogsData m_dialogs;
    ConditionList m_conditions;
    std::shared_ptr<AwardList> m_awards;
    std::string m_name;
    QuestAchievedSignal m_achieved;
    fd::SignalOnQuestUnlock m_unlock;
    fd::SignalOnQuestStart m_start;
    fd::SignalOnQuestAchive m_achive;
    fd::SignalOnQuestCompleted m_completed;
    fd::SignalOnQuestCompletedOnServer m_completedOnServer;
    fd::SignalOnQuestFailed m_failed;
};

// The player's quests as a test sets them: Add puts a quest in the dictionary and, for a story
// quest, in the story list.
class QuestsServiceStub final : public IQuestsService {
public:
    // Returns the concrete type so that the test can still reach Completes() and `sector` on the
    // object the service holds.
    std::shared_ptr<QuestStub> Add(int id, fd::QuestType type, UserQuestStates state) {
        auto quest = std::make_shared<QuestStub>(id, type, state);
        AddQuest(quest);
        return quest;
    }

    const std::vector<std::shared_ptr<IQuest>>& DailyQuests() const override { return m_daily; }
    const std::vector<std::shared_ptr<IQuest>>& WeeklyQuests() const override { return m_weekly; }
    const std::vector<std::shared_ptr<IQuest>>& StoryQuests() const override { return m_story; }
    const std::map<int, std::shared_ptr<IQuest>>& AllQuests() const override { return m_all; }
    std::shared_ptr<IQuest> GetQuestById(int id) const override {
        const auto found = m_all.find(id);
        return found != m_all.end() ? found->second : nullptr;
    }
    // The type is read only here, so a later SetQuestType does not move the quest into or out of
    // the story list. A repeated id replaces the entry in the map, while the story list keeps the
    // earlier quest as well. The quest must not be null.
    void AddQuest(std::shared_ptr<IQuest> quest) override {
        if (quest->QuestType() == fd::QuestType::Story) {
            m_story.push_back(quest);
        }
        // This comes last because the move empties `quest`. The id is still read in time:
        // std::move is only a cast, and the pointer is taken inside the assignment, after the key
        // is evaluated.
        m_all[quest->QuestId()] = std::move(quest);
    }
    // Completes without emitting a value, so a subscriber sees the end but no item.
    rx::Observable<rx::Unit> ReInitDaily() override { return rx::Empty<rx::Unit>(); }
    rx::Observable<rx::Unit> ReInitWeekly() override { return rx::Empty<rx::Unit>(); }

private:
    std::vector<std::shared_ptr<IQuest>> m_daily, m_weekly, m_story;
    std::map<int, std::shared_ptr<IQuest>> m_all;
};

}  // namespace fd::test
