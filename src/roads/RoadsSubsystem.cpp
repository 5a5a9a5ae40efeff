#include "roads/RoadsSubsystem.h"

#include <string_view>

#include "platform/ioc/Context.h"
#include "roads/RoadsBindings.h"

namespace fd {
namespace {
// The road constructor takes the construction controller's signals and the map services.
constexpr std::string_view kNeeds[] = {"city/map"};

void Bind(ioc::Context& context) {
    RoadConstructorBinds(context);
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
