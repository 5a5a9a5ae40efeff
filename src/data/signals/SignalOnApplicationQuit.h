#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The application is quitting; listeners save what must survive.
class SignalOnApplicationQuit : public signals::Signal<> {};

}  // namespace fd
