#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of debug/ (see DebugSubsystem.cpp).
Subsystem DebugSubsystem();

}  // namespace fd
