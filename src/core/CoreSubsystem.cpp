#include "core/CoreSubsystem.h"

#include "contracts/triggers/ITriggersService.h"
#include "core/CoreBindings.h"
#include "core/localization/LocalizationBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
// The triggers service is bound with the tutorial's bindings, but its lifecycle comes before every
// other game service's: any service may make triggers in its own Init.
constexpr GameServiceDeclaration kServices[] = {
    {"jTriggersService", {}, &FindGameService<ITriggersService>},
};
void Bind(ioc::Context& context) {
    CoreServicesBinds(context);
    LocalizationBinds(context);
}

}  // namespace

Subsystem CoreSubsystem() {
    Subsystem subsystem;
    subsystem.name = "core";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
