#pragma once

// The game-wide signals through which map objects announce construction, blocking, road
// connection, purchase and server synchronisation.

#include <functional>
#include <memory>

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;

// An object from the shop's storage or a purchase was mounted on the map and its construction
// started.
class BuildingConstructionStartedSignal : public signals::Signal<std::shared_ptr<IMapObject>> {};
// A construction finished (locally, or by the construction service after a local placement).
class SignalOnMapObjectBuildFinished : public signals::Signal<std::shared_ptr<IMapObject>> {};
// An object's cells became blocked or free.
class SignalOnMapObjectBlockedStateChange : public signals::Signal<std::shared_ptr<IMapObject>, bool> {};
// An object's locked area opened.
class SignalOnMapObjectLockedAreaIdChange : public signals::Signal<std::shared_ptr<IMapObject>> {};
// Bound; nothing dispatches it.
class SignalChangeBuildingMapId : public signals::Signal<int, int> {};
// The construction service selected a just-built object.
class SignalOnBuildingAutoSelect : public signals::Signal<std::shared_ptr<IMapObject>> {};
// An object's connection to the main road was written.
class SignalOnBuildingRoadConnectionChanged : public signals::Signal<std::shared_ptr<IMapObject>> {};
// Buildings were bought: the object and the count.
class SignalBuyMapObject : public signals::Signal<std::shared_ptr<IMapObject>, int> {};
// Roads were deleted at once: the object and the count.
class SignalRemoveAdornmentsCount : public signals::Signal<std::shared_ptr<IMapObject>, int> {};
// The server's copy of a building was applied (the signal carries the server's copy).
class MapBuildingSyncSignal : public signals::Signal<std::shared_ptr<IMapObject>> {};

// Moves an object's view to a cell; the callback (may be empty) runs when the view is there.
class SignalMoveMapObjectView
    : public signals::Signal<engine::Vector2Int, std::shared_ptr<IMapObject>, std::function<void()>> {};
// A map object was removed from its map.
class SignalOnMapObjectRemoved : public signals::Signal<std::shared_ptr<IMapObject>> {};
// The server confirmed a move.
class SignalOnMovedMapObjectOnServer : public signals::Signal<std::shared_ptr<IMapObject>> {};

}  // namespace fd
