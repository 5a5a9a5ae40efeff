#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The application went to the background (true) or came back (false).
class SignalOnApplicationPause : public signals::Signal<bool> {};

}  // namespace fd
