#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched before the user agreement is shown.
class SignalGameInitialized : public signals::Signal<> {};

}  // namespace fd
