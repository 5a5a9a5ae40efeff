#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The dark focus mode went on (true) or off (false). Dispatched by the dark-mode service.
class DarkModeStateChangedSignal : public signals::Signal<bool> {};

}  // namespace fd
