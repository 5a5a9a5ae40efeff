#include "views/mapobjects/ViewsMapObjectsSubsystem.h"

#include "platform/ioc/Context.h"
#include "views/mapobjects/ViewComponentBindings.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    BindViewComponents(context.GetInjectionBinder());
}

}  // namespace

Subsystem ViewsMapObjectsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "views/mapobjects";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
