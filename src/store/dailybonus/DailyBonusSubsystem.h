#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of store/dailybonus/: the daily bonus calendar under IDailyBonusBalanceData.
Subsystem DailyBonusSubsystem();

}  // namespace fd
