#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The production buildings of the map objects: the slot, the factory, mine and animal building
// kinds (read from JSON as kinds 2, 14 and 41), the skip prices, the slot holder and the
// production signals.
void ProductionBinds(ioc::Context& context);

}  // namespace fd
