#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of analytics/ (see AnalyticsSubsystem.cpp).
Subsystem AnalyticsSubsystem();

}  // namespace fd
