#pragma once

// The building shop's own signals.

#include "platform/signals/Signal.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// Asks the building shop to load its building catalogue again.
class UpdateBuiuldingShopSignal : public signals::Signal<> {};
// A hidden shop entry was discovered.
class DiscoveryMapObject : public signals::Signal<fd::MapObjectId> {};

}  // namespace fd
