#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The server accepted a new city name (the rename panel dispatches it only on success).
class OnCityNameChangedOnServerSignal : public signals::Signal<> {};

}  // namespace fd
