#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of ui/hud/ (see UiHudSubsystem.cpp).
Subsystem UiHudSubsystem();

}  // namespace fd
