#pragma once

#include <memory>

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;
class MapObjectView;

// The signals of the map object views that other parts listen to or dispatch. The selection signal
// (SignalOnMapObjectChangedSelect) and the return to the original position
// (SignalOnRestartToOriginalPosition) are the camera's and live with it.

// A sector grid moved an object: old cell, new cell, the object.
class SignalOnMapObjectMoved
    : public signals::Signal<engine::Vector2Int, engine::Vector2Int, std::shared_ptr<IMapObject>> {};

// A city map view moved a view to a new cell.
class SignalOnMapObjectViewMoved : public signals::Signal<MapObjectView*> {};

// A city map view is about to select a new road segment.
class SignalRoadMapReselect : public signals::Signal<> {};

// The camera of the move-building state reached its target.
class SignalOnResetMergeFromMinishop : public signals::Signal<> {};

}  // namespace fd
