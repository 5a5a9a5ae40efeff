#pragma once

#include "quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of orbs, characters, population and food supply.

}  // namespace fd
