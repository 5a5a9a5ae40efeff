/*
 * Carries one load record through the steps of a city map load: requests fill it, then later steps
 * hand its maps to the current city and initialise them. Steps that wait for an answer call Retain
 * first and Release once it is handled, while the others end when Execute returns. The sector load
 * receives debris, locked sub-sectors, adornments and maps in separate answers and uses a counter
 * and a flag to tell when maps and sub-sectors are complete. Map pieces come from the injection
 * binder; the current city, its maps and their views are reached through the game manager.
 */
#include "app/startup/CityMapLoadCommands.h"

#include <string>
#include <utility>

#include "app/startup/LoadCityMapCommandData.h"
#include "app/startup/SignalOnFinishLoadCityMapSequence.h"
#include "city/map/CitySectors.h"
#include "city/map/ICitySectorService.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/RoadPieces.h"
#include "city/mapobjects/rocks/RockService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

namespace {

// Gives the sector's number, not a name, for the error texts.
std::string SectorText(BusinessSectorsTypes sector) {
    return std::to_string(static_cast<int>(sector));
}

}  // namespace

// --- LoadGlobalCityMapCommand ------------------------------------------------------------------

void LoadGlobalCityMapCommand::Inject(ioc::Injector& in) {
    in(jCityMapEndpoints)(jGlobalCityMap)(jCommandInData);
}

void LoadGlobalCityMapCommand::Execute() {
    AGameCommand::Execute();
    // Retain comes before the request, so the hold is in place even if the answer comes within the
    // call.
    Retain();
    jCityMapEndpoints->LoadGlobalCityMap(jCommandInData->CityId, jCommandInData->PlayerProfileId,
                                         static_cast<int>(BusinessSectorsTypes::Global),
                                         WhileRunning([this](std::shared_ptr<IGlobalCityMap> map) {
                                             // A null answer is stored as it is;
                                             // InitGlobalCityMapCommand checks for it before use.
                                             jCommandInData->GlobalCityMap = std::move(map);
                                             Release();
                                         }));
}

// --- LoadCityMapCommand ------------------------------------------------------------------------

void LoadCityMapCommand::Inject(ioc::Injector& in) {
    in(jGameManager)(jCityMapEndpoints)(jPlayerProfile)(JCitySectorService)(jCommandInData);
    // Without a binding the pointer stays null. OnDebris tests it, and debris under locked sectors
    // is then only counted.
    in.IfBound(jUnlockSectorService);
    m_instances = &in.Binder();
}

// Ends in one of three ways: the profile's city already holds the requested sector, the current
// city's map of it is already in the record, or new requests go out and Finish ends the command
// after the maps and sub-sectors have answered.
void LoadCityMapCommand::Execute() {
    AGameCommand::Execute();
    Retain();
    LoadDebris();
    jCityMapEndpoints->GetMinePartitions(
        WhileRunning([this](const std::vector<MinePartitionData>& partitions) {
            // Found when the answer comes: the rock service is the city map objects unit's.
            if (m_instances == nullptr || !m_instances->HasBinding<RockService>()) {
                return;
            }
            RockService::PartitionList shared;
            shared.reserve(partitions.size());
            // The rock service takes shared partitions, while the answer is only lent to this
            // callback, so each one is copied.
            for (const MinePartitionData& partition : partitions) {
                shared.push_back(std::make_shared<MinePartitionData>(partition));
            }
            m_instances->GetInstance<RockService>()->SetMineData(std::move(shared));
        }));
    // Runs before the reuse checks, while the game manager still names the former city;
    // InitUserCityCommand names the new one later.
    ClearMapViews();
    if (ReuseLoadedCity()) {
        Release();
        return;
    }
    const IUserCity* current = jGameManager->CurrentUserCity();
    if (current != nullptr && current->Id() == jCommandInData->CityId &&
        jCommandInData->HasLoaded(jCommandInData->BusinessSector)) {
        Release();
        return;
    }
    // Entries left from an earlier load would make OnAdornments skip their sectors. No map would
    // then be requested for them, and the counter set below would not reach zero.
    jCommandInData->LoadedCityMaps.clear();
    // Counter and flag are set before the requests go out, because the callbacks read both to
    // decide whether the load is complete.
    m_mustLoadCities = static_cast<int>(jCommandInData->AvailableBusinessSectors.size());
    m_hasLoadedSubSectors = false;
    jCityMapEndpoints->LoadSubSectors(jCommandInData->CityId,
                                      WhileRunning([this](std::shared_ptr<CitySubLockedMap> subLockedMap) {
                                          OnSubSectors(std::move(subLockedMap));
                                      }));
    // The maps themselves are requested from OnAdornments, so the adornments are at hand when each
    // map is filled.
    jCityMapEndpoints->LoadAdornments(
        WhileRunning([this](std::vector<AdornmentData::DataBySector> adornments) {
            OnAdornments(std::move(adornments));
        }));
}

void LoadCityMapCommand::LoadDebris() {
    m_spawnedDebris.clear();
    for (const BusinessSectorsTypes sector : jCommandInData->AvailableBusinessSectors) {
        const int sectorId = static_cast<int>(sector);
        jCityMapEndpoints->LoadDebris(sectorId,
                                      WhileRunning([this, sectorId](const LoadDebrisResponse& response) {
                                          OnDebris(sectorId, response);
                                      }));
    }
}

// Sorts one sector's answer by whether a debris lies under a locked sector. Of five records, one
// null, three with an empty LockedSectorId and one with an id, three are kept for placing, one
// counts as hidden and the null one is passed over.
void LoadCityMapCommand::OnDebris(int sector, const LoadDebrisResponse& response) {
    int hidden = 0;
    std::size_t free = 0;
    for (const auto& debris : response.MapObjects) {
        if (debris == nullptr) {
            continue;
        }
        // The sector id comes from the request, not from the answer, and InsertDebris later picks
        // records by it.
        debris->SectorId(Id<IBusinessSector>(sector));
        if (debris->LockedSectorId().empty()) {
            m_spawnedDebris.push_back(debris);
            ++free;
        } else if (jUnlockSectorService != nullptr) {
            jUnlockSectorService->AddToHiddenBuildingList(debris);
            ++hidden;
        } else {
            ++hidden;
        }
    }
    Logging::Log(LoggingChannel::Commands, "City map load: sector " + std::to_string(sector) + " has " +
                                               std::to_string(free) + " free and " + std::to_string(hidden) +
                                               " hidden debris objects.");
}

// Places the records gathered by the time this sector's map arrives. The record is only a source:
// its values are copied onto a model from the binder, and that model goes on the map.
void LoadCityMapCommand::InsertDebris(ICityMap& map, BusinessSectorsTypes sector) {
    for (const std::shared_ptr<IMapObject>& record : m_spawnedDebris) {
        if (record->SectorId().Value() != static_cast<int>(sector)) {
            continue;
        }
        const std::shared_ptr<IDebrisBuilding> debris = m_instances->GetInstance<IDebrisBuilding>();
        if (debris == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Map, "[CityMap] No debris model is bound: the debris of sector " +
                                                  SectorText(sector) + " is not placed.");
            // A missing binding would fail for the remaining records as well, so the loop stops
            // after one error instead of logging one for each debris.
            return;
        }
        debris->MapPosition(record->MapPosition());
        debris->ArtId(record->ArtId());
        debris->ObjectTypeID(record->ObjectTypeID());
        debris->Level(record->Level());
        debris->MapID(record->MapID());
        debris->SetData(*record, Id<IBusinessSector>(static_cast<int>(sector)));
        map.GetMapObjects().push_back(debris);
    }
}

void LoadCityMapCommand::ClearMapViews() const {
    // A registered view shows the current city's map of its sector.
    for (const auto& entry : jGameManager->CityMapViews()) {
        // A view can be registered for a sector that has no map at the moment; such an entry is
        // skipped.
        if (ICityMap* map = jGameManager->GetMap(entry.first)) {
            map->ClearMapView();
        }
    }
}

// Succeeds only if the profile's city is the requested one and already holds a map of the
// requested sector. It then copies the pointers of the city's other maps too: a city holding maps
// of two sectors puts both into the record, even though only one was asked for.
bool LoadCityMapCommand::ReuseLoadedCity() {
    const std::shared_ptr<IUserCity> city = jPlayerProfile->UserCity();
    if (city == nullptr || city->Id() != jCommandInData->CityId) {
        return false;
    }
    const auto& maps = city->CityMaps();
    const bool holdsSector = std::any_of(maps.begin(), maps.end(), [this](const auto& map) {
        return map != nullptr && map->BusinessSector() == jCommandInData->BusinessSector;
    });
    if (!holdsSector) {
        return false;
    }
    for (const auto& map : maps) {
        // Sectors already in the record are left alone, so a map is not entered twice and later
        // initialised twice.
        if (map != nullptr && !jCommandInData->HasLoaded(map->BusinessSector())) {
            jCommandInData->LoadedCityMaps.emplace_back(map->BusinessSector(), map);
        }
    }
    return true;
}

// Stores the adornments first, then requests one map for each available sector that is not yet in
// the record.
void LoadCityMapCommand::OnAdornments(std::vector<AdornmentData::DataBySector> adornments) {
    m_adornments = std::move(adornments);
    for (const BusinessSectorsTypes sector : jCommandInData->AvailableBusinessSectors) {
        if (jCommandInData->HasLoaded(sector)) {
            continue;
        }
        LoadCityMapResponseModel model;
        model.UserCityId = jCommandInData->CityId;
        model.UserId = jCommandInData->PlayerProfileId;
        model.BusinessSectorId = sector;
        model.SuccessCallback =
            WhileRunning([this](Id<IUserCity>, std::shared_ptr<ICityMap> map, Id<IPlayerProfile>,
                                BusinessSectorsTypes loaded) { OnMap(std::move(map), loaded); });
        jCityMapEndpoints->LoadBusinessSectorMap(model);
    }
}

// Counts down one answer and finishes if it was the last thing awaited. With two sectors the
// counter goes 2, 1, 0; if the sub-sectors came in between, the second map finishes the load,
// otherwise OnSubSectors does.
void LoadCityMapCommand::OnMap(std::shared_ptr<ICityMap> map, BusinessSectorsTypes sector) {
    if (map == nullptr) {
        // Nothing to place: the sector is left out of the city, and the load still ends.
        FD_LOG_ERROR(LoggingChannel::Map,
                     "[CityMap] The server answered no map for sector " + SectorText(sector) + ".");
    } else {
        // Both inserts need the map and so come before the pointer is moved into the record.
        InsertAdornments(*map, sector);
        InsertDebris(*map, sector);
        if (!jCommandInData->HasLoaded(sector)) {
            jCommandInData->LoadedCityMaps.emplace_back(sector, std::move(map));
        }
    }
    // A null map is counted too; otherwise one missing sector would keep the load waiting for
    // good.
    --m_mustLoadCities;
    if (m_mustLoadCities <= 0 && m_hasLoadedSubSectors) {
        Finish();
    }
}

// The other half of the join with OnMap. With no available sectors the counter starts at 0 and no
// map answer comes, so this call finishes the load.
void LoadCityMapCommand::OnSubSectors(std::shared_ptr<CitySubLockedMap> subLockedMap) {
    // An empty map stands in for a null answer, because SetSectors reads its list without a check.
    m_subLockedMap = subLockedMap != nullptr ? std::move(subLockedMap) : std::make_shared<CitySubLockedMap>();
    m_hasLoadedSubSectors = true;
    if (m_mustLoadCities < 1) {
        Finish();
    }
}

void LoadCityMapCommand::InsertAdornments(ICityMap& map, BusinessSectorsTypes sector) {
    if (!m_adornments) {
        return;
    }
    const auto entry = std::find_if(m_adornments->begin(), m_adornments->end(),
                                    [sector](const auto& data) { return data.Sector == sector; });
    if (entry == m_adornments->end()) {
        return;
    }
    for (const AdornmentData::AdornmentObject& adornment : entry->Adornments) {
        for (const AdornmentData::AdornmentMapObject& piece : adornment.AdornmentMapObjects) {
            std::shared_ptr<IMapObject> object;
            if (piece.MapObjectType == MapObjectintTypes::Tiles) {
                object = m_instances->GetInstance<MTile>();
            } else if (piece.MapObjectType == MapObjectintTypes::Walls) {
                object = m_instances->GetInstance<MWall>();
            } else {
                // Only tiles and walls have a model here; a piece of another type adds nothing to
                // the map.
                continue;
            }
            object->ArtId(piece.ArtId);
            object->MapID(Id_IMapObject(piece.MapObjectId));
            object->MapPosition(Vector2F(static_cast<float>(piece.X), static_cast<float>(piece.Y)));
            // The type id comes from the enclosing adornment, so its pieces share it, while art,
            // map id and position are the piece's own.
            object->ObjectTypeID(Id_IMapObjectType(adornment.BuildingId));
            object->LockedSectorId(piece.LockedSectorId);
            map.GetMapObjects().push_back(std::move(object));
        }
    }
}

// Splits the city-wide list by sector. If two of three locked sectors carry this map's sector id,
// its own list holds those two, and the entries are shared with the full list, not copied.
void LoadCityMapCommand::SetSectors() {
    for (const auto& [sector, map] : jCommandInData->LoadedCityMaps) {
        auto own = std::make_shared<CitySubLockedMap>();
        for (const auto& locked : m_subLockedMap->LockedSectors) {
            if (locked != nullptr && locked->BusinessSectorId.Value() == static_cast<int>(sector)) {
                own->LockedSectors.push_back(locked);
            }
        }
        // The map is given its list before the locked sectors are initialised.
        map->SubLockedMap(own);
        for (const auto& locked : own->LockedSectors) {
            if (locked->LockedSector != nullptr) {
                locked->LockedSector->Init();
            }
        }
        // The service is updated only for sectors it has areas for; the map keeps its locked list
        // either way.
        if (JCitySectorService->SectorAreas(sector) != nullptr) {
            JCitySectorService->UpdateLockedMap(map->GetMapSize(), own->LockedSectors, sector);
        }
    }
}

// The sectors must be set before Release, which lets the next command start on the maps.
void LoadCityMapCommand::Finish() {
    SetSectors();
    Release();
}

// --- InitUserCityCommand -----------------------------------------------------------------------

void InitUserCityCommand::Inject(ioc::Injector& in) {
    in(PlayerProfile)(jGameManager);
}

// Must run before the steps that read CurrentUserCity() to attach the loaded maps, or they would
// fill the city played before.
void InitUserCityCommand::Execute() {
    AGameCommand::Execute();
    jGameManager->CurrentUserCity(PlayerProfile->UserCity());
}

// --- InitGlobalCityMapCommand ------------------------------------------------------------------

void InitGlobalCityMapCommand::Inject(ioc::Injector& in) {
    in(jGameManager)(jCityMapViewInitializedSignal)(jCommandInData);
}

void InitGlobalCityMapCommand::Execute() {
    AGameCommand::Execute();
    const std::shared_ptr<IGlobalCityMap>& global = jCommandInData->GlobalCityMap;
    if (global == nullptr) {
        // No view would ever report a map that is not there.
        FD_LOG_ERROR(LoggingChannel::Map,
                     "[CityMap] The server answered no global map: it is not initialised.");
        // Returns before Retain, so the command ends at once and the sequence goes on without a
        // global map.
        return;
    }
    Retain();
    // Listens until the global map view reports; the reports of other sectors' views are passed
    // over, so that they do not end the wait.
    m_initialized =
        jCityMapViewInitializedSignal->AddListener(WhileRunning([this](BusinessSectorsTypes sector) {
            if (sector == BusinessSectorsTypes::Global) {
                // Disconnected before Release, so a second Global report cannot release the
                // command again.
                m_initialized.Disconnect();
                Release();
            }
        }));
    // Without a current city the global map is still initialised, but attached to none.
    if (IUserCity* city = jGameManager->CurrentUserCity()) {
        city->GlobalCityMap(global);
    }
    global->Init(jCommandInData->PlayerProfileId, jCommandInData->CityId,
                 Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Global)));
}

// --- InitCityMapCommand ------------------------------------------------------------------------

void InitCityMapCommand::Inject(ioc::Injector& in) {
    in(jGameManager)(jMemoryObserver)(jSignalOnFinishLoadCityMapSequence)(CommandInData);
}

// Replaces the city's map list with the record's, then starts each map's initialisation and waits
// for all of them to report.
void InitCityMapCommand::Execute() {
    AGameCommand::Execute();
    Retain();
    ReportMemory("InitCityMapCommand start");
    if (IUserCity* city = jGameManager->CurrentUserCity()) {
        // Clearing loses no reused map, since ReuseLoadedCity has put the city's maps into the
        // record, which shares their ownership.
        city->CityMaps().clear();
        for (const auto& [sector, map] : CommandInData->LoadedCityMaps) {
            map->BusinessSector(sector);
            city->CityMaps().push_back(map);
        }
    } else {
        FD_LOG_ERROR(LoggingChannel::Map, "[CityMap] No current city: the loaded maps belong to no city.");
    }
    jGameManager->CurrentProfileId(CommandInData->PlayerProfileId);
    // Set before the first InitMap, since a map may report within that call and OnMapLoaded would
    // count down from a wrong number.
    m_cityMapsToLoad = static_cast<int>(CommandInData->LoadedCityMaps.size());
    if (m_cityMapsToLoad == 0) {
        // Only a map's initialisation would end the command: with none it ends now.
        FD_LOG_WARNING(LoggingChannel::Map, "[CityMap] The city map load has no sector map to initialise.");
        FinishMapLoading();
        return;
    }
    // A copy: a map's initialisation may end within the call and the command with it.
    const LoadCityMapCommandData::CityMaps maps = CommandInData->LoadedCityMaps;
    for (const auto& entry : maps) {
        entry.second->InitMap(WhileRunning([this] { OnMapLoaded(); }));
    }
}

// Runs once for each finished map: with three maps the counter goes 3, 2, 1, 0 and only the third
// report finishes the load.
void InitCityMapCommand::OnMapLoaded() {
    ReportMemory("InitCityMapCommand loadedMap");
    --m_cityMapsToLoad;
    if (m_cityMapsToLoad <= 0) {
        FinishMapLoading();
    }
}

// Dispatches before Release, so the listeners receive the record before the next command can
// start.
void InitCityMapCommand::FinishMapLoading() {
    jSignalOnFinishLoadCityMapSequence->Dispatch(CommandInData);
    ReportMemory("InitCityMapCommand finishMapLoading");
    Release();
}

void InitCityMapCommand::ReportMemory(const char* stage) const {
    jMemoryObserver->LogMemoryEvent(analytics::ParameterMap{{"stage", std::string(stage)}});
}

// --- InitPlatformsCommand ----------------------------------------------------------------------

void InitPlatformsCommand::Inject(ioc::Injector& in) {
    in(jGameManager);
}

// Needs both the map, for its objects, and the view, which the platforms search for their
// buildings; a sector lacking either is skipped. There is no Retain, so the command ends with this
// call.
void InitPlatformsCommand::Execute() {
    AGameCommand::Execute();
    int platforms = 0;
    for (const auto& entry : jGameManager->CityMapViews()) {
        ICityMap* map = jGameManager->GetMap(entry.first);
        CityMapView* mapView = jGameManager->GetMapView(entry.first);
        if (map == nullptr || mapView == nullptr) {
            continue;
        }
        // A copy: taking a building in may change the map's list.
        const ICityMap::MapObjects objects = map->GetMapObjects();
        for (const auto& object : objects) {
            // The cast gives null for objects that are no platforms, and these are passed over.
            if (auto* platform = engine::CachedDynamicCast<IPlatformMapObject>(object.get())) {
                platform->InitRequirementsAfterMap(*mapView);
                ++platforms;
            }
        }
    }
    if (platforms > 0) {
        Logging::Log(LoggingChannel::Commands, "City map load: the requirement slots of " +
                                                   std::to_string(platforms) +
                                                   " platforms took their buildings in.");
    }
}

}  // namespace fd
