#include "tutorial/TutorialSubsystem.h"

#include "contracts/triggers/IDarkModeService.h"
#include "platform/ioc/Context.h"
#include "triggers/prompts/IPromptService.h"
#include "tutorial/TutorialBindings.h"

namespace fd {
namespace {
// The dark focus mode and the prompts, bound with the triggers service (TriggersBinds).
constexpr GameServiceDeclaration kServices[] = {
    {"jDarkModeService", {}, &FindGameService<IDarkModeService>},
    {"jPromptService", {}, &FindGameService<IPromptService>},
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
