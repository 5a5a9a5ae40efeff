/*
 * Describes the edit mode's panels as a subsystem record: its name, the names of the subsystems it
 * needs and the function that binds it to a context.
 */
#include "city/map/editmode/EditModeSubsystem.h"

#include <string_view>

#include "city/map/editmode/EditModePanels.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
constexpr std::string_view kNeeds[] = {"ui/framework", "ui/hud"};
void Bind(ioc::Context& context) {
    EditModePanelsBinds(context);
}

}  // namespace

Subsystem EditModeSubsystem() {
    Subsystem subsystem;
    subsystem.name = "city/map/editmode";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
