#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The flying experience icon reached its HUD counter.
class SignalExperienceUpdate : public signals::Signal<> {};

}  // namespace fd
