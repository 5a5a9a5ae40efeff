#pragma once

#include "quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of how far the player is through the quests themselves.

}  // namespace fd
