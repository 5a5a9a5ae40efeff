#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Bound, one instance; nothing dispatches it yet, and what it will carry is not known, so it is
// declared without arguments.
class SignalOnSectorUpdate : public signals::Signal<> {};

}  // namespace fd
