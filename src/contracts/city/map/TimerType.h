#pragma once

// The timer kinds, configurations and service are contracts now, so that map objects below the map
// can start and read their timers.
#include "contracts/city/map/TimerType.h"  // IWYU pragma: export
