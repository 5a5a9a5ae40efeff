#include "roads/RoadsSubsystem.h"

#include <string_view>

#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "roads/RoadsBindings.h"
#include "roads/traffic/MapCarViewsGenerator.h"

namespace fd {
namespace {
// The road constructor takes the construction controller's signals and the map services.
constexpr std::string_view kNeeds[] = {"city/map"};

void Bind(ioc::Context& context) {
    RoadConstructorBinds(context);
    // The car template the traffic's car configs name.
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterCarTemplates(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace

Subsystem RoadsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "roads";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
