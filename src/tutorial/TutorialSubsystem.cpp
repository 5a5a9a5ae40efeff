#include "tutorial/TutorialSubsystem.h"

#include "contracts/triggers/ITriggersService.h"
#include "platform/ioc/Context.h"
#include "tutorial/TutorialBindings.h"

namespace fd {
namespace {
// The triggers service comes before every service that makes triggers in its Init or PostInit
// (they name it among their needs); it can make them before its own Init as well.
constexpr GameServiceDeclaration kServices[] = {
    {"jTriggersService", {}, &FindGameService<ITriggersService>},
};
void Bind(ioc::Context& context) {
    TutorialBinds(context);
}

}  // namespace

Subsystem TutorialSubsystem() {
    Subsystem subsystem;
    subsystem.name = "tutorial";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
