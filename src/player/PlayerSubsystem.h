#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of player/ (see PlayerSubsystem.cpp).
Subsystem PlayerSubsystem();

}  // namespace fd
