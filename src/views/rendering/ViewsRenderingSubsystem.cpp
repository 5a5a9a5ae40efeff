#include "views/rendering/ViewsRenderingSubsystem.h"

#include "platform/ioc/Context.h"
#include "views/rendering/RenderingBindings.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    BindRenderingServices(context.GetInjectionBinder());
}

}  // namespace

Subsystem ViewsRenderingSubsystem() {
    Subsystem subsystem;
    subsystem.name = "views/rendering";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
