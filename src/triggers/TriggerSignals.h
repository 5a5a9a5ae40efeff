#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The triggers service has bound every trigger kind (the end of its Init).
class SignalOnTriggerSystemInitialized : public signals::Signal<> {};

}  // namespace fd
