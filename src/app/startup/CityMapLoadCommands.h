#pragma once

// The commands of the city map load, bound in this order to SignalLoadCityMapSequence: each is
// given the load's one record (LoadCityMapCommandData) and the next starts when it releases. Main
// thread only.

#include <memory>
#include <optional>
#include <vector>

#include "contracts/city/mapobjects/AdornmentData.h"
#include "core/types/AGameCommand.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Id.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class CityMapViewInitializedSignal;
class ICityMap;
class ICityMapEndpoints;
class ICitySectorService;
class IGameManager;
class IGlobalCityMap;
class IMapObject;
class IMemoryObserver;
class IPlayerProfile;
class IUnlockSectorService;
class IUserCity;
class LoadCityMapCommandData;
class SignalOnFinishLoadCityMapSequence;
struct CitySubLockedMap;
struct LoadDebrisResponse;

// Loads the global map of the record's city and stores it in the record.
class LoadGlobalCityMapCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    ICityMapEndpoints* jCityMapEndpoints = nullptr;
    // The context's one global map, which the answer is read into on a worker, where no single
    // instance is made: injecting it makes it here first.
    std::shared_ptr<IGlobalCityMap> jGlobalCityMap;
    std::shared_ptr<LoadCityMapCommandData> jCommandInData;
};

// Loads the sector maps of the record's sectors with their adornments, the city's locked
// sub-sectors, the debris of each sector and the mine partitions, and gives each map its locked
// sectors. A city whose maps are already in memory is taken as it is, without asking for maps,
// locked sectors or adornments again. Debris and mine partitions are asked for and logged; their
// models come later, so nothing of them is placed yet.
class LoadCityMapCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IGameManager* jGameManager = nullptr;
    ICityMapEndpoints* jCityMapEndpoints = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    ICitySectorService* JCitySectorService = nullptr;
    IUnlockSectorService* jUnlockSectorService = nullptr;  // optional: holds debris under locked sectors
    std::shared_ptr<LoadCityMapCommandData> jCommandInData;

private:
    void LoadDebris();
    void OnDebris(int sector, const LoadDebrisResponse& response);
    void ClearMapViews() const;
    bool ReuseLoadedCity();
    void OnAdornments(std::vector<AdornmentData::DataBySector> adornments);
    void OnMap(std::shared_ptr<ICityMap> map, BusinessSectorsTypes sector);
    void OnSubSectors(std::shared_ptr<CitySubLockedMap> subLockedMap);
    // Appends a tile or wall for every piece of the first adornment entry of the map's sector.
    void InsertAdornments(ICityMap& map, BusinessSectorsTypes sector);
    // Appends a debris model for each free debris of the sector, in the order of the answers.
    void InsertDebris(ICityMap& map, BusinessSectorsTypes sector);
    // Gives each loaded map its locked sectors and lets the sector service mark the open ones.
    void SetSectors();
    void Finish();

    ioc::InjectionBinder* m_instances = nullptr;  // the context's binder, making the pieces
    int m_mustLoadCities = 0;
    bool m_hasLoadedSubSectors = false;
    std::shared_ptr<CitySubLockedMap> m_subLockedMap;
    std::optional<std::vector<AdornmentData::DataBySector>> m_adornments;
    std::vector<std::shared_ptr<IMapObject>> m_spawnedDebris;
};

// Names the profile's city to the game manager as the city now played.
class InitUserCityCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IPlayerProfile* PlayerProfile = nullptr;
    IGameManager* jGameManager = nullptr;
};

// Initialises the record's global map, makes it the current city's, and waits until the global
// map view reports its initialisation (CityMapViewInitializedSignal with Global; the signals of
// other sectors are passed over).
class InitGlobalCityMapCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IGameManager* jGameManager = nullptr;
    CityMapViewInitializedSignal* jCityMapViewInitializedSignal = nullptr;
    std::shared_ptr<LoadCityMapCommandData> jCommandInData;

private:
    signals::ScopedConnection m_initialized;
};

// Makes the loaded maps the current city's, initialises each and, when all are done, dispatches
// SignalOnFinishLoadCityMapSequence. With no map loaded it logs a warning, dispatches and releases
// at once.
class InitCityMapCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IGameManager* jGameManager = nullptr;
    IMemoryObserver* jMemoryObserver = nullptr;
    SignalOnFinishLoadCityMapSequence* jSignalOnFinishLoadCityMapSequence = nullptr;
    std::shared_ptr<LoadCityMapCommandData> CommandInData;

private:
    void OnMapLoaded();
    void FinishMapLoading();
    void ReportMemory(const char* stage) const;

    int m_cityMapsToLoad = 0;
};

// Binds the platforms' requirement slots to the buildings placed on them once the maps stand.
// Platform views come with a later part of the game: until then it counts the platforms of the
// registered maps and logs that their slots wait. Ends at once.
class InitPlatformsCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IGameManager* jGameManager = nullptr;
};

}  // namespace fd
