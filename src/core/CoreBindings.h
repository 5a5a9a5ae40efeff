#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The core's services: the debug switches and the timer manager.
void CoreServicesBinds(ioc::Context& context);

}  // namespace fd
