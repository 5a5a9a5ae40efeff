#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of city/mapobjects/ (see CityMapObjectsSubsystem.cpp).
Subsystem CityMapObjectsSubsystem();

}  // namespace fd
