#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The quests subsystem's group: the condition kinds (ConditionBindings.h).
void QuestsBinds(ioc::Context& context);

}  // namespace fd
