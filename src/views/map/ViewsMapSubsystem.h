#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of views/map/ (see ViewsMapSubsystem.cpp).
Subsystem ViewsMapSubsystem();

}  // namespace fd
