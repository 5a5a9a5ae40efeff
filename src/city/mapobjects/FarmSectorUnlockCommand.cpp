/*
 * Clears the farm's lock on a level-up that meets the stored threshold.
 */
#include "city/mapobjects/FarmSectorUnlockCommand.h"

#include "city/mapobjects/FarmState.h"
#include "contracts/player/IPlayerProfile.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void FarmSectorUnlockCommand::Inject(ioc::Injector& in) {
    in(jPlayerProfile)(jFarmState);
}

// With a lowest unlock level of 5, UnlockLevel holds 6 and the test passes from level 5 on.
void FarmSectorUnlockCommand::Execute() {
    AGameCommand::Execute();
    // UnlockLevel holds the lowest unlock level plus 1.
    if (jFarmState->FarmLocked.Value() &&
        jPlayerProfile->CurrentLevel() >= jFarmState->UnlockLevel.Value() - 1) {
        jFarmState->FarmLocked.SetValue(false);
    }
}

}  // namespace fd
