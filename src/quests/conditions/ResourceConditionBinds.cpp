#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/HaveResourcesCondition.h"

namespace fd {

void BindResourceConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IHaveResourcesCondition>().To<HaveResourcesCondition>();
}

}  // namespace fd
