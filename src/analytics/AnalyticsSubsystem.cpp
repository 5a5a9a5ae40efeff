#include "analytics/AnalyticsSubsystem.h"

#include "analytics/AnalyticsBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    AnalyticsBinds(context);
}

}  // namespace

Subsystem AnalyticsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "analytics";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
