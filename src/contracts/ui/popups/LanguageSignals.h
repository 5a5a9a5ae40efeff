#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The player picked another language in the settings: texts shown now refill themselves.
class SignalOnUpdateLanguage : public signals::Signal<> {};

}  // namespace fd
