#pragma once

#include "quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of orders, the seaport, the bazaar and the auction.

}  // namespace fd
