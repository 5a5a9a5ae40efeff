#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The building shop has rebuilt its categories: the HUD checks its new-item marker again.
class SignalEnableNewItemOnHudShopButton : public signals::Signal<> {};

}  // namespace fd
