/*
 * Starts the city map load sequence for the profile's city and ends when the loaded signal fires.
 * The request travels as one data object on a signal and the answer returns on another, so the
 * step never calls the loading code directly.
 */
#include "app/startup/LoadStartCityMapCommand.h"

#include <memory>

#include "app/startup/LoadCityMapCommandData.h"
#include "app/startup/SignalLoadCityMapSequence.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/player/IPlayerProfile.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void LoadStartCityMapCommand::Inject(ioc::Injector& in) {
    in(jPlayerProfile)(jSignalOnCityMapLoaded)(jSignalLoadCityMapSequence);
}

rx::Observable<rx::Unit> LoadStartCityMapCommand::GetObservableExecute() {
    // Connected before the dispatch below, so a sequence that reports within that call is still
    // heard; Completion() then replays the end.
    m_loaded = jSignalOnCityMapLoaded->AddOnce([this](Id<IPlayerProfile>, const std::shared_ptr<IUserCity>&,
                                                      const std::shared_ptr<ICityMap>&) { Complete(); });
    auto data = std::make_shared<LoadCityMapCommandData>();
    data->AvailableBusinessSectors = {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm,
                                      BusinessSectorsTypes::HeavyIndustry};
    const std::shared_ptr<IUserCity> city = jPlayerProfile->UserCity();
    // A profile without a city sends a default-constructed id and the sequence still runs.
    data->CityId = city != nullptr ? city->Id() : Id<IUserCity>();
    data->BusinessSector = BusinessSectorsTypes::Town;
    data->PlayerProfileId = jPlayerProfile->Id();
    jSignalLoadCityMapSequence->Dispatch(data);
    return Completion();
}

}  // namespace fd
