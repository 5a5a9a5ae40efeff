#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of app/ (see AppSubsystem.cpp).
Subsystem AppSubsystem();

}  // namespace fd
