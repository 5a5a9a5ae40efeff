#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A game action timer was removed or skipped; carries its configuration id.
class SignalOnTimerRemoved : public signals::Signal<int> {};

}  // namespace fd
