#include "store/StoreSubsystem.h"

#include "platform/ioc/Context.h"
#include "store/StoreBindings.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    StoreBinds(context);
}

}  // namespace

Subsystem StoreSubsystem() {
    Subsystem subsystem;
    subsystem.name = "store";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
