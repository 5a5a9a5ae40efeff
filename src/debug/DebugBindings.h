#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The debug binding group of the game context: the memory event reporter as a single instance.
void DebugBinds(ioc::Context& context);

}  // namespace fd
