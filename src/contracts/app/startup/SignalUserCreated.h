#pragma once

#include <string>

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched after the login: whether the account is new, and the player's id. The device id is
// the login credential and is never sent with it.
class SignalUserCreated : public signals::Signal<bool, std::string> {};

}  // namespace fd
