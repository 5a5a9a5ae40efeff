/*
 * Registers the award classes with the context's injection binder, pairing each interface with the
 * class that is built for it. Code that asks for an award interface therefore needs no knowledge
 * of the class behind it.
 */
#include "quests/AwardBindings.h"

#include <memory>

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/awards/AwardKinds.h"
#include "quests/awards/AwardServices.h"
#include "quests/awards/BuildingAwardAction.h"

namespace fd {

// The services value goes in first and is handed the same binder that receives the award bindings
// below.
void AwardBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A value, so that it exists before any award is made on a worker (see AwardServices).
    binder.Bind<AwardServices>().ToValue(std::make_shared<AwardServices>(binder));
    // These bindings use To without ToSingleton, so two requests for one interface give two
    // objects and the data of one award does not leak into another. A new award kind needs its own
    // interface and a line here before it can be requested by that interface.
    binder.Bind<IAwardAction>().To<AwardAction>();
    binder.Bind<IAwardActionDescription>().To<AwardActionDescription>();
    binder.Bind<IExperienceAward>().To<ExperienceAward>();
    binder.Bind<ILevelUpAward>().To<LevelUpAward>();
    binder.Bind<IPremiumCurrencyAwardAction>().To<PremiumCurrencyAwardActionAction>();
    binder.Bind<IEnergyCurrencyAwardAction>().To<EnergyCurrencyAwardAction>();
    binder.Bind<ISoftCurrencyAward>().To<SoftCurrencyAward>();
    binder.Bind<IGiveProductAward>().To<GiveProductAward>();
    binder.Bind<IBuildingAwardAction>().To<BuildingAwardAction>();
    binder.Bind<IUnlockBuildingLevelAwardAction>().To<UnlockBuildingLevelAwardAction>();
    binder.Bind<IGiveRandomProductAward>().To<GiveRandomProductAward>();
    binder.Bind<IQueltGemsAward>().To<QueltGemsAward>();
    binder.Bind<IGoldBarAwardAction>().To<GoldBarAwardAction>();
    binder.Bind<IBoosterAwardAction>().To<BoosterAwardAction>();
    binder.Bind<IBricksAwardAction>().To<BricksAwardAction>();
    binder.Bind<IWeeklyPointsAwardAction>().To<WeeklyPointsAwardAction>();
    binder.Bind<IWorkersCurrencyAwardAction>().To<WorkersCurrencyAwardAction>();
    binder.Bind<IEnergyBonusCapacityAwardAction>().To<EnergyBonusCapacityAwardAction>();
}

}  // namespace fd
