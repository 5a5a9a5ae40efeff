/*
 * The building service writes to the town grid held by the placement service, so a building
 * constructed through one is an obstacle to the next search through the other. A search reserves
 * nothing itself: its cell stays free until something is constructed there or the caller marks it
 * in the local grid passed with the search. Searches and construction call their callbacks before
 * they return, so tests need no waiting or pumping. Lookups read public containers that the test
 * fills, and a missing entry gives a plain default instead of an error.
 */
#pragma once

// Fakes of the map services the building award uses, free of the test framework: one town grid
// shared by the placement service and the building service, a catalogue of building prototypes
// that can be copied, a game manager with one map per sector, temporary ids and a bubble service
// that records what it sends.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "city/map/IBaseConstructor.h"
#include "citylife/IBubbleService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"

namespace fd::test {

// A building with the placement state the award sets; copies keep it.
class FakeBuilding final : public StubMapBuilding {
public:
    FakeBuilding(int typeId, int level, engine::Vector2Int size) : m_id{typeId, level, 0}, m_size(size) {}

    using StubMapBuilding::Dimensions;
    using StubMapBuilding::ObjectTypeID;

    MapObjectId Id() override { return m_id; }
    Id_IMapObjectType ObjectTypeID() const override { return m_id.Id; }
    fd::Id<IBusinessSector> SectorId() const override { return m_sector; }
    void SectorId(fd::Id<IBusinessSector> value) override { m_sector = value; }
    // The sector as the city's sector type.
    BusinessSectorsTypes Sector() const { return static_cast<BusinessSectorsTypes>(m_sector.Value()); }
    int InstanceIndex() const override { return m_instanceIndex; }
    void InstanceIndex(int value) override { m_instanceIndex = value; }
    int Level() const override { return m_id.Level; }
    // Level is part of the id, so Id() reports the new level as well.
    void Level(int value) override { m_id.Level = value; }
    Id_IMapObject MapID() const override { return m_mapId; }
    void MapID(Id_IMapObject value) override { m_mapId = value; }
    // Type, level and size go through the constructor and the rest is assigned here, so a new
    // field must be added here too. The copy keeps the source's map id until someone sets another,
    // and its placingRewards starts again at 0.
    std::shared_ptr<IMapObject> Clone() override {
        auto copy = std::make_shared<FakeBuilding>(m_id.Id, m_id.Level, m_size);
        copy->m_sector = m_sector;
        copy->m_instanceIndex = m_instanceIndex;
        copy->m_mapId = m_mapId;
        copy->m_finished = m_finished;
        return copy;
    }
    Vector2F Dimensions() const override {
        return {static_cast<float>(m_size.x), static_cast<float>(m_size.y)};
    }
    bool IsConstructFinished() const override { return m_finished; }
    void IsConstructFinished(bool value) override { m_finished = value; }
    void AddRewardAfterCreatedBuilding(ExperienceType) override { ++placingRewards; }

    int placingRewards = 0;

private:
    MapObjectId m_id;
    engine::Vector2Int m_size;
    fd::Id<IBusinessSector> m_sector;
    int m_instanceIndex = 0;
    Id_IMapObject m_mapId;
    bool m_finished = false;
};

using FakeBuildingCatalogue = StubMapObjectsData;

// Cells of a width x height grid, taken or free.
class FakeGrid final : public IPlacementGrid {
public:
    // Holds only the taken cells. Any cell not in the set counts as free, even one with negative
    // coordinates, as the grid knows no bounds.
    std::set<std::pair<int, int>> blocked;

    // Covers cell up to, but not including, cell + size: cell {2, 3} with size {2, 1} touches (2,
    // 3) and (3, 3). Cells are not counted per building, so clearing one area also frees cells
    // that an overlapping area had taken.
    void SetBlocked(engine::Vector2Int cell, engine::Vector2Int size, bool value) override {
        for (int x = cell.x; x < cell.x + size.x; ++x) {
            for (int y = cell.y; y < cell.y + size.y; ++y) {
                if (value) {
                    blocked.insert({x, y});
                } else {
                    blocked.erase({x, y});
                }
            }
        }
    }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    bool IsBlocked(engine::Vector2Int cell) const override { return blocked.count({cell.x, cell.y}) != 0; }
    bool IsBlocked(engine::Vector2Int cell, engine::Vector2Int size) const override {
        return !IsFree(cell, size);
    }
    // An area with a zero side has no cells and so counts as free.
    bool IsFree(engine::Vector2Int cell, engine::Vector2Int size) const {
        for (int x = cell.x; x < cell.x + size.x; ++x) {
            for (int y = cell.y; y < cell.y + size.y; ++y) {
                if (blocked.count({x, y}) != 0) {
                    return false;
                }
            }
        }
        return true;
    }
};

class FakeCityMap final : public StubCityMap {};

// Searches the town map (`town`: what is built) and the search's local grid, outward from the
// start by rings, and answers at once. `width` x `height` cells.
class FakePlacementService final : public StubMapObjectPlacementService {
public:
    using StubMapObjectPlacementService::GetSearchData;
    FakeGrid town;
    // The limits of the town, applied by Search and not by the grid. They are read at each search,
    // so a test may change them in between.
    int width = 8, height = 8;
    engine::Vector2Int cameraCell{0, 0};
    // The start of each search in call order, including searches that found nothing and those made
    // by the building service.
    std::vector<engine::Vector2Int> searchedFrom;

    std::shared_ptr<IPlacementGrid> CreateGrid(BusinessSectorsTypes) override {
        return std::make_shared<FakeGrid>();
    }
    SearchData GetSearchData(BusinessSectorsTypes sector, engine::Vector2Int size) override {
        SearchData search;
        search.BusinessSector = sector;
        search.BuildingDimension = size;
        return search;
    }
    void GetFirstConstructablePositionAsync(engine::Vector2Int start, const SearchData& search,
                                            tasks::CancellationToken, CellCallback callback) override {
        searchedFrom.push_back(start);
        callback(Search(start, search));
    }
    // The start passed in is ignored; cameraCell stands for where the camera looks.
    void GetConstructableCameraPositionAsync(engine::Vector2Int, const SearchData& search,
                                             tasks::CancellationToken, CellCallback callback) override {
        searchedFrom.push_back(cameraCell);
        callback(Search(cameraCell, search));
    }

private:
    // With an 8 x 8 town, start {0, 0}, size {2, 2} and a 2 x 2 building at {0, 0}, rings 0 and 1
    // overlap it or leave the town, and ring 2 gives {0, 2}. Within a ring the lowest x wins, then
    // the lowest y, so results are repeatable. The sector in the search data plays no part.
    std::optional<engine::Vector2Int> Search(engine::Vector2Int start, const SearchData& search) const {
        // Null when there is no local grid or it is of another class; then the town alone decides.
        const auto* local = dynamic_cast<const FakeGrid*>(search.LocalGrid.get());
        // From a start inside the town the farthest cell is less than max(width, height) rings
        // away, so this bound reaches all of them.
        for (int ring = 0; ring < width + height; ++ring) {
            for (int x = start.x - ring; x <= start.x + ring; ++x) {
                for (int y = start.y - ring; y <= start.y + ring; ++y) {
                    // Cells inside the square were already tried in smaller rings.
                    if (std::max(std::abs(x - start.x), std::abs(y - start.y)) != ring) {
                        continue;
                    }
                    const engine::Vector2Int cell{x, y};
                    // The whole footprint must fit: a building 2 wide in a town 8 wide can start
                    // at x = 6 at most.
                    if (x < 0 || y < 0 || x + search.BuildingDimension.x > width ||
                        y + search.BuildingDimension.y > height) {
                        continue;
                    }
                    if (town.IsFree(cell, search.BuildingDimension) &&
                        (local == nullptr || local->IsFree(cell, search.BuildingDimension))) {
                        return cell;
                    }
                }
            }
        }
        return std::nullopt;
    }
};

// Builds on the placement service's town grid: at the cell given (even a taken one, as a map would
// that is told where), else at the camera search's cell.
class FakeMapBuildingService final : public IBuildingService {
public:
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    // Keeps a reference, so the placement service must outlive this one.
    explicit FakeMapBuildingService(FakePlacementService& placement) : m_placement(placement) {}

    std::map<int, int> swaps;
    struct Built {
        std::shared_ptr<IMapObject> object;
        engine::Vector2Int cell;
    };
    std::vector<Built> built;

    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int buildingId) const override {
        const auto found = swaps.find(buildingId);
        return found != swaps.end() ? found->second : -1;
    }
    // The callback is dropped uncalled here and in SyncBuilding.
    void FinalizeMapObjectConstruction(IMapBuilding&, SyncCallback) override {}
    void SyncBuilding(IMapBuilding&, SyncCallback) override {}
    int GetBuildingConstructionTime(Id_IMapObject) override { return 0; }
    // The map argument is unused; the town grid and the built list are the whole result.
    void ConstructMapObjectLocal(ICityMap&, std::shared_ptr<IMapObject> mapObject,
                                 std::optional<engine::Vector2Int> cell,
                                 ConstructedCallback callback) override {
        const engine::Vector2Int size{mapObject->Dimensions().intX(), mapObject->Dimensions().intY()};
        std::optional<engine::Vector2Int> at = cell;
        if (!at) {
            SearchData search;
            search.BuildingDimension = size;
            // Capturing a local by reference works because the search calls back before it
            // returns. The {0, 0} has no effect, since this search starts at cameraCell.
            m_placement.GetConstructableCameraPositionAsync(
                {0, 0}, search, {}, [&at](std::optional<engine::Vector2Int> found) { at = found; });
        }
        // No room: the caller gets null, and neither the grid nor the built list changes.
        if (!at) {
            callback(nullptr);
            return;
        }
        // The cells are taken before the callback runs, so a callback that searches or builds
        // again already sees them as occupied. The object is moved only in the last step, after
        // the list has its own copy.
        m_placement.town.SetBlocked(*at, size, true);
        built.push_back({mapObject, *at});
        callback(std::move(mapObject));
    }

private:
    FakePlacementService& m_placement;
};

class FakeAwardGameManager final : public fd::testing::GameManagerStub {
public:
    std::map<BusinessSectorsTypes, std::shared_ptr<FakeCityMap>> maps;
    // Set by the test, apart from mapObjects: adding an object there does not change these counts.
    std::map<int, int> countsInCity;
    // The objects of every map, in map order.
    std::vector<std::shared_ptr<IMapObject>> mapObjects;

    std::vector<std::shared_ptr<IMapObject>> FindAllMapObjectsOnMapByType(
        MapObjectintTypes kind) const override {
        std::vector<std::shared_ptr<IMapObject>> found;
        for (const auto& object : mapObjects) {
            if (object->MapObjectType() == kind) {
                found.push_back(object);
            }
        }
        return found;
    }
    int GetMapObjectsCountInCity(int typeId) const override {
        const auto found = countsInCity.find(typeId);
        return found != countsInCity.end() ? found->second : 0;
    }
    // The pointer is borrowed from the maps entry, which keeps ownership.
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        const auto found = maps.find(sector);
        return found != maps.end() ? found->second.get() : nullptr;
    }
};

class FakeBaseConstructor final : public IBaseConstructor {
public:
    // Counts down, so the ids are -1, -2, -3 and so on, and stay apart from ids of zero or above.
    int next = -1;
    fd::Id<IMapObject> GetTempMapId() override { return next--; }
};

class FakeBubbleService final : public IBubbleService {
public:
    struct Sent {
        std::vector<BubbleBuildingData> buildings;
        Vector3F position;
        bool visible = true;
    };
    std::vector<Sent> sent;
    Vector3F position{1, 2, 3};

    Vector3F GetNextRandomBubblePosition(bool) override { return position; }
    // Stores a copy of the list, so later changes by the caller do not alter the record. The
    // function passed last is not called.
    void CreateOrUpdateBubble(const std::vector<BubbleBuildingData>& buildings, Vector3F at, bool visible,
                              std::function<void()>) override {
        sent.push_back({buildings, at, visible});
    }
};

}  // namespace fd::test
