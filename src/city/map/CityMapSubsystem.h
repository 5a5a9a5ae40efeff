#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of city/map/ (see CityMapSubsystem.cpp).
Subsystem CityMapSubsystem();

}  // namespace fd
