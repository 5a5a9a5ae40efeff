#pragma once

// The building shop's own signals.

#include "contracts/ui/panels/DiscoveryMapObject.h"
#include "platform/signals/Signal.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// Asks the building shop to load its building catalogue again.
class UpdateBuiuldingShopSignal : public signals::Signal<> {};

}  // namespace fd
