/*
 * Registers the classes behind the rock, booster, debris, hut and generator conditions with the
 * injection binder, one interface per class.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/WorldObjectConditionKinds.h"

namespace fd {

void BindWorldObjectConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IClickOnRocksCondition>().To<ClickOnRocksCondition>();
    binder.Bind<IUseCoffeeTimesCondition>().To<UseCoffeeTimesCondition>();
    binder.Bind<IClearRocksCondition>().To<ClearRocksCondition>();
    binder.Bind<IRocksSpawnAmountCondition>().To<RocksSpawnAmountCondition>();
    binder.Bind<ICollectDebrisTimesCondition>().To<CollectDebrisTimesCondition>();
    binder.Bind<IRemoveAllHutsCondition>().To<RemoveAllHutsCondition>();
    // The two generator kinds share one template and differ in what a claim adds, so each
    // interface needs its own binding.
    binder.Bind<IGeneratorClickTimesCondition>().To<GeneratorClickTimesCondition>();
    binder.Bind<IGeneratorSpawnAmountCondition>().To<GeneratorSpawnAmountCondition>();
}

}  // namespace fd
