#include "core/CoreSubsystem.h"

#include "core/CoreBindings.h"
#include "core/localization/LocalizationBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    CoreServicesBinds(context);
    LocalizationBinds(context);
}

}  // namespace

Subsystem CoreSubsystem() {
    Subsystem subsystem;
    subsystem.name = "core";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
