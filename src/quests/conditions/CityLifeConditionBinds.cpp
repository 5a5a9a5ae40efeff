#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"

namespace fd {

void BindCityLifeConditions(ioc::InjectionBinder& binder) {
    (void)binder;
}

}  // namespace fd
