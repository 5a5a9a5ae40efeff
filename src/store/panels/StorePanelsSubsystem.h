#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of store/panels/ (see StorePanelsSubsystem.cpp).
Subsystem StorePanelsSubsystem();

}  // namespace fd
