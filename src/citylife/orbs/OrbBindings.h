#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The discovery service, the orb service with its signals and the orb views' mediators.
void OrbBinds(ioc::Context& context);

}  // namespace fd
