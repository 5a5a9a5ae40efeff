#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of server/ (see ServerSubsystem.cpp).
Subsystem ServerSubsystem();

}  // namespace fd
