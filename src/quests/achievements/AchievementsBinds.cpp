/*
 * Connects the achievement interfaces, the service finder and the signals to one game context.
 * Whoever asks for the balance or the player's data shares a single model, while entries hold
 * separate state. The finder is built over the same binder it is registered in, so what an entry
 * looks up through it comes from this context's bindings.
 */
#include "quests/achievements/AchievementsBinds.h"

#include <memory>

#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/achievements/AchievementModels.h"
#include "quests/achievements/AchievementServices.h"
#include "quests/achievements/AchievementSignals.h"

namespace fd {

void AchievementsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<AchievementServices>().ToValue(std::make_shared<AchievementServices>(binder));
    binder.Bind<IAchievementsData>().To<MAchievementsData>().ToSingleton();
    binder.Bind<IUserAchievementsData>().To<MUserAchievementsData>().ToSingleton();
    // There is no ToSingleton here on purpose: a shared entry would have its balance id, award
    // count and condition listeners overwritten by the next one.
    binder.Bind<IUserAchievement>().To<UserAchievement>();

    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnUserAchievementsDataLoaded>();
    commands.BindSignal<SignalOnUserAchievmentsInit>();
    commands.BindSignal<SignalOnUserAchievementUnlocked>();
    commands.BindSignal<AnalyticsAchievementUnlock>();
    commands.BindSignal<SignalOnAwardTaken>();
    commands.BindSignal<AchievementCompletedSignal>();
    commands.BindSignal<ShowAchievementsPanelSignal>();
    commands.BindSignal<SignalOnAchievementAttentionTap>();
}

}  // namespace fd
