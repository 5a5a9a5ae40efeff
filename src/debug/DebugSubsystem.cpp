/*
 * Describes the debug bindings as a named Subsystem whose bind callback passes the context on to
 * DebugBinds.
 */
#include "debug/DebugSubsystem.h"

#include "debug/DebugBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    DebugBinds(context);
}

}  // namespace

Subsystem DebugSubsystem() {
    Subsystem subsystem;
    subsystem.name = "debug";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
