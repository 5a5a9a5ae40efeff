#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The signals of the generator boosters.

// A booster was used: its id.
class SignalUseCoffee : public signals::Signal<int> {};
// The active booster's state was set: its frequency, 0 when none is active. Generator, flora and
// attention views listen to it.
class SignalOnBoosterStateChange : public signals::Signal<float> {};

}  // namespace fd
