#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}

class FarmState;
class IPlayerProfile;

// Run on every level-up: opens the farm once the player's level reaches its lowest unlock level.
class FarmSectorUnlockCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IPlayerProfile* jPlayerProfile = nullptr;  // not owned
    FarmState* jFarmState = nullptr;
};

}  // namespace fd
