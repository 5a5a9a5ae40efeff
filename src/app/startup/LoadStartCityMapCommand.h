#pragma once

#include "app/startup/LoadingStep.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}
class IPlayerProfile;
class SignalLoadCityMapSequence;
class SignalOnCityMapLoaded;

// The loading step of the player's start city: runs the city map load sequence for Town, Farm
// and HeavyIndustry and completes when the game manager reports the maps loaded.
class LoadStartCityMapCommand final : public LoadingStep {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    IPlayerProfile* jPlayerProfile = nullptr;
    SignalOnCityMapLoaded* jSignalOnCityMapLoaded = nullptr;
    SignalLoadCityMapSequence* jSignalLoadCityMapSequence = nullptr;

private:
    signals::ScopedConnection m_loaded;
};

}  // namespace fd
