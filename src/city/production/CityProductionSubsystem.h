#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of city/production/ (see CityProductionSubsystem.cpp).
Subsystem CityProductionSubsystem();

}  // namespace fd
