#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The rocks: the rock service, the rock kind and the mine button's and rocks' signals.
void MineButtonBinds(ioc::Context& context);

}  // namespace fd
