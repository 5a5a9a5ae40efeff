#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The building held in build mode goes back onto the cell it was lifted from.
class SignalOnRestartToOriginalPosition : public signals::Signal<> {};

}  // namespace fd
