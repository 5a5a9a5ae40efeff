#pragma once

#include <array>
#include <memory>
#include <vector>

#include "contracts/city/map/ICityPopulation.h"
#include "platform/signals/Signal.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace ioc {
class Injector;
}

class IDebugConsoleCommands;
class IGameManager;
class IMapObject;
class IPlatformsService;
class IPopulationProvider;
class IServicesBuildingsService;
class ISoundManager;
class SignalOnBuildingRoadConnectionChanged;
class SignalOnCityPopulationUpdated;
class SignalOnMapObjectBlockedStateChange;
class SignalOnMovedMapObjectOnServer;
class SignalPopulationUpdate;
class UserLevelUpSignal;

// The city's population (see ICityPopulation), the context's single instance. The population is
// computed again only when SignalPopulationUpdate arrives; between two of them it is the stored
// value. It announces possible changes with SignalOnCityPopulationUpdated (a dwelling's move
// confirmed, a dwelling or the city hall unblocked, with the population sound, a dwelling's road
// connection changed while it is not upgrading, a level up); announcing computes nothing.
//
// It does without what the game does not bind yet: without the debug console's switches every
// population check is made.
class MCityPopulation final : public ICityPopulation {
public:
    // The kinds whose buildings house people, in order.
    static constexpr std::array<MapObjectintTypes, 2> TypesWithPopulation{
        MapObjectintTypes::DwellingHouse, MapObjectintTypes::PlatformMapObject};

    void Inject(ioc::Injector& in);
    void PostConstruct();

    int CurrentDistinctionLimit() const override { return m_currentDistinctionLimit; }
    int GetPopulationCapacity() const override;
    int GetTotalCityPopulation() const override { return m_currentPopulation; }
    bool CanBeBuilding(int population) override;
    bool HasPopulation(int population) const override;

    // The sum over the housing buildings of their CustomPopulation when not 0, else MaxPopulation.
    int CalculateTotalCityPopulation() const;

    ISoundManager* jSoundManager = nullptr;
    IServicesBuildingsService* jServicesBuildingsService = nullptr;
    SignalOnMovedMapObjectOnServer* jSignalOnMovedMapObjectOnServer = nullptr;
    SignalOnCityPopulationUpdated* jSignalOnCityPopulationUpdated = nullptr;
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;
    SignalOnBuildingRoadConnectionChanged* jSignalOnBuildingRoadConnectionChanged = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SignalPopulationUpdate* jSignalPopulationUpdate = nullptr;
    // Optional (see above).
    IGameManager* jGameManager = nullptr;
    IPlatformsService* jPlatformsService = nullptr;
    IDebugConsoleCommands* jDebugConsoleCommands = nullptr;

private:
    // The Town sector's objects of the housing kinds that provide population.
    std::vector<std::shared_ptr<IMapObject>> HousingBuildings() const;
    void Announce();

    int m_currentDistinctionLimit = 0;
    int m_currentPopulation = 0;
    signals::ConnectionGroup m_connections;
};

}  // namespace fd
