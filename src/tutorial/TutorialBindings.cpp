#include "tutorial/TutorialBindings.h"

#include "platform/ioc/Context.h"
#include "triggers/ConditionTriggeredSignal.h"

namespace fd {

void TutorialBinds(ioc::Context& context) {
    context.GetCommandBinder().BindSignal<ConditionTriggeredSignal>();
}

}  // namespace fd
