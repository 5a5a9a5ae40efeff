#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The common services' binding group of the game context: the services that are in the game so far
// (energy, generator boosters) and their signals, and the signal of the live event data loaded.
void CommonBinds(ioc::Context& context);

}  // namespace fd
