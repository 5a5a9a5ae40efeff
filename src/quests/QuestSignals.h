#pragma once

#include <memory>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class IQuest;
class IAwardAction;
class WorthData;

// The quest signals. Each carries the quest it is about (a shared handle: listeners may keep it).

// A quest's unlock conditions are all met (story quests: after the flying rewards have landed).
class SignalOnQuestUnlock : public signals::Signal<std::shared_ptr<IQuest>> {};
// A quest turned InProgress.
class SignalOnQuestStart : public signals::Signal<std::shared_ptr<IQuest>> {};
// One quest's own signal: one of its achieve conditions reported a change while the quest is in
// progress (IQuest::QuestAchieved), with the quest.
class QuestAchievedSignal : public signals::Signal<std::shared_ptr<IQuest>> {};
// A quest's achieve conditions are all met.
class SignalOnQuestAchive : public signals::Signal<std::shared_ptr<IQuest>> {};
// A quest was collected.
class SignalOnQuestCompleted : public signals::Signal<std::shared_ptr<IQuest>> {};
// The server confirmed a collection, with the quest's award actions.
class SignalOnQuestCompletedOnServer
    : public signals::Signal<std::shared_ptr<IQuest>, std::vector<std::shared_ptr<IAwardAction>>> {};
// The quests service has initialised every quest.
class SignalOnQuestsLoaded : public signals::Signal<> {};
// The daily quests were re-initialised.
class SignalOnDailyQuestInit : public signals::Signal<> {};
// The quests panel claimed a chain reward or a level chest.
class SignalOnQuestRewardClaimed : public signals::Signal<> {};
// The level tab claimed a level chest, with its rewards.
class SignalOnQuestRewardReceived : public signals::Signal<std::vector<std::shared_ptr<WorthData>>> {};
// The quest-started panel finished its animation.
class SignalOnQuestStartAnimationEndeed : public signals::Signal<std::shared_ptr<IQuest>> {};
// Never dispatched; kept for the listeners that name it.
class SignalOnQuestFailed : public signals::Signal<std::shared_ptr<IQuest>> {};
// Never dispatched; kept for the listeners that name it.
class SignalOnQuestsShowedByUser : public signals::Signal<BusinessSectorsTypes> {};

}  // namespace fd
