#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of core/ (see CoreSubsystem.cpp).
Subsystem CoreSubsystem();

}  // namespace fd
