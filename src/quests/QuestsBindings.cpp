/*
 * Registers the quests group in the context: the condition kinds first, then the service finder,
 * the quest type, the data containers and the quests service, and last the signals. It only sets
 * up bindings and loads no quest data.
 */
#include "quests/QuestsBindings.h"

#include <memory>

#include "contracts/quests/awards/IAwardAction.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/ConditionBindings.h"
#include "quests/IQuest.h"
#include "quests/Quest.h"
#include "quests/QuestContainers.h"
#include "quests/QuestServices.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsService.h"
#include "vocabulary/WorthData.h"

namespace fd {

void QuestsBinds(ioc::Context& context) {
    ConditionBinds(context);
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A value, so that it exists before any quest is made on a worker (see QuestServices).
    binder.Bind<QuestServices>().ToValue(std::make_shared<QuestServices>(binder));
    // Bound without ToSingleton, unlike the containers below: a quest carries its own id, state
    // and conditions, so one instance cannot stand for them all.
    binder.Bind<IQuest>().To<Quest>();
    // The data sets keep what they loaded in their own fields, so whoever loads one and whoever
    // reads it must share the same instance.
    binder.Bind<IDailyQuestsData>().To<DailyQuestsData>().ToSingleton();
    binder.Bind<IWeeklyQuestsData>().To<WeeklyQuestsData>().ToSingleton();
    binder.Bind<ILevelQuestsData>().To<LevelQuestsData>().ToSingleton();
    binder.Bind<IQuestBalanceData>().To<QuestBalanceData>().ToSingleton();
    binder.Bind<IUserQuestData>().To<UserQuestData>().ToSingleton();
    // A game service of the service list (GameServicesCommand).
    binder.Bind<QuestsService, IQuestsService>().To<QuestsService>().ToSingleton();

    ioc::CommandBinder& commands = context.GetCommandBinder();
    // QuestAchievedSignal is left out of this list because each quest owns its own as a member,
    // reached through QuestAchieved; the signals bound here are shared and carry the quest as an
    // argument where they concern one.
    commands.BindSignal<SignalOnQuestUnlock>();
    commands.BindSignal<SignalOnQuestStart>();
    commands.BindSignal<SignalOnQuestAchive>();
    commands.BindSignal<SignalOnQuestCompleted>();
    commands.BindSignal<SignalOnQuestCompletedOnServer>();
    commands.BindSignal<SignalOnQuestsLoaded>();
    commands.BindSignal<SignalOnDailyQuestInit>();
    commands.BindSignal<SignalOnQuestRewardClaimed>();
    commands.BindSignal<SignalOnQuestRewardReceived>();
    commands.BindSignal<SignalOnQuestStartAnimationEndeed>();
    commands.BindSignal<SignalOnQuestFailed>();
    commands.BindSignal<SignalOnQuestsShowedByUser>();
}

}  // namespace fd
