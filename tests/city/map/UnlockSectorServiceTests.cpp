/*
 * Drives UnlockSectorService through the opening of a locked sector: the request leaves and the
 * cells are held at once, the answer places the buildings, and later frames finish the work and
 * free the cells. The doubles mostly record: requests become text lines with a stored callback,
 * signals become counters or event names. The fixture wires them in by bare pointers, starts the
 * service with Init and ends it with Dispose. Time stands still unless a test moves it, with
 * Answer for the server and Drain or DrainAll for the main thread. Further tests cover groups of
 * free sectors, huts and hidden buildings.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/ICitySectorService.h"
#include "city/map/UnlockSectorService.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/roads/ITrafficService.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "server/ServerEndpointStubs.h"
#include "support/AnimationComponentFakes.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace unlock_sector_service_tests {

// The numbers themselves appear in expected texts, such as "sector 7 of 1" for the town and
// "sectors 3 of 5" for the farm.
constexpr BusinessSectorsTypes kTown = static_cast<BusinessSectorsTypes>(1);
constexpr BusinessSectorsTypes kFarm = static_cast<BusinessSectorsTypes>(5);

// A building record or model: the members the service reads and writes, and what was done to it.
class Building final : public StubMapBuilding {
public:
    Building(int typeId, int level, int mapId, BusinessSectorsTypes sector, engine::Vector2Int cell,
             std::string lockedSectorId = {}, MapObjectintTypes kind = MapObjectintTypes::DwellingHouse)
        : m_typeId(typeId),
          m_level(level),
          m_mapId(mapId),
          m_sector(static_cast<int>(sector)),
          m_position(static_cast<float>(cell.x), static_cast<float>(cell.y)),
          m_lockedSectorId(std::move(lockedSectorId)),
          m_kind(kind) {}

    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SetData;
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_typeId); }
    int Level() const override { return m_level; }
    MapObjectintTypes MapObjectType() const override { return m_kind; }
    Id_IMapObject MapID() const override { return Id_IMapObject(m_mapId); }
    fd::Id<IBusinessSector> SectorId() const override { return fd::Id<IBusinessSector>(m_sector); }
    void SectorId(fd::Id<IBusinessSector> value) override { m_sector = value.Value(); }
    Vector2F MapPosition() const override { return m_position; }
    void MapPosition(Vector2F value) override { m_position = value; }
    std::string LockedSectorId() const override { return m_lockedSectorId; }
    void LockedSectorId(std::string value) override { m_lockedSectorId = std::move(value); }
    bool WasDiscovered() const override { return m_discovered; }
    void WasDiscovered(bool value) override { m_discovered = value; }
    void Init() override { ++inits; }
    void OnUnlock() override { ++unlocks; }
    void AddRewardAfterCreatedBuilding(ExperienceType type) override { rewards.push_back(type); }
    // Takes the identity and the place from the record but the business sector from the argument,
    // so a record that names no sector still yields a model in the right one. Type and level are
    // not copied; the model has them from its constructor.
    void SetData(IMapObject& record, fd::Id<IBusinessSector> sectorId) override {
        m_mapId = record.MapID().Value();
        m_position = record.MapPosition();
        m_lockedSectorId = record.LockedSectorId();
        m_sector = sectorId.Value();
    }

    // Counters rather than flags, so that a second Init or OnUnlock on the same object is noticed.
    int inits = 0;
    int unlocks = 0;
    std::vector<ExperienceType> rewards;

private:
    int m_typeId;
    int m_level;
    int m_mapId;
    int m_sector;
    Vector2F m_position;
    std::string m_lockedSectorId;
    MapObjectintTypes m_kind;
    // Starts false, so a true value seen on a generated model was written by the completion.
    bool m_discovered = false;
};

// Cells that each hold one object.
class Grid final : public ICityGrid {
public:
    int AddMapCellsChangedListener(CellsChangedListener) override { return 0; }
    void RemoveMapCellsChangedListener(int) override {}
    // The size of 40 is repeated in Dimensions, in Contains and in the size of SectorMap; change
    // them together.
    int Width() const override { return 40; }
    int Height() const override { return 40; }
    engine::Vector2Int Dimensions() const override { return {40, 40}; }
    void CreateGrid(int, int) override {}
    CityGridCellRef Cell(int, int) const override { return nullptr; }
    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const override {
        // The float position is cut to whole cells for the key: (21.0, 1.0) finds the entry {21,
        // 1}. A cell nobody wrote gives null.
        const auto found = cells.find({position.intX(), position.intY()});
        return found != cells.end() ? found->second : nullptr;
    }
    void SetMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override {
        // Writes the one cell given and replaces what was there; the footprint of the object is
        // not spread over further cells.
        cells[{position.x, position.y}] = mapObject;
    }
    void MoveMapObject(engine::Vector2Int, engine::Vector2Int, const std::shared_ptr<IMapObject>&) override {}
    void RemoveMapObject(engine::Vector2Int, const std::shared_ptr<IMapObject>&) override {}
    void ClearGrid() override { cells.clear(); }
    void CacheGrid() override {}
    std::vector<std::shared_ptr<IMapObject>> RestoreGrid() override { return {}; }
    bool ContainsOtherMapObjects(engine::Vector2Int, engine::Vector2Int, const SearchData&, bool) override {
        return false;
    }
    bool ContainsBlockingMapObjects(engine::Vector2Int, engine::Vector2Int, const ICityMap&,
                                    int) const override {
        return false;
    }
    void RefreshMergeBuildingState(const std::shared_ptr<IMapObject>&, bool) override {}
    bool Contains(int x, int y) const override { return x >= 0 && y >= 0 && x < 40 && y < 40; }
    bool Contains(engine::Vector2Int at, engine::Vector2Int size) const override {
        // Tests the first and the last cell. Size 1 at 39 ends at 39 and fits; size 2 at 39 ends
        // at 40 and does not.
        return Contains(at.x, at.y) && Contains(at.x + size.x - 1, at.y + size.y - 1);
    }
    void SetMapCell(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override {
        SetMapObject(position, mapObject);
    }
    int OccupiedCellsCount() const override { return static_cast<int>(cells.size()); }
    std::map<std::pair<int, int>, std::shared_ptr<IMapObject>> cells;
};

// A sector map with a grid, its locked sectors and the objects cached on it.
class SectorMap final : public StubCityMap {
public:
    explicit SectorMap(BusinessSectorsTypes type) {
        sector = type;
        // A list of its own for each map, so a sector added to the farm does not show up in the
        // town.
        subLockedMap = std::make_shared<CitySubLockedMap>();
        size = MapSize{40, 40};
    }
    ICityGrid& CityGrid() override { return grid; }
    const ICityGrid& CityGrid() const override { return grid; }
    void CacheMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        // Keeps duplicates, so the size tells how often an object was cached.
        cached.push_back(mapObject);
    }
    Grid grid;
    MapObjects cached;
};

class City final : public IUserCity {
public:
    const std::string& CityName() const override { return name; }
    void CityName(std::string) override {}
    fd::Id<IUserCity> Id() const override { return fd::Id<IUserCity>(1); }
    void Id(fd::Id<IUserCity>) override {}
    fd::CityStatistics& CityStatistics() override { return statistics; }
    const fd::CityStatistics& CityStatistics() const override { return statistics; }
    int Happiness() const override { return 0; }
    void Happiness(int) override {}
    CityMapList& CityMaps() override { return maps; }
    const CityMapList& CityMaps() const override { return maps; }
    void CityMaps(CityMapList value) override { maps = std::move(value); }
    const std::shared_ptr<IGlobalCityMap>& GlobalCityMap() const override { return global; }
    void GlobalCityMap(std::shared_ptr<IGlobalCityMap>) override {}
    // The city answers none to look-ups by id or type. Maps and live objects are found through
    // GameManager instead.
    std::shared_ptr<ICityMap> GetBusinessSectorById(int) const override { return nullptr; }
    std::shared_ptr<IMapObject> GetMapObjectInCityByID(Id_IMapObject) const override { return nullptr; }
    std::shared_ptr<IMapObject> GetMapObjectInCityByType(MapObjectintTypes) const override { return nullptr; }

    std::string name = "Town";
    fd::CityStatistics statistics;
    CityMapList maps;
    std::shared_ptr<IGlobalCityMap> global;
};

// The city of two sector maps; the live objects by map id; counts the city look-ups.
class GameManager final : public fd::testing::GameManagerStub {
public:
    IUserCity* CurrentUserCity() const override {
        // Counted so that a test can prove a look-up ended before it asked for the city. The
        // counter is mutable because the getter is const.
        ++cityLookups;
        return city.get();
    }
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        // Reads the city member directly instead of calling CurrentUserCity, so finding a map does
        // not raise cityLookups.
        for (const auto& map : city->maps) {
            if (map->BusinessSector() == sector) {
                return map.get();
            }
        }
        return nullptr;
    }
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override {
        // A sector whose view no test registered gives null, as the town does throughout these
        // tests.
        const auto found = views.find(sector);
        return found != views.end() ? found->second : nullptr;
    }
    std::shared_ptr<IMapObject> GetMapObjectByMapId(Id_IMapObject mapId,
                                                    const std::function<bool(const IMapObject&)>&,
                                                    std::string_view) const override {
        // Only the map id decides; the filter and the text passed along are ignored.
        const auto found = live.find(mapId.Value());
        return found != live.end() ? found->second : nullptr;
    }
    void RefreshAdornments() override { ++adornmentRefreshes; }

    std::shared_ptr<City> city = std::make_shared<City>();
    // Bare pointers to views that live on a test's stack; the manager does not own them.
    std::map<BusinessSectorsTypes, CityMapView*> views;
    // Filled by Constructor when it builds, or by a test that wants a building to stand already.
    std::map<int, std::shared_ptr<IMapObject>> live;
    mutable int cityLookups = 0;
    int adornmentRefreshes = 0;
};

class Endpoints final : public CityMapEndpointsStub<> {
public:
    void UnlockSubSector(Id<IUserCity>, const CityLockedSector& sector,
                         std::function<void(std::vector<UnlockSectorResponse>)> callback) override {
        // One text line per request, in one list for the four kinds of call, so a comparison
        // checks the order across kinds as well.
        sent.push_back("unlock " + std::to_string(sector.LockedSector->Id.Value()));
        // Held back until the test plays the server through Answer; until then the sector stays
        // under way.
        answers.push_back(std::move(callback));
    }
    void UnlockSubSectors(Id<IUserCity>, const std::vector<int>& ids,
                          std::function<void(std::vector<UnlockSectorsResponse>)>) override {
        // Ids follow in the order given: {3, 8} would read "batch 3 8". The callback is dropped,
        // so a batch gets no answer here.
        std::string text = "batch";
        for (int id : ids) {
            text += " " + std::to_string(id);
        }
        sent.push_back(text);
    }
    void SubSectorDowngrade(Id<IUserCity>, Id<ILockedSector> id) override {
        sent.push_back("downgrade " + std::to_string(id.Value()));
    }
    void UnlockTutorialSubSector(Id<IUserCity>, Id<ILockedSector> id, std::function<void(bool)>) override {
        // The callback is dropped here too, so what follows a tutorial request cannot depend on
        // its answer.
        sent.push_back("tutorial " + std::to_string(id.Value()));
    }
    std::vector<std::string> sent;
    std::vector<std::function<void(std::vector<UnlockSectorResponse>)>> answers;
};

class Sectors final : public ICitySectorService {
public:
    bool ContainsDisableAreas(BusinessSectorsTypes, engine::Vector2Int, int) const override { return false; }
    // Not recorded, so an entry in updates proves that the asynchronous form was called.
    void UpdateLockedMap(const MapSize&, const std::vector<std::shared_ptr<CityLockedSector>>&,
                         BusinessSectorsTypes) override {}
    void UpdateLockedMapAsync(const MapSize&, const std::vector<std::shared_ptr<CityLockedSector>>&,
                              BusinessSectorsTypes sector, std::function<void()>) override {
        // Only the sector is noted. The callback is not run, so work handed over in it would not
        // happen in these tests.
        updates.push_back(sector);
    }
    bool ContainsDisabledAreas(engine::Vector2Int, engine::Vector2Int, const Areas*, int) const override {
        return false;
    }
    const Areas* SectorAreas(BusinessSectorsTypes) const override { return nullptr; }
    std::vector<std::shared_ptr<CityLockedSector>> LockedSectorsByCityType(
        BusinessSectorsTypes) const override {
        return {};
    }
    void SetDragLimits(std::optional<DragAreaLimits>) override {}
    std::optional<DragAreaLimits> DragLimits() const override { return std::nullopt; }
    bool IsInsideOfDragArea(engine::Vector2Int, engine::Vector2Int) const override { return true; }
    std::vector<BusinessSectorsTypes> updates;
};

class Highlights final : public IHighlightedForBuildingService {
public:
    void ChangeListNeedForQuestHighlightedDebris(int, int, bool) override {}
    void UpdateBuildingForProductSector(int, int, bool) override {}
    // The one call of this interface that is recorded, since it shows that the opened sector's id
    // left the highlights.
    void RemovedBuildingForProductSector(int idSector) override { removed.push_back(idSector); }
    bool NeedHighlightBuilding(int, int) const override { return false; }
    bool HighlightDebrisNeededForLockedSector(MapObjectView&, bool) override { return false; }
    void QuestHighlightDebris(MapObjectView&, bool) override {}
    bool QuestHighlightDebrisFindListAfterInitializeView(MapObjectView&, bool) override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    void NeedDisableHighlightProductForSector(bool) override {}
    std::vector<int> removed;
};

class Tutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    bool IsGeneralTutorialActive() const override { return active; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    // When set, a purchase sends its tutorial request at once and its unlock request only after
    // stepFinished; a level down waits entirely.
    bool active = false;
};

class Wallet final : public FakePlayerResources {
public:
    void AddCurrencyOrProduct(const std::vector<WorthData>& rewards, AwardSourcePlace place) override {
        // Keeps how many rewards came and from which source, not their amounts.
        granted.emplace_back(rewards.size(), place);
    }
    using FakePlayerResources::AddCurrencyOrProduct;
    std::vector<std::pair<std::size_t, AwardSourcePlace>> granted;
};

// Makes a model of any type and level; none of the type `missingType`.
class Generator final : public StubMapObjectsGenerator {
public:
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType id, int level) override {
        // Plays a building type the client has no model for, which the completion has to survive.
        if (id.Value() == missingType) {
            return nullptr;
        }
        const MapObjectintTypes kind =
            id.Value() == kRoadType ? MapObjectintTypes::Road : MapObjectintTypes::DwellingHouse;
        // The model starts with map id 0 and an empty place. The ids that the "added" events show
        // therefore come from SetData, called with the server's record.
        auto model = std::make_shared<Building>(id.Value(), level, 0, kTown, engine::Vector2Int{}, "", kind);
        made.push_back(model);
        return model;
    }
    // Shared with the test that sends a road record, so that the record and the model made for it
    // are both roads.
    static constexpr int kRoadType = 6;
    // No test uses a building type of -1, so by default every type has a model.
    int missingType = -1;
    std::vector<std::shared_ptr<Building>> made;
};

// Builds on the map at the cell given and makes the building live.
class Constructor final : public FakeBuildingService {
public:
    // Only a reference is kept, so the manager has to outlive this object; the fixture declares it
    // earlier.
    explicit Constructor(GameManager& manager) : m_manager(manager) {}
    void ConstructMapObjectLocal(ICityMap& map, std::shared_ptr<IMapObject> record,
                                 std::optional<engine::Vector2Int> cell,
                                 ConstructedCallback callback) override {
        // The cell is read without a check, so a caller must pass one. The locked sector id is
        // carried over from the record, which leaves the reveal something to clear.
        auto built = std::make_shared<Building>(record->ObjectTypeID().Value(), record->Level(),
                                                record->MapID().Value(), map.BusinessSector(), *cell,
                                                record->LockedSectorId());
        // From here on GetMapObjectByMapId finds the building, before the callback hears of it.
        m_manager.live[record->MapID().Value()] = built;
        constructed.push_back(record->MapID().Value());
        // Runs inside the call, so the reveal of a newly built house is complete when the
        // service's method returns.
        callback(built);
    }
    std::vector<int> constructed;

private:
    GameManager& m_manager;
};

class Traffic final : public ITrafficService {
public:
    void UpdateRoads(BusinessSectorsTypes sector) override { updates.push_back(sector); }
    std::vector<BusinessSectorsTypes> updates;
};

std::shared_ptr<CityLockedSector> Sector(int id, BusinessSectorsTypes business, int level, int x, int y,
                                         int width, int height, SectorType type = SectorType::Regular) {
    auto record = std::make_shared<LockedSector>();
    record->Id = Id<ILockedSector>(id);
    // The business sector is written twice, here in the sector's own record and again in the
    // city's entry; the two have to agree.
    record->BusinessSectorIdValue = Id<IBusinessSector>(static_cast<int>(business));
    record->X = x;
    record->Y = y;
    record->Width = width;
    record->Height = height;
    record->Type = type;
    // One default reward, so that a purchase grants one entry and sends one flying icon.
    record->Reward = {WorthData{}};
    // Called once the fields are set, so that anything Init derives from them fits the final
    // rectangle.
    record->Init();
    auto sector = std::make_shared<CityLockedSector>();
    sector->CityId = Id<IUserCity>(1);
    sector->BusinessSectorId = Id<IBusinessSector>(static_cast<int>(business));
    sector->LockedSector = record;
    // The level belongs to the city's entry, not to the record. No price or deposit is set, so a
    // sector from this helper counts as free until a test writes one.
    sector->CurrentLevel = level;
    return sector;
}

// The opened sectors as analytics hears them, one line each.
class UnlockAnalytics final : public testing::QueltAnalyticsStub {
public:
    void OnSubSectorUnlockedVerified(int businessSectorId, int level, const std::string& artName,
                                     int lockedSectorId) override {
        // Joins all arguments into one line, so a single comparison checks sector, business
        // sector, level and art name together.
        reports.push_back("sector " + std::to_string(lockedSectorId) + " of " +
                          std::to_string(businessSectorId) + " level " + std::to_string(level) + " art " +
                          artName);
    }
    void OnSubSectorsUnlockedVerified(const std::vector<int>& ids, BusinessSectorsTypes sector) override {
        std::string line = "sectors";
        for (const int id : ids) {
            line += " " + std::to_string(id);
        }
        reports.push_back(line + " of " + std::to_string(static_cast<int>(sector)));
    }

    std::vector<std::string> reports;
};

class UnlockSectorServiceTest : public ::testing::Test {
protected:
    // The constructor double takes the manager by reference, which is valid because manager is
    // declared, and so built, before it.
    UnlockSectorServiceTest() : constructor(manager) {
        town = std::make_shared<SectorMap>(kTown);
        farm = std::make_shared<SectorMap>(kFarm);
        // Both maps are in the city before Init, which reads the maps that are already loaded.
        manager.city->maps = {town, farm};
        service.fGameManager = &manager;
        service.fCityMapEndpoints = &endpoints;
        service.fCitySectorService = &sectors;
        service.fGridBlockerService = &blocker;
        service.fHighlightedForBuildingService = &highlights;
        service.fPlayerResources = &wallet;
        service.fPlayerExperience = &experience;
        service.fMapObjectsGenerator = &generator;
        service.fBuildingService = &constructor;
        service.fBlockService = &blocks;
        service.fDispatcher = &dispatcher;
        service.jSignalLockedSectorChangedState = &changedState;
        service.jSignalOnSubSectorUnlocked = &unlocked;
        service.jSignalOnSubSectorUnlockedVerified = &verified;
        service.jSignalOnSubSectorUnlockedFinal = &unlockedFinal;
        service.jSignalOnSubSectorStartedUnlocking = &startedUnlocking;
        service.jSignalOnSubSectorsUpdated = &subSectorsUpdated;
        service.fSignalUpdateDataHappiness = &happiness;
        service.jOnUnlockedAllHutsSignal = &allHuts;
        service.fAddRewardItemSignal = &rewardItems;
        service.jSignalOnMapObjectLockedAreaIdChange = &lockedAreaIdChange;
        service.jSignalOnMapObjectBuildFinished = &buildFinished;
        service.jMapObjectAddedSignal = &added;
        service.fSoundManager = &sounds;
        service.fQueltAnalytics = &analytics;
        service.fGeneralTutorial = &tutorial;
        service.fCurrentTutorialStepFinishSignal = &stepFinished;
        service.fTrafficService = &traffic;
        service.jLockedSectorAddedSignal = &sectorAdded;
        // Must be on the list before Init, which collects the huts of the loaded maps; this is why
        // GetHutsAmount starts at 1. Its cells begin at y 30, away from the sectors the tests add.
        town->subLockedMap->LockedSectors.push_back(Sector(15, kTown, 1, 0, 30, 4, 4, SectorType::Hut));
        // Comes after all the pointers are set, since the service starts working with its
        // collaborators here.
        service.Init();
        // Kept for the destructor, as the channels are shared with every other test in the
        // program.
        m_channels = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        m_connections +=
            verified.AddListener([this](const std::shared_ptr<ILockedSector>&) { ++verifiedCount; });
        // This listener and the next two write into the same list, so a test can compare the order
        // of different signals in one check.
        m_connections += unlocked.AddListener(
            [this](const std::shared_ptr<ICityLockedSector>&) { events.push_back("unlocked"); });
        m_connections += unlockedFinal.AddListener(
            [this](const std::vector<std::shared_ptr<IMapObject>>&) { events.push_back("final"); });
        m_connections +=
            added.AddListener([this](engine::Vector2Int, const std::shared_ptr<IMapObject>& model,
                                     const std::function<void()>&) {
                events.push_back("added " + std::to_string(model->MapID().Value()));
            });
        m_connections += allHuts.AddListener([this] { ++allHutsCount; });
        m_connections +=
            rewardItems.AddListener([this](const AddItemSettings& item) { flying.push_back(item); });
    }
    ~UnlockSectorServiceTest() override {
        // Runs in the destructor's body, while all members still exist, so the service can leave
        // its signals in good order.
        service.Dispose();
        Logging::ActiveChannels(m_channels);
    }

    // A sector on its map's list, as the city loads it.
    std::shared_ptr<CityLockedSector> Listed(int id, BusinessSectorsTypes business, int level, int x = 20,
                                             int y = 0, int width = 2, int height = 2) {
        // By default the sector covers the cells (20, 0) to (21, 1). Tests with several sectors
        // pass other places to keep their cells apart.
        auto sector = Sector(id, business, level, x, y, width, height);
        // The cast holds because the constructor puts only SectorMap objects into the city. Any
        // sector other than kTown or kFarm would give a null map here.
        static_cast<SectorMap*>(manager.GetMap(business))->subLockedMap->LockedSectors.push_back(sector);
        return sector;
    }
    bool Held(const CityLockedSector& sector) const {
        // Looks at the first corner cell only and takes it for the whole sector.
        return blocker.IsBlocked(sector.BusinessSectorId, {sector.LockedSector->X, sector.LockedSector->Y});
    }
    // Answers the oldest unlock request with these buildings.
    void Answer(std::vector<std::shared_ptr<IMapBuilding>> buildings) {
        std::vector<UnlockSectorResponse> answer;
        for (auto& building : buildings) {
            answer.push_back(UnlockSectorResponse{std::move(building)});
        }
        // There must be a request waiting, as front on an empty vector is undefined. The callback
        // is moved out and its slot erased before it runs, so a request sent from inside it cannot
        // disturb the list being changed.
        auto callback = std::move(endpoints.answers.front());
        endpoints.answers.erase(endpoints.answers.begin());
        callback(std::move(answer));
    }
    void DrainAll() {
        // Goes on as long as a pass ran something, including work queued by the pass before. The
        // tests clear experience.calculating first, because a completion waiting for it is looked
        // at again with each frame.
        while (dispatcher.Drain() > 0) {
        }
    }

    // The order of the members is part of the design: the manager stands before constructor, which
    // refers to it, and the doubles and signals stand before the service, so they are destroyed
    // after it.
    GameManager manager;
    std::shared_ptr<SectorMap> town;
    std::shared_ptr<SectorMap> farm;
    Endpoints endpoints;
    Sectors sectors;
    FakeGridBlocker blocker;
    Highlights highlights;
    Wallet wallet;
    FakePlayerExperience experience;
    Generator generator;
    Constructor constructor;
    FakeBlockService blocks;
    rx::MainThreadDispatcher dispatcher;
    SignalLockedSectorChangedState changedState;
    SignalOnSubSectorUnlocked unlocked;
    SignalOnSubSectorUnlockedVerified verified;
    SignalOnSubSectorUnlockedFinal unlockedFinal;
    SignalOnSubSectorStartedUnlocking startedUnlocking;
    SignalOnSubSectorsUpdated subSectorsUpdated;
    SignalUpdateDataHappiness happiness;
    OnUnlockedAllHutsSignal allHuts;
    AddRewardItemSignal rewardItems;
    std::vector<AddItemSettings> flying;
    SignalOnMapObjectLockedAreaIdChange lockedAreaIdChange;
    SignalOnMapObjectBuildFinished buildFinished;
    MapObjectAddedSignal added;
    RecordingSoundManager sounds;
    UnlockAnalytics analytics;
    Tutorial tutorial;
    CurrentTutorialStepFinishSignal stepFinished;
    LockedSectorAddedSignal sectorAdded;
    Traffic traffic;
    UnlockSectorService service;

    engine::ScopedLogCapture log;
    int verifiedCount = 0;
    int allHutsCount = 0;
    std::vector<std::string> events;

private:
    LoggingChannel m_channels{};
    signals::ConnectionGroup m_connections;
};

// --- Sending ---

// The ways of unlocking one sector: what leaves for the server at once, and after the next
// tutorial step finishes (and a second finish, which sends nothing more).
TEST_F(UnlockSectorServiceTest, EachWayOfUnlockingSendsItsRequestsOnce) {
    struct Case {
        const char* name;
        bool tutorial;
        int level;
        // A pointer to the service's method, so that one loop runs the same checks on three ways
        // of unlocking.
        void (UnlockSectorService::*way)(const std::shared_ptr<CityLockedSector>&);
        std::vector<std::string> atOnce;
        std::vector<std::string> afterStep;
        // Whether the sector's cell is blocked right after the call, before any answer.
        bool held;
        int verifiedSignals;
        int sounds;
    };
    // Level 0 has nothing left to buy, so nothing is sent, held or played. In a tutorial step a
    // purchase sends "tutorial 7" at once and "unlock 7" later, while a level down sends nothing
    // until the step is over.
    const std::vector<Case> cases = {
        {"bought", false, 1, &UnlockSectorService::BuySector, {"unlock 7"}, {}, true, 1, 1},
        {"bought at level 0", false, 0, &UnlockSectorService::BuySector, {}, {}, false, 0, 0},
        {"bought in a tutorial step",
         true,
         1,
         &UnlockSectorService::BuySector,
         {"tutorial 7"},
         {"unlock 7"},
         true,
         1,
         1},
        {"free", false, 1, &UnlockSectorService::UnlockFreeSector, {"unlock 7"}, {}, true, 1, 1},
        {"free in a tutorial step",
         true,
         1,
         &UnlockSectorService::UnlockFreeSector,
         {"tutorial 7"},
         {"unlock 7"},
         true,
         1,
         1},
        {"a level down",
         false,
         2,
         &UnlockSectorService::DecreaseMultiSector,
         {"downgrade 7"},
         {},
         false,
         0,
         0},
        {"a level down in a tutorial step",
         true,
         2,
         &UnlockSectorService::DecreaseMultiSector,
         {},
         {"downgrade 7"},
         false,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the recorders are emptied before each.
        endpoints.sent.clear();
        sounds.effects.clear();
        verifiedCount = 0;
        tutorial.active = c.tutorial;
        // A new sector object each time, under the same id 7, so a request still remembered from
        // the row before would show as a missing one.
        const auto sector = Listed(7, kTown, c.level);
        (service.*c.way)(sector);
        EXPECT_EQ(endpoints.sent, c.atOnce);
        EXPECT_EQ(Held(*sector), c.held);
        EXPECT_EQ(verifiedCount, c.verifiedSignals);
        EXPECT_EQ(sounds.effects.size(), static_cast<std::size_t>(c.sounds));
        // Twice: the request of the sector already under way is not sent again.
        if (c.way != &UnlockSectorService::DecreaseMultiSector) {
            (service.*c.way)(sector);
            // The repeat adds no line. The level down is left out, because the check of the level
            // expects exactly one step.
            EXPECT_EQ(endpoints.sent, c.atOnce);
        }
        // The full history in order: a purchase in a tutorial step ends as "tutorial 7" followed
        // by "unlock 7".
        std::vector<std::string> all = c.atOnce;
        all.insert(all.end(), c.afterStep.begin(), c.afterStep.end());
        stepFinished.Dispatch(3);
        EXPECT_EQ(endpoints.sent, all);
        // The waiting request was used up by the first finish, so a second one finds nothing to
        // send.
        stepFinished.Dispatch(4);
        EXPECT_EQ(endpoints.sent, all);
        if (c.way == &UnlockSectorService::DecreaseMultiSector) {
            // Lowered at once, even when the request waited for the step.
            EXPECT_EQ(sector->CurrentLevel, c.level - 1);
        }
        // Empties the whole list, the fixture's hut included; the rows do not look at huts.
        town->subLockedMap->LockedSectors.clear();
        // No row is answered, so the completion that would free the cells does not run.
        endpoints.answers.clear();
        // Frees by hand the four cells of the default place, (20, 0) to (21, 1). Otherwise the
        // rows that expect no held cell would see the block left by an earlier purchase.
        for (int x = 20; x < 22; ++x) {
            for (int y = 0; y < 2; ++y) {
                blocker.SetBlockedState(sector->BusinessSectorId, {x, y}, BlockReason::UnlockingArea, false);
            }
        }
    }
}

// A bought sector leaves the views and the highlights at once and grants its rewards; it leaves its
// map's list only when the server answers.
TEST_F(UnlockSectorServiceTest, ABoughtSectorPaysItsRewardAndLeavesTheListWithTheAnswer) {
    const auto sector = Listed(7, kTown, 1);
    service.BuySector(sector);
    // These checks come before the answer, so they cover what the purchase does on its own.
    EXPECT_EQ(highlights.removed, std::vector<int>{7});
    EXPECT_EQ(sectors.updates, std::vector<BusinessSectorsTypes>{kTown});
    ASSERT_EQ(wallet.granted.size(), 1u);
    EXPECT_EQ(wallet.granted[0].second, AwardSourcePlace::RewardSector);
    // One flying icon per reward, its amount as text.
    ASSERT_EQ(flying.size(), sector->LockedSector->Reward.size());
    EXPECT_EQ(flying[0].AmountText, std::to_string(sector->LockedSector->Reward[0].Amount));
    // Still found by its id, as the server has not confirmed yet.
    EXPECT_EQ(service.GetLockedSectorById(7), sector);
    EXPECT_TRUE(sector->LockedSector->IsBlocked);
    EXPECT_EQ(analytics.reports,
              std::vector<std::string>{"sector 7 of 1 level 1 art " + sector->LockedSector->ArtName});

    // An answer without buildings still completes the unlock.
    Answer({});
    // Checked before any drain: the sector leaves the list within the answer itself, not in a
    // later frame.
    EXPECT_EQ(service.GetLockedSectorById(7), nullptr);
    DrainAll();
    EXPECT_FALSE(Held(*sector));
    // No "added" line, since the answer brought no building.
    EXPECT_EQ(events, (std::vector<std::string>{"unlocked", "final"}));
}

// --- The completion ---

// The answer's buildings are placed, rewarded and announced in order; the cells stay held until the
// blocked cells are recalculated.
TEST_F(UnlockSectorServiceTest, TheCompletionPlacesTheAnswersBuildingsAndReleasesTheCellsLast) {
    const auto sector = Listed(7, kTown, 1);
    service.UnlockFreeSector(sector);
    auto house = std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}, "7");
    // The empty sector value is 0, which is neither kTown nor kFarm, so the completion has to fill
    // in the sector of the opened area.
    auto road = std::make_shared<Building>(Generator::kRoadType, 1, 302, BusinessSectorsTypes{},
                                           engine::Vector2Int{21, 1}, "7", MapObjectintTypes::Road);
    generator.missingType = 99;
    // Type 99 has no model. The record stands between the two good ones in the answer, to show
    // that it is skipped and does not stop the rest.
    auto unknown = std::make_shared<Building>(99, 1, 303, kTown, engine::Vector2Int{21, 0});
    Answer({house, unknown, road});

    // All of this happens inside the answer, without a drain: both buildings are announced first,
    // the sector after them.
    EXPECT_EQ(events, (std::vector<std::string>{"added 301", "added 302", "unlocked"}));
    // The unknown building made none, so index 0 is the house and index 1 the road.
    ASSERT_EQ(generator.made.size(), 2u);
    EXPECT_EQ(town->cached.size(), 2u);
    // at throws when the cell is empty, so a road that was not placed fails here too.
    EXPECT_EQ(town->grid.cells.at({21, 1}), generator.made[1]);
    // One refresh for the whole answer, not one per building.
    EXPECT_EQ(manager.adornmentRefreshes, 1);
    EXPECT_EQ(traffic.updates, std::vector<BusinessSectorsTypes>{kTown});
    for (const auto& model : generator.made) {
        // SetData copied "7" from the records, so an empty id shows that the completion cleared
        // it.
        EXPECT_EQ(model->LockedSectorId(), "");
        EXPECT_TRUE(model->WasDiscovered());
        EXPECT_EQ(model->inits, 1);
        EXPECT_EQ(model->rewards, std::vector<ExperienceType>{ExperienceType::UnlockSector});
    }
    // The buildings already stand, yet the cells remain blocked until the frames drained next.
    EXPECT_TRUE(Held(*sector));
    DrainAll();
    EXPECT_EQ(events.back(), "final");
    // A record without a sector is given the unlocked one's.
    EXPECT_EQ(road->SectorId().Value(), static_cast<int>(kTown));
    EXPECT_FALSE(Held(*sector));
    // A finished completion must not stay on the service's list.
    EXPECT_EQ(service.RunningCompletions(), 0u);
    EXPECT_EQ(CountLogged(log, "No model of building 99 level 1"), 1);
}

// The next model's rewards wait while a level-up is being computed for the previous one.
TEST_F(UnlockSectorServiceTest, TheNextModelsRewardsWaitForTheLevelUp) {
    const auto sector = Listed(7, kTown, 1);
    service.UnlockFreeSector(sector);
    // Set before the answer, so the level-up already counts as under way when the first model has
    // been rewarded.
    experience.calculating = true;
    Answer({std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}),
            std::make_shared<Building>(1, 1, 302, kTown, engine::Vector2Int{21, 0})});
    // Making the models does not wait; only the second model's rewards do.
    ASSERT_EQ(generator.made.size(), 2u);
    EXPECT_EQ(generator.made[0]->rewards.size(), 1u);
    // Several frames, to show that the wait holds for as long as the flag does and not just for
    // one frame.
    for (int frame = 0; frame < 3; ++frame) {
        dispatcher.Drain();
        EXPECT_TRUE(generator.made[1]->rewards.empty());
    }
    experience.calculating = false;
    // One frame after the flag clears is enough to pay the second model.
    dispatcher.Drain();
    EXPECT_EQ(generator.made[1]->rewards.size(), 1u);
    DrainAll();
    EXPECT_FALSE(Held(*sector));
}

// Two completions under way each place and announce only their own buildings.
TEST_F(UnlockSectorServiceTest, TwoCompletionsKeepTheirOwnBuildings) {
    // The sectors lie ten cells apart, so holding or freeing one does not affect the check of the
    // other.
    const auto first = Listed(7, kTown, 1, 20, 0);
    const auto second = Listed(8, kTown, 1, 30, 0);
    std::vector<std::vector<int>> finals;
    // Declared after finals, so the connection closes before the vector that the listener refers
    // to is destroyed.
    const signals::ScopedConnection listen =
        unlockedFinal.AddListener([&finals](const std::vector<std::shared_ptr<IMapObject>>& records) {
            std::vector<int> ids;
            for (const auto& record : records) {
                ids.push_back(record->MapID().Value());
            }
            finals.push_back(ids);
        });
    // Keeps both completions from finishing, so that the two are under way at the same time.
    experience.calculating = true;
    service.UnlockFreeSector(first);
    service.UnlockFreeSector(second);
    // Answer serves the oldest request, so this one goes to sector 7 and the next to sector 8.
    Answer({std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}),
            std::make_shared<Building>(1, 1, 302, kTown, engine::Vector2Int{21, 0})});
    Answer({std::make_shared<Building>(1, 1, 401, kTown, engine::Vector2Int{30, 0})});
    EXPECT_EQ(service.RunningCompletions(), 2u);
    experience.calculating = false;
    DrainAll();
    // Each final signal carries its own records: two for the first sector, one for the second,
    // with nothing mixed and the order kept.
    EXPECT_EQ(finals, (std::vector<std::vector<int>>{{301, 302}, {401}}));
    EXPECT_FALSE(Held(*first));
    EXPECT_FALSE(Held(*second));
}

// --- Free sectors of a cloud ---

// Only free sectors with a view, a level and no request under way open; one with a deposit is a
// configuration error. The batch carries the opened ids.
TEST_F(UnlockSectorServiceTest, AGroupOfFreeSectorsOpensTheFreeOnesInOneBatch) {
    CityMapView view;
    manager.views[kFarm] = &view;
    const auto free = Listed(3, kFarm, 1, 15, 15);
    const auto deposit = Listed(4, kFarm, 1, 15, 0);
    // An amount of 1 is enough to make the sector one with a deposit, which must stay closed
    // although it has a view and a level.
    deposit->LockedSector->DepositTotalAmount = 1;
    const auto priced = Listed(5, kFarm, 1, 0, 15);
    Price price;
    price.SoftPrice = 10;
    price.PriceType = PriceType::Soft;
    priced->LockedSector->Price = price;
    const auto levelZero = Listed(9, kFarm, 0, 0, 0);
    Listed(10, kFarm, 1, 5, 5);  // no view
    // Four of the five listed sectors get a view; sector 10 is left out on purpose.
    for (const auto& sector : {free, deposit, priced, levelZero}) {
        view.LockedSubMapView().Add(sector);
    }
    auto hidden = std::make_shared<Building>(2, 1, 501, kFarm, engine::Vector2Int{16, 16}, "3");
    service.AddToHiddenBuildingList(hidden);
    // A second object with the map id of the hidden record. The record is what the service lists,
    // this one is what the manager finds alive, and the reveal must act on the latter.
    auto standing = std::make_shared<Building>(2, 1, 501, kFarm, engine::Vector2Int{16, 16}, "3");
    manager.live[501] = standing;

    service.OpenGroupOfFreeSectors({Id<ILockedSector>(3), Id<ILockedSector>(4), Id<ILockedSector>(5),
                                    Id<ILockedSector>(9), Id<ILockedSector>(10)},
                                   kFarm);
    // Five ids go in and one comes out: 4 has a deposit, 5 a price, 9 no level and 10 no view.
    EXPECT_EQ(endpoints.sent, std::vector<std::string>{"batch 3"});
    EXPECT_EQ(verifiedCount, 1);
    EXPECT_EQ(analytics.reports, std::vector<std::string>{"sectors 3 of 5"}) << "one report of the group";
    // Five sectors were listed and only number 3 left.
    EXPECT_EQ(farm->subLockedMap->LockedSectors.size(), 4u);
    // The corner of sector 3 no longer finds a view, while the next check still finds that of
    // sector 4.
    EXPECT_EQ(view.LockedSubMapView().GetLockedSectorByGridPoint({15, 15}), nullptr);
    EXPECT_NE(view.LockedSubMapView().GetLockedSectorByGridPoint({15, 0}), nullptr);
    // Revealed at once, as it stands.
    EXPECT_TRUE(constructor.constructed.empty());
    // Revealed once, on the living object, without waiting for an answer to the batch.
    EXPECT_EQ(standing->unlocks, 1);
    EXPECT_TRUE(service.HiddenBuildings().empty());
    EXPECT_EQ(CountLogged(log, "By new logic we shouldn't use price (deposit) for locked area without art"),
              2);
}

// The farm's map view exists but holds no view of sector 3, so nothing can open. Not even an empty
// batch, a sound or an update signal may go out then.
TEST_F(UnlockSectorServiceTest, AGroupWithoutViewsSendsAndAnnouncesNothing) {
    CityMapView view;
    manager.views[kFarm] = &view;
    Listed(3, kFarm, 1, 15, 15);
    int announcements = 0;
    const signals::ScopedConnection listen =
        subSectorsUpdated.AddListener([&announcements] { ++announcements; });
    service.OpenGroupOfFreeSectors({Id<ILockedSector>(3)}, kFarm);
    EXPECT_TRUE(endpoints.sent.empty());
    EXPECT_EQ(verifiedCount, 0);
    EXPECT_EQ(announcements, 0);
    EXPECT_TRUE(sounds.effects.empty());
}

// --- Huts ---

// The huts of the maps loaded when the service starts and of the sectors the maps put up later
// are listed; the last one removed announces that every hut is open, once.
TEST_F(UnlockSectorServiceTest, TheLastHutRemovedAnnouncesAllHutsOnce) {
    // The one hut is number 15, which the constructor listed before Init.
    EXPECT_EQ(service.GetHutsAmount(), 1);
    const auto loaded = town->subLockedMap->LockedSectors.front();
    const auto hut = Sector(12, kTown, 1, 0, 20, 8, 6, SectorType::Hut);
    const auto other = Sector(13, kTown, 1, 0, 0, 2, 2, SectorType::Hut);
    const auto regular = Sector(14, kTown, 1, 4, 4, 2, 2);
    // This hut arrives through the signal the maps send, the others by direct calls; both ways end
    // in the same list.
    sectorAdded.Dispatch(hut);
    service.AddToHutList(other);
    service.AddToHutList(regular);
    service.AddToHutList(other);
    // The loaded hut, the signalled one and other make three. The regular sector is refused and
    // the second entry of other is ignored.
    EXPECT_EQ(service.GetHutsAmount(), 3);
    EXPECT_TRUE(service.RemovedFromHutList(loaded));
    EXPECT_TRUE(service.RemovedFromHutList(hut));
    EXPECT_EQ(allHutsCount, 0);
    // A sector that was not listed gives false and announces nothing, even with one hut left.
    EXPECT_FALSE(service.RemovedFromHutList(regular));
    EXPECT_TRUE(service.RemovedFromHutList(other));
    EXPECT_EQ(allHutsCount, 1);
    // The list is already empty, so removing the same hut again must not announce a second time.
    EXPECT_FALSE(service.RemovedFromHutList(other));
    EXPECT_EQ(allHutsCount, 1);
}

// --- Hidden buildings ---

TEST_F(UnlockSectorServiceTest, HiddenBuildingLookUps) {
    const auto sector = Listed(7, kTown, 1);
    service.AddToHiddenBuildingList(
        std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}, "7"));
    service.AddToHiddenBuildingList(
        std::make_shared<Building>(1, 2, 302, kTown, engine::Vector2Int{21, 0}, "07"));
    service.AddToHiddenBuildingList(
        std::make_shared<Building>(2, 1, 303, kTown, engine::Vector2Int{21, 1}, "x"));

    // Compares the text as it stands: "7" finds building 301 and not 302, whose id is written
    // "07".
    EXPECT_EQ(service.GetHiddenBuildingByLockedSector("7").size(), 1u);
    // Searches by building type, so it finds 301 and 302 although their levels differ.
    EXPECT_EQ(service.GetHiddenBuildingById(1).size(), 2u);
    // Goes from type and level to the hidden record, and from the record's sector id to the listed
    // sector.
    EXPECT_EQ(service.GetLockedSectorByHiddenBuildingId(1, 1), sector);
    // "07" reads as sector 7.
    EXPECT_EQ(service.GetLockedSectorByHiddenBuildingId(1, 2), sector);
    // The look-ups above have raised the counter; it starts again for the one that follows.
    manager.cityLookups = 0;
    // No hidden building has type 5, so the search ends before it needs the city.
    EXPECT_EQ(service.GetLockedSectorByHiddenBuildingId(5, 1), nullptr);
    EXPECT_EQ(manager.cityLookups, 0);
    // A sector id that is no integer is logged; the look-up answers none.
    EXPECT_EQ(service.GetLockedSectorByHiddenBuildingId(2, 1), nullptr);
    EXPECT_EQ(CountLogged(log, "names no locked sector: \"x\""), 1);
}

// The reveal of a sector's hidden buildings: one already standing (built in the veil's locked look,
// or placed by the server's answer) is revealed as it is; one nothing stands for yet (its sector
// never showed the veil) is built first. Records of another business sector stay hidden, as do
// records naming no integer sector.
TEST_F(UnlockSectorServiceTest, RevealingBuildsOnlyWhatDoesNotStandYet) {
    const auto sector = Listed(7, kTown, 1);
    auto standing = std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}, "7");
    // Same map id as the listed record but a separate object, which lets the test tell the
    // building on the map from the hidden record.
    auto standingLive = std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}, "7");
    manager.live[301] = standingLive;
    // Not in the live table, so the service has to build it before revealing it.
    auto notBuilt = std::make_shared<Building>(1, 1, 302, kTown, engine::Vector2Int{21, 0}, "7");
    // Names locked sector 7 as well but belongs to the farm; the number alone must not be enough
    // for a match.
    auto otherSector = std::make_shared<Building>(1, 1, 303, kFarm, engine::Vector2Int{20, 1}, "7");
    auto badId = std::make_shared<Building>(1, 1, 304, kTown, engine::Vector2Int{21, 1}, "seven");
    for (const auto& record : {standing, notBuilt, otherSector, badId}) {
        service.AddToHiddenBuildingList(record);
    }
    int idChanges = 0;
    const signals::ScopedConnection listen =
        lockedAreaIdChange.AddListener([&idChanges](const std::shared_ptr<IMapObject>&) { ++idChanges; });

    service.UnlockHiddenBuilding({sector});

    EXPECT_EQ(constructor.constructed, std::vector<int>{302});
    EXPECT_EQ(standingLive->unlocks, 1);
    EXPECT_EQ(standingLive->LockedSectorId(), "");
    // Constructor put this object into the live table during the call, so it is the new building
    // and not the record.
    const auto built = std::dynamic_pointer_cast<Building>(manager.live.at(302));
    EXPECT_EQ(built->unlocks, 1);
    EXPECT_EQ(built->LockedSectorId(), "");
    // One change for each revealed building, 301 and 302.
    EXPECT_EQ(idChanges, 2);
    // The two records that stay keep the order in which they were added.
    EXPECT_EQ(service.HiddenBuildings(), (IUnlockSectorService::MapObjectList{otherSector, badId}));
    // A single road update for the sector, however many buildings were revealed.
    EXPECT_EQ(traffic.updates, std::vector<BusinessSectorsTypes>{kTown});
}

// The server's answer places a hidden building: the completion reveals it without building it again.
TEST_F(UnlockSectorServiceTest, AHiddenBuildingTheAnswerPlacedIsNotBuiltTwice) {
    const auto sector = Listed(7, kTown, 1);
    service.AddToHiddenBuildingList(
        std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}, "7"));
    // Nothing else makes a generated model live here, so the listener does it when the model is
    // announced. Without it the reveal would not find building 301 and would build it.
    const signals::ScopedConnection liveOnAdd = added.AddListener(
        [this](engine::Vector2Int, const std::shared_ptr<IMapObject>& model, const std::function<void()>&) {
            manager.live[model->MapID().Value()] = model;
        });
    service.UnlockFreeSector(sector);
    Answer({std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}, "7")});
    DrainAll();
    EXPECT_TRUE(constructor.constructed.empty());
    // The answer yields one model, and the next check shows that the hidden record led to a single
    // reveal of that same model.
    ASSERT_EQ(generator.made.size(), 1u);
    EXPECT_EQ(generator.made[0]->unlocks, 1);
    EXPECT_TRUE(service.HiddenBuildings().empty());
}

// A view entering the veil builds its sector's hidden buildings once, in the locked look; the
// records stay listed until the sector opens.
TEST_F(UnlockSectorServiceTest, TheVeilBuildsTheHiddenBuildingsOnce) {
    const auto sector = Listed(7, kTown, 1);
    service.AddToHiddenBuildingList(
        std::make_shared<Building>(1, 1, 301, kTown, engine::Vector2Int{20, 0}, "7"));
    // The view is given the signal the service listens to, so a change of its state reaches the
    // service without a direct call.
    LockedSectorView view(sector, &changedState);
    // The cover function decides the state; this one fixes it at the veil.
    view.SetCover([](const LockedSectorView&) { return LockedSectorState::Veil; });
    view.UpdateView();
    view.UpdateView();  // no change: no announcement
    EXPECT_EQ(constructor.constructed, std::vector<int>{301});
    // Building in the locked look does not use up the record, which is needed again when the
    // sector opens.
    EXPECT_EQ(service.HiddenBuildings().size(), 1u);
    EXPECT_EQ(manager.adornmentRefreshes, 1);

    // This view has no cover and ends up available, so its change of state must not start another
    // build.
    LockedSectorView open(Listed(8, kTown, 1, 30, 0), &changedState);
    open.UpdateView();
    EXPECT_EQ(open.CurrentState(), LockedSectorState::Available);
    EXPECT_EQ(constructor.constructed, std::vector<int>{301});
}

}  // namespace unlock_sector_service_tests
}  // namespace fd::test
