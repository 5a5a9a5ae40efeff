#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of store/ (see StoreSubsystem.cpp).
Subsystem StoreSubsystem();

}  // namespace fd
