#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of quests/ (see QuestsSubsystem.cpp).
Subsystem QuestsSubsystem();

}  // namespace fd
