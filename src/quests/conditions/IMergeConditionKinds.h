#pragma once

#include "quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of merges, upgrades and repairs of standing buildings.

}  // namespace fd
