#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/WorldObjectConditionKinds.h"

namespace fd {

void BindWorldObjectConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IClickOnRocksCondition>().To<ClickOnRocksCondition>();
    binder.Bind<IUseCoffeeTimesCondition>().To<UseCoffeeTimesCondition>();
}

}  // namespace fd
