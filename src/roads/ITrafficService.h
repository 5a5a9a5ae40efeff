#pragma once

// The traffic service of the road unit; its interface is a contract, as the map's services below
// this unit call it.
#include "contracts/roads/ITrafficService.h"
