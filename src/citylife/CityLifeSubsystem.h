#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of citylife/ (see CityLifeSubsystem.cpp).
Subsystem CityLifeSubsystem();

}  // namespace fd
