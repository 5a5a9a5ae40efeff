#pragma once

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// The signals of the placement locker: the lift and land animation moves a view's reservation to
// the cell it lands on. Each is heard by the locker of that view only.

// Reserve the view's footprint at the cell.
class SignalAddLockedBuildingLocation : public signals::Signal<MapObjectView*, engine::Vector2Int> {};
// Release the view's reservation.
class SignalRemoveLockedBuildingLocation : public signals::Signal<MapObjectView*> {};

}  // namespace fd
