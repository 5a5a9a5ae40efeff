#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;

// A collectable map object (a crop, a reward box, debris and the like) has just been collected.
class CollectMapBuildingSignal : public signals::Signal<std::shared_ptr<IMapObject>> {};

}  // namespace fd
