#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched by the authorisation step before it sends the login request.
class AuthorizationStartedSignal : public signals::Signal<> {};

}  // namespace fd
