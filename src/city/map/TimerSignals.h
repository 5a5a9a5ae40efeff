#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A game action timer was removed or skipped; carries its configuration id.
class SignalOnTimerRemoved : public signals::Signal<int> {};

// The timers that ran out while the game loaded have been completed after the post-loading
// actions.
class SignalOnConfirmedOldTimers : public signals::Signal<> {};

}  // namespace fd
