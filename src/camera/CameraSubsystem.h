#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of camera/ (see CameraSubsystem.cpp).
Subsystem CameraSubsystem();

}  // namespace fd
