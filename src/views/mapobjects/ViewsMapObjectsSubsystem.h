#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of views/mapobjects/ (see ViewsMapObjectsSubsystem.cpp).
Subsystem ViewsMapObjectsSubsystem();

}  // namespace fd
