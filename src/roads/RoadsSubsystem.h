#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of the roads unit: the road constructor and its context.
Subsystem RoadsSubsystem();

}  // namespace fd
