#include "views/map/ViewsMapSubsystem.h"

#include "platform/ioc/Context.h"
#include "views/map/MapObjectViewTemplates.h"
#include "views/map/MapViewBindings.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    BindMapViews(context);
    BindMapObjectsGenerator(context);
}

}  // namespace

Subsystem ViewsMapSubsystem() {
    Subsystem subsystem;
    subsystem.name = "views/map";
    subsystem.bind = &Bind;
    subsystem.templates = &RegisterMapObjectViewTemplates;
    return subsystem;
}

}  // namespace fd
