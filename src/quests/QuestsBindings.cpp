#include "quests/QuestsBindings.h"

#include "quests/ConditionBindings.h"

namespace fd {

void QuestsBinds(ioc::Context& context) {
    ConditionBinds(context);
}

}  // namespace fd
