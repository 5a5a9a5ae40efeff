#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Asks every game service to release its listeners and data (before a reload).
class SignalDisposeGameServices : public signals::Signal<> {};

}  // namespace fd
