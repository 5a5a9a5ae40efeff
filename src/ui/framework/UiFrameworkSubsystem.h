#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of ui/framework/ (see UiFrameworkSubsystem.cpp).
Subsystem UiFrameworkSubsystem();

}  // namespace fd
