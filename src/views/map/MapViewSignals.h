#pragma once

#include <memory>

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;

// A sector grid moved an object: old cell, new cell, the object.
class SignalOnMapObjectMoved
    : public signals::Signal<engine::Vector2Int, engine::Vector2Int, std::shared_ptr<IMapObject>> {};

}  // namespace fd
