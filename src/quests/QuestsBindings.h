#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The quests subsystem's group: the condition kinds (ConditionBindings.h) and the quest signals
// they hear.
void QuestsBinds(ioc::Context& context);

}  // namespace fd
