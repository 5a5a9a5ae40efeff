/*
 * Measures quest progress as a number against m_requiredNumber, in two ways.
 * MQuestsCompletedCondition takes the whole count afresh from the quests service at each
 * completion, so its number can be rebuilt whenever needed. CompleteQuestByTypeCondition adds one
 * per matching report, so its number depends on the restored count and on every report heard
 * since. Both drop old listeners before they subscribe, then test the goal, and both send a
 * progress update after a report that leaves the goal unmet.
 */
#include "quests/conditions/QuestCountConditions.h"

#include <algorithm>

#include "quests/IQuest.h"
#include "quests/IQuestsService.h"
#include "quests/QuestSignals.h"

namespace fd {

void MQuestsCompletedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IQuestsCompletedCondition*>(&prototype)) {
        m_requiredNumber = same->CountOfCompletedQuests();
    }
}

void MQuestsCompletedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IQuestsCompletedCondition*>(&target)) {
        same->CountOfCompletedQuests(m_requiredNumber);
    }
}

void MQuestsCompletedCondition::StartEvaluateCondition() {
    StopListening();
    if (auto* completed = Service<SignalOnQuestCompleted>()) {
        Listen(
            completed->AddListener([this](const std::shared_ptr<IQuest>&) { CountCompletedStoryQuests(); }));
    }
    CountCompletedStoryQuests();
}

void MQuestsCompletedCondition::CountCompletedStoryQuests() {
    // Without the service the earlier count stays as it was, and the goal is still tested against
    // it.
    if (const auto* quests = Service<IQuestsService>()) {
        const auto& story = quests->StoryQuests();
        // The result replaces the count instead of adding to it, so a quest reported twice is not
        // counted twice. A list of Completed, null, InProgress, Completed gives 2.
        m_currentNumber = static_cast<int>(
            std::count_if(story.begin(), story.end(), [](const std::shared_ptr<IQuest>& quest) {
                return quest != nullptr && quest->QuestState() == UserQuestStates::Completed;
            }));
    }
    if (!TestGoal()) {
        DispatchUpdate();
    }
}

void CompleteQuestByTypeCondition::ReadQuestType() {
    int questType = static_cast<int>(m_questType);
    ReadIntParameter("value_1", questType);
    m_questType = static_cast<fd::QuestType>(questType);
}

void CompleteQuestByTypeCondition::InitServerBalanceData() {
    ReadQuestType();
    ReadIntParameter("value_2", m_requiredNumber);
}

void CompleteQuestByTypeCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadQuestType();
    // Goes to the count, not the goal: in the balance record the same key holds the required
    // number.
    ReadIntParameter("value_2", m_currentNumber);
}

void CompleteQuestByTypeCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICompleteQuestByTypeCondition*>(&prototype)) {
        m_requiredNumber = same->CountOfCompletedQuests();
        m_questType = same->QuestType();
    }
}

void CompleteQuestByTypeCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICompleteQuestByTypeCondition*>(&target)) {
        same->CountOfCompletedQuests(m_requiredNumber);
        same->QuestType(m_questType);
    }
}

void CompleteQuestByTypeCondition::StartEvaluateCondition() {
    StopListening();
    if (auto* achieved = Service<SignalOnQuestAchive>()) {
        Listen(achieved->AddListener([this](const std::shared_ptr<IQuest>& quest) {
            if (quest != nullptr) {
                OnQuestAchieved(*quest);
            }
        }));
    }
    // Quests achieved before this start are not looked up, so they matter only through the count
    // restored from the saved state.
    TestGoal();
}

void CompleteQuestByTypeCondition::OnQuestAchieved(const IQuest& quest) {
    if (quest.QuestState() != UserQuestStates::Achived || quest.QuestType() != m_questType) {
        return;
    }
    // With a goal of 3 and a count of 2, a matching report makes 3 and meets the goal; from 1 it
    // makes 2 and only an update goes out.
    m_currentNumber += 1;
    if (!TestGoal()) {
        DispatchUpdate();
    }
}

}  // namespace fd
