#include "tutorial/TutorialBindings.h"

#include "platform/ioc/Context.h"
#include "triggers/ConditionTriggeredSignal.h"
#include "triggers/CurrentTutorialStepFinishSignal.h"

namespace fd {

void TutorialBinds(ioc::Context& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<ConditionTriggeredSignal>();
    commands.BindSignal<CurrentTutorialStepFinishSignal>();
}

}  // namespace fd
