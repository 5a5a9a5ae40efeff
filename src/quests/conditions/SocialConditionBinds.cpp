#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/SocialConditionKinds.h"

namespace fd {

void BindSocialConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IDateTimeCondition>().To<DateTimeCondition>();
    binder.Bind<IPlayNDaysCondition>().To<PlayNDaysCondition>();
    binder.Bind<IResearchCondition>().To<ResearchCondition>();
}

}  // namespace fd
