#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/quests/QuestTypes.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class ICondition;
class IAwardAction;
struct DialogsData;
class SignalOnQuestUnlock;
class SignalOnQuestStart;
class SignalOnQuestAchive;
class SignalOnQuestCompleted;
class SignalOnQuestCompletedOnServer;
class SignalOnQuestFailed;
class QuestAchievedSignal;

// One task given to the player: unlock conditions that make it available, achieve conditions
// that finish it, award actions paid out when it is collected, and what the UI shows of it.
// The same object type is a balance quest (the prototype, which owns the conditions and awards)
// or a player quest (which carries the state and the saved progress and shares everything else
// with its prototype). Main thread only, except that quests are made and read on a worker while
// an answer is converted; making and reading one subscribes to nothing.
class IQuest {
public:
    using ConditionList = std::vector<std::shared_ptr<ICondition>>;
    using AwardList = std::vector<std::shared_ptr<IAwardAction>>;

    IQuest() = default;
    IQuest(const IQuest&) = delete;
    IQuest& operator=(const IQuest&) = delete;
    virtual ~IQuest() = default;

    virtual int QuestId() const = 0;
    virtual fd::QuestType QuestType() const = 0;
    virtual QuestAvatar ArtId() const = 0;
    virtual BusinessSectorsTypes BusinessSector() const = 0;
    virtual bool IsDialogShow() const = 0;
    virtual const DialogsData& Dialogs() const = 0;
    virtual int CharacterId() const = 0;
    virtual const ConditionList& UnlockConditions() const = 0;
    virtual const ConditionList& AchiveConditions() const = 0;
    // Unset until a record or a prototype sets it.
    virtual const std::shared_ptr<AwardList>& AwardActions() const = 0;
    virtual int GiftBoxType() const = 0;
    virtual fd::QuestCustomIcon QuestCustomIcon() const = 0;
    virtual std::int64_t CreatedAt() const = 0;
    virtual void CreatedAt(std::int64_t value) = 0;
    virtual UserQuestStates QuestState() const = 0;
    virtual void QuestState(UserQuestStates value) = 0;
    // The saved progress of the achieve conditions, one per condition, matched by ConditionId.
    virtual const ConditionList& AchiveConditionsStates() const = 0;

    virtual fd::SignalOnQuestUnlock& SignalOnQuestUnlock() = 0;
    virtual fd::SignalOnQuestStart& SignalOnQuestStart() = 0;
    virtual fd::SignalOnQuestAchive& SignalOnQuestAchive() = 0;
    virtual fd::SignalOnQuestCompleted& SignalOnQuestCompleted() = 0;
    virtual fd::SignalOnQuestCompletedOnServer& SignalOnQuestCompletedOnServer() = 0;
    virtual fd::SignalOnQuestFailed& SignalOnQuestFailed() = 0;

    // Available or in progress.
    virtual bool IsActive() const = 0;
    virtual const std::string& Name() const = 0;
    // Raised with the quest on each report of an achieve condition while the quest is in
    // progress; any number of listeners may hear it.
    virtual QuestAchievedSignal& QuestAchieved() = 0;

    virtual void InitServerData() = 0;
    virtual void InitFromPrototype(const IQuest& prototype) = 0;
    virtual void InitUserQuest() = 0;
    // Collects an achieved quest with the reward popup; any other state logs a warning and sends
    // nothing.
    virtual void CollectAward() = 0;
    // Collects an achieved quest without the popup; any other state logs a warning and sends
    // nothing.
    virtual void Complete() = 0;
    virtual void SetQuestType(fd::QuestType type) = 0;
    // Disposes every condition of the three lists (a condition in two lists twice, harmlessly).
    virtual void Dispose() = 0;
};

}  // namespace fd
