#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved when CountOfCompletedQuests ("value_1") story quests are completed, whatever kind of
// quest completes: the story quests of the quests service are counted when the condition starts
// (after it listens, so a goal already met is achieved then) and at every completion. No progress
// is saved. Requirement (0, goal, count); description {0} count, {1} goal.
class MQuestsCompletedCondition final : public CountingCondition, public IQuestsCompletedCondition {
public:
    int CountOfCompletedQuests() const override { return m_requiredNumber; }
    void CountOfCompletedQuests(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override { return CountOverGoalDescription(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IQuestsCompletedCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void CountCompletedStoryQuests();
};

// Achieved when CountOfCompletedQuests ("value_2") quests of the kind QuestType ("value_1") were
// achieved (not collected): each report of a quest that is Achived and of that kind counts once.
// A quest keeps the kind and the count in its saved "value_1" and "value_2"; a restored count at
// the goal is achieved when the condition starts. Requirement (0, goal, count); description
// {0} count, {1} goal.
class CompleteQuestByTypeCondition final : public CountingCondition, public ICompleteQuestByTypeCondition {
public:
    int CountOfCompletedQuests() const override { return m_requiredNumber; }
    void CountOfCompletedQuests(int value) override { m_requiredNumber = value; }
    fd::QuestType QuestType() const override { return m_questType; }
    void QuestType(fd::QuestType value) override { m_questType = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override { return CountOverGoalDescription(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICompleteQuestByTypeCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadQuestType();
    void OnQuestAchieved(const IQuest& quest);

    fd::QuestType m_questType = fd::QuestType::None;
};

}  // namespace fd
