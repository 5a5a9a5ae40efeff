#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// Every condition kind that the game has a class for (ConditionKinds.h), each bound to its
// interface as a new injected object per request, the unknown condition, and the finder through
// which conditions reach the game's services.
void ConditionBinds(ioc::Context& context);

}  // namespace fd
