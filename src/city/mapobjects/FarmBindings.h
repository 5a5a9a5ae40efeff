#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The farm sector's lock: worked out on each city map load, tested again on each level-up. Its
// mediator of the UI's mediator container is mapped by the UI, which sees the container.
void FarmBinds(ioc::Context& context);

}  // namespace fd
