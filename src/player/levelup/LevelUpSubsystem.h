#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of player/levelup/ (see LevelUpSubsystem.cpp).
Subsystem LevelUpSubsystem();

}  // namespace fd
