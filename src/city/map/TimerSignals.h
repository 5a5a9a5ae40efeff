#pragma once

#include "contracts/city/map/TimerSignals.h"
#include "platform/signals/Signal.h"

namespace fd {

// The timers that ran out while the game loaded have been completed after the post-loading
// actions.
class SignalOnConfirmedOldTimers : public signals::Signal<> {};

}  // namespace fd
