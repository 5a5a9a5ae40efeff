/*
 * Builds an MCityMap whose services and endpoints are doubles, so a test can see what the map
 * sends without a server. The fixture's constructor hooks the doubles into the map's fields, and
 * InitWith then loads objects and runs InitMap. Calls that reach the doubles are appended to plain
 * vectors together with their callbacks. Those callbacks do not run by themselves: a test plays
 * the server by calling them, which lets it check the state before and after an answer. Edit mode,
 * tutorial and building services are left for the tests to attach.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/IPlatformsService.h"
#include "city/map/MCityGrid.h"
#include "city/map/MCityMap.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/RoadPieces.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/ActionStep.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "server/ServerEndpointStubs.h"
#include "support/EditModeServiceStub.h"

#include <gtest/gtest.h>

// What the tests of the city map model share: buildings that count what the map calls on them,
// and the map's services and endpoints as doubles.
namespace fd::city_map_fixture {

using engine::Vector2Int;

// A building that counts what the map calls on it.
class CountingBuilding : public MapBuilding {
public:
    // The three lifecycle overrides count without calling MapBuilding, so the base class's own
    // work at these points does not happen for these objects.
    void Init() override { ++inits; }
    void OnPostInitObject() override { ++postInits; }
    void RemoveMapObject() override { ++removals; }
    // Getter and setter share the public field, so a test may set kind directly and the map reads
    // that value.
    MapObjectintTypes MapObjectType() const override { return kind; }
    void MapObjectType(MapObjectintTypes value) override { kind = value; }

    MapObjectintTypes kind = MapObjectintTypes::DwellingHouse;
    int inits = 0;
    int postInits = 0;
    int removals = 0;
};

class FakePlatform final : public CountingBuilding, public IPlatformMapObject {
public:
    std::vector<Vector2Int> Points() const override { return points; }
    bool ContainsPoint(Vector2Int) const override { return false; }
    // Offsets from the platform's MapPosition, not map cells: {1, 1} on a platform at (2, 2) means
    // cell (3, 3).
    std::vector<Vector2Int> points;
};

class FakeUnlockSectorService final : public IUnlockSectorService {
public:
    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) override {
        hidden.push_back(mapObject);
    }
    // Kept in call order; the shared pointers keep the objects alive as long as this fake.
    std::vector<std::shared_ptr<IMapObject>> hidden;
};

class FakeEditMode final : public fd::testing::EditModeServiceStub {
public:
    bool IsEditModeEnable() const override { return enabled; }
    // Records the call before running the hook, and runs the hook inside the map's own call, so
    // onMove sees the building exactly as the map left it at that moment. The completion is stored
    // and waits for the test to run it.
    void MoveBuilding(const std::shared_ptr<IMapObject>& mapObject,
                      std::function<void()> completion) override {
        moved.push_back(mapObject);
        completions.push_back(std::move(completion));
        if (onMove) {
            onMove(*mapObject);
        }
    }
    // On by default, so pointing the map's fEditModeService at this fake is enough to put it in
    // edit mode.
    bool enabled = true;
    std::function<void(const IMapObject&)> onMove;
    std::vector<std::shared_ptr<IMapObject>> moved;
    std::vector<std::function<void()>> completions;
};

class MapFakePlatforms final : public IPlatformsService {
public:
    // Presence of the key decides, not the stored bool: setting an entry to false would still
    // count as on a platform, and only erasing it takes the building off.
    bool IsPartOfPlatform(int mapId) const override { return onPlatform.count(mapId) != 0; }
    void SetIsPartOfPlatform(int mapId, const std::shared_ptr<IMapObject>&) override {
        onPlatform[mapId] = true;
    }
    void SetIsPartOfPlatform(const std::shared_ptr<IMapObject>& building,
                             const std::shared_ptr<IMapObject>&) override {
        onPlatform[building->MapID().Value()] = true;
    }
    void ReleaseFromPlatform(int mapId) override { onPlatform.erase(mapId); }
    std::map<int, bool> onPlatform;
};

// The moves the map sends, with every field.
class RecordingMoves final : public test::BuildingEndpointsStub<IBuildingEndpoints> {
public:
    struct Move {
        int mapId = 0;
        Vector2Int from;
        Vector2Int to;
        MapObjectintTypes type{};
        int level = 0;
        int sector = 0;
        // Either callback may arrive empty, and calling an empty std::function throws, so tests
        // check them before use.
        MoveCallback onSuccess;
        std::function<void()> notSuccess;
    };
    std::vector<Move> moves;
    struct TutorialMove {
        // A function rather than a number: the id is worked out when the test calls it, not when
        // the move is recorded.
        MapIdFunction mapId;
        Vector2F position;
        MoveCallback onSuccess;
    };
    std::vector<TutorialMove> tutorialMoves;

    void MoveMapObject(int mapId, Vector2Int oldPosition, Vector2Int newPosition, MapObjectintTypes type,
                       int level, Id<IBusinessSector> sector, MoveCallback onSuccess,
                       std::function<void()> notSuccess) override {
        // Filled by position, so this list must follow the field order of Move; mapId, level and
        // sector are all ints and the compiler would not notice a swap between them.
        moves.push_back({mapId, oldPosition, newPosition, type, level, sector.Value(), std::move(onSuccess),
                         std::move(notSuccess)});
    }
    void MoveTutorialMapObject(MapIdFunction mapId, Vector2F newPosition, MoveCallback onSuccess) override {
        tutorialMoves.push_back({std::move(mapId), newPosition, std::move(onSuccess)});
    }
};

// The road deletions and decoration removals the map sends.
class RecordingCityMapEndpoints final : public test::CityMapEndpointsStub<> {
public:
    // The callback is dropped, so a load started through this double never gets an answer.
    void LoadGlobalCityMap(Id<IUserCity>, Id<IPlayerProfile>, int,
                           std::function<void(std::shared_ptr<IGlobalCityMap>)>) override {}
    void DeleteRoad(const std::vector<Vector2F>& positions, int sectorId,
                    std::function<void(DeleteRoadResponse)> onSuccess) override {
        // The positions are copied because the reference need not outlive the call, while a test
        // reads the record later.
        roadDeletions.push_back({positions, sectorId, std::move(onSuccess)});
    }
    void RemoveAdornments(int, int, const std::vector<Vector2F>&,
                          std::function<void(std::map<int, int>)> callback) override {
        // Keeps just the callback; the ids and positions of the request are not recorded.
        adornmentRemovals.push_back(std::move(callback));
    }

    struct RoadDeletion {
        std::vector<Vector2F> positions;
        int sectorId = 0;
        std::function<void(DeleteRoadResponse)> onSuccess;
    };
    std::vector<RoadDeletion> roadDeletions;
    std::vector<std::function<void(std::map<int, int>)>> adornmentRemovals;
};

// Fills in the object without touching a map: it takes up cells only once a map has been given it.
// The defaults make a one-cell building, and tests pass a negative mapId for an object with a
// temporary id.
inline std::shared_ptr<CountingBuilding> Building(int mapId, Vector2F position, Vector2F size = {1, 1},
                                                  int typeId = 7, int level = 1) {
    auto building = std::make_shared<CountingBuilding>();
    building->MapID(Id_IMapObject(mapId));
    building->MapPosition(position);
    building->Dimensions(size);
    building->ObjectTypeID(Id_IMapObjectType(typeId));
    building->Level(level);
    return building;
}

inline std::shared_ptr<CityLockedSector> Locked(int x, int y, int width, int height) {
    auto sector = std::make_shared<LockedSector>();
    sector->X = x;
    sector->Y = y;
    sector->Width = width;
    sector->Height = height;
    // Runs after the rectangle is set, so that Init works on the final position and size.
    sector->Init();
    auto entry = std::make_shared<CityLockedSector>();
    entry->LockedSector = sector;
    return entry;
}

class CityMapTest : public ::testing::Test {
protected:
    // The channel setting is static and outlives the fixture, so TearDown switches it off again to
    // keep it from leaking into other tests.
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Members are constructed before this body runs, so the addresses handed to the map already
    // belong to live objects even though they are declared further down.
    CityMapTest() {
        map->jCityGrid = grid;
        map->fUnlockSectorService = &unlock;
        map->fBuildingEndpoints = &endpoints;
        map->fCityMapEndpoints = &cityEndpoints;
        map->fPlatformsService = &platforms;
        map->fMapObjectAddedSignal = &added;
        // A default sector; a test that checks the sector of a request sets another one before
        // InitWith.
        map->BusinessSector(BusinessSectorsTypes::Town);
        // The listener captures this, which holds because the signal is a member of the same
        // fixture and ends with it.
        added
            .AddListener([this](Vector2Int cell, std::shared_ptr<IMapObject> object, std::function<void()>) {
                addedCells.push_back({cell, object});
            })
            .Forget();
    }

    // A map of that size whose objects have been put on the grid.
    void InitWith(MapSize size, ICityMap::MapObjects objects) {
        // Size and objects have to be in place before InitMap, which works from them. The flag is
        // a local captured by reference, so the completion must run before InitMap returns, and
        // the assertion demands that. A failed ASSERT here leaves this helper only; the calling
        // test carries on.
        map->SetMapSize(size);
        map->SetMapObjects(std::move(objects));
        bool called = false;
        map->InitMap([&called] { called = true; });
        ASSERT_TRUE(called);
    }

    std::shared_ptr<MCityGrid> grid = std::make_shared<MCityGrid>();
    std::shared_ptr<MCityMap> map = std::make_shared<MCityMap>();
    FakeUnlockSectorService unlock;
    RecordingMoves endpoints;
    RecordingCityMapEndpoints cityEndpoints;
    MapFakePlatforms platforms;
    MapObjectAddedSignal added;
    std::vector<std::pair<Vector2Int, std::shared_ptr<IMapObject>>> addedCells;
};

}  // namespace fd::city_map_fixture
