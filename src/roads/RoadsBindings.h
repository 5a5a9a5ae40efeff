#pragma once

namespace fd {

namespace ioc {
class Context;
}

// Binds the road constructor (under its own key, IRoadConstructor and BaseConstructor, the key the
// construction controller of the city map takes it by) and its context (under its own key and
// IRoadConstructorContext, which the map views read).
void RoadConstructorBinds(ioc::Context& context);

}  // namespace fd
