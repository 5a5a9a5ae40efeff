#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The effects manager group: the one IVfxManager of the game.
void VfxManagerBinds(ioc::Context& context);

}  // namespace fd
