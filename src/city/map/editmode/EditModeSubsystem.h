#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of city/map/editmode/ (see EditModeSubsystem.cpp).
Subsystem EditModeSubsystem();

}  // namespace fd
