#pragma once

#include "data/foodsupply/FoodSupplyCityInfo.h"
#include "platform/signals/Signal.h"

namespace fd {

// A status record of the city's food supply. Bound for those who will hear it; nothing in the game
// dispatches it yet.
class FoodSupplyChangedSignal : public signals::Signal<FoodSupplyCityInfo> {};

}  // namespace fd
