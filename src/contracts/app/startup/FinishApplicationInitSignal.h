#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched by the last start-up step, when the game is about to become playable.
class FinishApplicationInitSignal : public signals::Signal<> {};

}  // namespace fd
