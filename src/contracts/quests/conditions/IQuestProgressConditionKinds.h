#pragma once

#include "contracts/quests/QuestTypes.h"
#include "contracts/quests/conditions/ICondition.h"
#include "vocabulary/Id.h"

namespace fd {

class IQuest;

// The interfaces of the condition kinds of how far the player is through the quests themselves.
// Each exposes the kind's parameters, which a saved state takes from its balance condition.

// Reached when a number of story quests are completed.
class IQuestsCompletedCondition : public virtual ICondition {
public:
    virtual int CountOfCompletedQuests() const = 0;
    virtual void CountOfCompletedQuests(int value) = 0;
};

// Met while a given quest is completed.
class ICertainQuestDoneCondition : public virtual ICondition {
public:
    virtual Id<IQuest> QuestId() const = 0;
    virtual void QuestId(Id<IQuest> value) = 0;
};

// Reached when a given quest is completed (or the player has no such quest).
class IQuestCompletedByIdCondition : public virtual ICondition {
public:
    virtual int QuestId() const = 0;
    virtual void QuestId(int value) = 0;
};

// Reached when a number of quests of one kind were achieved.
class ICompleteQuestByTypeCondition : public virtual ICondition {
public:
    virtual int CountOfCompletedQuests() const = 0;
    virtual void CountOfCompletedQuests(int value) = 0;
    virtual fd::QuestType QuestType() const = 0;
    virtual void QuestType(fd::QuestType value) = 0;
};

// Reached when the start animation of a given quest has played (or the quest is past it).
class IFinishStartQuestAnimationCondition : public virtual ICondition {
public:
    virtual int QuestId() const = 0;
    virtual void QuestId(int value) = 0;
};

}  // namespace fd
