#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Restarts the application through the reload sequence (queue cleared, game scene reloaded).
class SignalReloadApplication : public signals::Signal<> {};

}  // namespace fd
