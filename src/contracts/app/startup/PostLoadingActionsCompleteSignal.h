#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched by the last post-loading step, when the game is ready.
class PostLoadingActionsCompleteSignal : public signals::Signal<> {};

}  // namespace fd
