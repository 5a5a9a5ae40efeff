#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

class IQuest;
class IQuestsService;

// Met while the quest QuestId ("value_1") exists in the quests service and is Completed. The
// check runs on the local state and at every quest completion (not when the condition starts), and
// sets the flag to its result, false included; a met check ends the listening. Every check reports
// the progress. Requirement (quest id, 1, 1 when met else 0); description {0} the quest's text.
class CertainQuestDoneCondition final : public Condition, public ICertainQuestDoneCondition {
public:
    Id<IQuest> QuestId() const override { return m_questId; }
    void QuestId(Id<IQuest> value) override { m_questId = value; }

    void InitServerBalanceData() override;
    void InitLocalStateData() override { Check(); }
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_questId.Value(), 1, IsAchived() ? 1 : 0};
    }
    std::string Description() const override;
    void Dispose() override { m_listener.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICertainQuestDoneCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void Check();

    Id<IQuest> m_questId;
    signals::ScopedConnection m_listener;
};

// The base of the kinds reached by an event about one quest, QuestId ("value_1"): achieved when
// the condition starts if the quests service has no such quest or the quest is already past the
// event, otherwise (also while no quests service is bound) at the event of a quest with that id.
// They report no progress on the way.
// Requirement (0, quest id, 0), also once achieved; description {0} the quest id.
class QuestEventCondition : public Condition {
public:
    void InitServerBalanceData() override { ReadIntParameter("value_1", m_questId); }
    void InitLocalStateData() override {}
    Requirement GetConditionRequirement() const override { return {0, m_questId, 0}; }
    std::string Description() const override;
    void Dispose() override { m_listener.Disconnect(); }

protected:
    // Whether the quest's state is already past the event.
    virtual bool IsPastTheEvent(const IQuest& quest) const = 0;
    // Achieved at once when the quest is missing or past the event; otherwise listens to S.
    template <typename S>
    void Evaluate();

    int m_questId = 0;
    signals::ScopedConnection m_listener;
};

// Reached when the quest QuestId is collected (completed), or when the player has no such quest.
class QuestCompletedByIdCondition final : public QuestEventCondition, public IQuestCompletedByIdCondition {
public:
    int QuestId() const override { return m_questId; }
    void QuestId(int value) override { m_questId = value; }

    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;

protected:
    bool IsPastTheEvent(const IQuest& quest) const override;
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IQuestCompletedByIdCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

// Reached when the quest-started panel has played the start animation of the quest QuestId, or
// when the player has no such quest or it is already started (InProgress or later).
class FinishStartQuestAnimationCondition final : public QuestEventCondition,
                                                 public IFinishStartQuestAnimationCondition {
public:
    int QuestId() const override { return m_questId; }
    void QuestId(int value) override { m_questId = value; }

    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;

protected:
    bool IsPastTheEvent(const IQuest& quest) const override;
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IFinishStartQuestAnimationCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
