#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of city/merge/ (see CityMergeSubsystem.cpp).
Subsystem CityMergeSubsystem();

}  // namespace fd
