#pragma once

#include "platform/signals/Signal.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// A hidden shop entry was discovered: its catalogue key.
class DiscoveryMapObject : public signals::Signal<fd::MapObjectId> {};

}  // namespace fd
