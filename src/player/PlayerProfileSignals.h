#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A friend the player invited has joined.
class SignalOnUserInvited : public signals::Signal<> {};

}  // namespace fd
