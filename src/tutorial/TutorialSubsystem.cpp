#include "tutorial/TutorialSubsystem.h"

#include "platform/ioc/Context.h"
#include "tutorial/TutorialBindings.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    TutorialBinds(context);
}

}  // namespace

Subsystem TutorialSubsystem() {
    Subsystem subsystem;
    subsystem.name = "tutorial";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
