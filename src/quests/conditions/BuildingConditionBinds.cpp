#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/BuildingHaveByIdCondition.h"
#include "quests/conditions/ConditionFamilies.h"

namespace fd {

void BindBuildingConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IBuildingHaveByIdCondition>().To<BuildingHaveByIdCondition>();
}

}  // namespace fd
