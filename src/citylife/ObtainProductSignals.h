#pragma once

#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/ProductSourceEnum.h"
#include "vocabulary/WorthData.h"

namespace fd {

// The rewards that the player was given from one source: the map character service sends it for
// an order sent to a character, with the order's rewards (empty when the order is not found) and
// the source Order.
class SignalObtainProductFromSpecificSource
    : public signals::Signal<std::vector<WorthData>, ProductSourceEnum> {};

}  // namespace fd
