#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched by the root once per frame from the second frame on.
class UpdateTickSignal : public signals::Signal<> {};

}  // namespace fd
