#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;

// The signals of the discovery service: they report only objects that are set up unblocked.

// The player has just discovered the (building id, level) pair of this map object.
class SignalMapObjectLevelDiscovered : public signals::Signal<std::shared_ptr<IMapObject>> {};
// The player has just discovered this map object's building id, for the first time at any level.
class SignalMapObjectTypeDiscovered : public signals::Signal<std::shared_ptr<IMapObject>> {};

}  // namespace fd
