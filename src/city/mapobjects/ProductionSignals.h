#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;

// The signals of production buildings.

// The player took finished products out of a production slot, or skipped the slot's remaining
// time (the products are then granted at once): the building, the product id and the amount,
// dispatched after the products and their experience were added to the player.
class OnProductProduceAndCollectSignal : public signals::Signal<std::shared_ptr<IMapObject>, int, int> {};

}  // namespace fd
