/*
 * Describes this subsystem to the application: its name, the subsystem it needs and the function
 * that binds the level-up panel into a context.
 */
#include "player/levelup/LevelUpSubsystem.h"

#include <string_view>

#include "platform/ioc/Context.h"
#include "player/levelup/LevelUpPanelBindings.h"

namespace fd {
namespace {
constexpr std::string_view kNeeds[] = {"ui/framework"};
void Bind(ioc::Context& context) {
    BindLevelUpPanel(context);
}

}  // namespace

Subsystem LevelUpSubsystem() {
    Subsystem subsystem;
    subsystem.name = "player/levelup";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
