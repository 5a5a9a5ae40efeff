#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"

namespace fd {

void BindTradeConditions(ioc::InjectionBinder& binder) {
    (void)binder;
}

}  // namespace fd
