#pragma once

#include <string>

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched by the authorisation step after a successful login, with the player id.
class AuthorizationSuccessSignal : public signals::Signal<std::string> {};

}  // namespace fd
