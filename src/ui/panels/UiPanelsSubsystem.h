#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of ui/panels/ (see UiPanelsSubsystem.cpp).
Subsystem UiPanelsSubsystem();

}  // namespace fd
