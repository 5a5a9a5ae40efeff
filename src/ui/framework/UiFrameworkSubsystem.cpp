/*
 * Packs the framework's binding function into a named Subsystem record; nothing is bound until the
 * holder of the record calls bind.
 */
#include "ui/framework/UiFrameworkSubsystem.h"

#include "platform/ioc/Context.h"
#include "ui/framework/UiFrameworkBindings.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    UiFrameworkBinds(context);
}

}  // namespace

Subsystem UiFrameworkSubsystem() {
    Subsystem subsystem;
    subsystem.name = "ui/framework";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
