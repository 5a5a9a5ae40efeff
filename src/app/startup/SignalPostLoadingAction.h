#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Starts the post-loading chain; the loader panel dispatches it when it hides after the game has loaded.
class SignalPostLoadingAction : public signals::Signal<> {};

}  // namespace fd
