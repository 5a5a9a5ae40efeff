#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Starts the start-up chain; the root dispatches it once, at the end of the first frame.
class StartInitApplicationSignal : public signals::Signal<> {};

}  // namespace fd
