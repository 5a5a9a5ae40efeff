#pragma once

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

// The loading step of the player's start city: runs the city map load sequence for Town, Farm
// and HeavyIndustry and completes when the game manager reports the maps loaded.
class LoadStartCityMapCommand final : public LoadingStep {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();
};

}  // namespace fd
