#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of trade/ (see TradeSubsystem.cpp).
Subsystem TradeSubsystem();

}  // namespace fd
