#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// Binds the triggers service (the singleton behind ITriggersService) and what it makes its
// triggers with. The trigger signals are bound by the tutorial group, which calls this.
void TriggersBinds(ioc::Context& context);

}  // namespace fd
