#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The marketplace panel's selected category tab changed.
class SignalChangeMarketplaceCategory : public signals::Signal<> {};

}  // namespace fd
