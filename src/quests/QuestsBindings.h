#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The quests subsystem's group: the condition kinds (ConditionBindings.h), the quests, their data
// sets and signals.
void QuestsBinds(ioc::Context& context);

}  // namespace fd
