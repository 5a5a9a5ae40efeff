#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The game manager binding group of the game context: the game manager (the one IGameManager)
// and its signals.
void GameManagerBinds(ioc::Context& context);

}  // namespace fd
