#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The start-up binding group of the game context: the start-up chain and the post-loading chain
// (each in sequence, once), the reload, the disposal of the game services, and the signals that
// mark the stages of start-up and the request errors that reach the player.
void StartApplicationSequenceBinds(ioc::Context& context);

}  // namespace fd
