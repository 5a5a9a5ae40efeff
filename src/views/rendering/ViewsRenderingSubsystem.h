#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of views/rendering/ (see ViewsRenderingSubsystem.cpp).
Subsystem ViewsRenderingSubsystem();

}  // namespace fd
