#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/UserLevelAchivedCondition.h"

namespace fd {

void BindProgressConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IUserLevelAchievedCondition>().To<UserLevelAchivedCondition>();
}

}  // namespace fd
