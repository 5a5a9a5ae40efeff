/*
 * Registers the quest conditions with the context's injection binder: first the shared services
 * value, then the achievement signal and the fallback condition, then each family through its own
 * function.
 */
#include "quests/ConditionBindings.h"

#include <memory>

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/Condition.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/ConditionServices.h"

namespace fd {

void ConditionBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A value, so that it exists before any condition is made on a worker (see ConditionServices).
    binder.Bind<ConditionServices>().ToValue(std::make_shared<ConditionServices>(binder));
    // A singleton, unlike the conditions: whoever dispatches the signal and whoever listens to it
    // must get the same object, or no report would arrive.
    binder.Bind<AchievementConditionUpdateSignal>().ToSingleton();
    binder.Bind<IUnknownCondition>().To<UnknownCondition>();
    BindBuildingConditions(binder);
    BindQuestProgressConditions(binder);
    BindMergeConditions(binder);
    BindResourceConditions(binder);
    BindProgressConditions(binder);
    BindCityLifeConditions(binder);
    BindTradeConditions(binder);
    BindSocialConditions(binder);
    BindWorldObjectConditions(binder);
    BindAreaConditions(binder);
    BindDiscoveryConditions(binder);
}

}  // namespace fd
