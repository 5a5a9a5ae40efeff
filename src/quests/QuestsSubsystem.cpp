/*
 * Describes the quests code as one Subsystem value: a name, the function that makes its bindings
 * in a context, and the table through which IQuestsService is found.
 */
#include "quests/QuestsSubsystem.h"

#include <string_view>

#include "platform/ioc/Context.h"
#include "quests/AwardBindings.h"
#include "quests/IQuestsService.h"
#include "quests/QuestsBindings.h"
#include "quests/achievements/AchievementsBinds.h"

namespace fd {
namespace {
constexpr GameServiceDeclaration kServices[] = {
    {"jQuestsService", {}, &FindGameService<IQuestsService>},
};
void Bind(ioc::Context& context) {
    QuestsBinds(context);
    AwardBinds(context);
    AchievementsBinds(context);
}

}  // namespace

Subsystem QuestsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "quests";
    subsystem.bind = &Bind;
    // The table is a constant at namespace scope, so it outlives the returned value.
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
