#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of data/ (see DataSubsystem.cpp).
Subsystem DataSubsystem();

}  // namespace fd
