/*
 * Two do-nothing bases let a test implement the wide map and placement interfaces by overriding
 * only what it reads. The map keeps a little real state in public fields, which its accessors read
 * and write, while its searches and edits ignore that state. Completion callbacks in both classes
 * run before the call returns, so code that waits for them goes on without any frames being run.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"

namespace fd::test {

// A sector map whose every member does nothing and answers its default (no objects, no grid
// cells, every cell free): derive and override what a test reads. CityGrid has no default and
// must be overridden by a test that reaches it.
class StubCityMap : public ICityMap {
public:
    // Hands out the field itself, so changes made through this reference are seen by later readers
    // of the map.
    MapObjects& GetMapObjects() override { return objects; }
    const MapObjects& GetMapObjects() const override { return objects; }
    void SetMapObjects(MapObjects value) override { objects = std::move(value); }
    fd::MapSize GetMapSize() const override { return size; }
    void SetMapSize(fd::MapSize value) override { size = value; }
    Id<IUserCity> UserCityId() const override { return {}; }
    // The id is dropped, and the getter keeps answering a default one; a test that compares city
    // ids overrides the getter.
    void UserCityId(Id<IUserCity>) override {}
    BusinessSectorsTypes BusinessSector() const override { return sector; }
    void BusinessSector(BusinessSectorsTypes value) override { sector = value; }
    const std::shared_ptr<CitySubLockedMap>& SubLockedMap() const override { return subLockedMap; }
    void SubLockedMap(std::shared_ptr<CitySubLockedMap> value) override { subLockedMap = std::move(value); }
    // A reference return has no null to stand for a missing grid, so the call throws instead.
    ICityGrid& CityGrid() override { throw std::logic_error("StubCityMap has no grid"); }
    const ICityGrid& CityGrid() const override { throw std::logic_error("StubCityMap has no grid"); }
    Vector2F GetAverageBuildingsPosition() override { return {}; }
    Vector2F GetFirstRoadPosition() override { return {}; }
    // This and the lookups below do not search `objects`: an object placed there is listed by
    // GetMapObjects but is not found by type, id or position until the test overrides the lookup
    // it needs.
    std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes) const override { return nullptr; }
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType) const override { return nullptr; }
    const MapObjects* FindAllMapObjects(MapObjectintTypes) const override { return nullptr; }
    const MapObjects* FindAllMapObjects(Id_IMapObjectType) const override { return nullptr; }
    int GetMapInstancesCountById(Id_IMapObjectType) const override { return 0; }
    std::shared_ptr<IMapObject> GetMapObject(Vector2F) const override { return nullptr; }
    std::shared_ptr<IMapObject> GetMapObject(Id_IMapObject) const override { return nullptr; }
    std::shared_ptr<IMapObject> GetMapObjectById(Id_IMapObject) const override { return nullptr; }
    // Reports completion at once, within the call. An empty callback is skipped, since calling an
    // empty std::function throws std::bad_function_call.
    void InitMap(std::function<void()> callback) override {
        if (callback) {
            callback();
        }
    }
    // Completes at once as InitMap does, leaving `objects` as it was. Code that chains the next
    // restore from this callback therefore nests one call inside another.
    void RestoreMap(std::function<void()> callback) override {
        if (callback) {
            callback();
        }
    }
    void MoveMapObject(engine::Vector2Int, engine::Vector2Int, const std::shared_ptr<IMapObject>&,
                       bool) override {}
    void RemoveMapObjectFromGrid(engine::Vector2Int, const std::shared_ptr<IMapObject>&) override {}
    void AddMapObjectToGrid(engine::Vector2Int, const std::shared_ptr<IMapObject>&) override {}
    // The object is not added to `objects`; a test that checks additions records them in an
    // override.
    void AddObject(const std::shared_ptr<IMapObject>&, engine::Vector2Int) override {}
    void MountObject(const std::shared_ptr<IMapObject>&, engine::Vector2Int) override {}
    // Neither the object nor the cell is used; only the completion is passed on.
    void RestoreObject(const std::shared_ptr<IMapObject>&, engine::Vector2Int,
                       std::function<void()> callback) override {
        if (callback) {
            callback();
        }
    }
    void MountRoads(const MapObjects&, const std::vector<int>&) override {}
    void UpgradeMapObjectView(Id_IMapObject, bool) override {}
    int GetMapObjectsCountByType(MapObjectintTypes) const override { return 0; }
    void ChangeBuildingId(int, int) override {}
    void RemoveMapObjectById(Id_IMapObject) override {}
    void RemoveMapObjectOnCell(Vector2F) override {}
    void RemoveMapObject(const std::shared_ptr<IMapObject>&) override {}
    // Completion is reported although nothing is deleted, so a caller's follow-up step runs while
    // `objects` still holds the road.
    void DeleteRoad(const std::vector<Vector2F>&, int, std::function<void()> complete) override {
        if (complete) {
            complete();
        }
    }
    void DeleteAdornment(int, int, const std::vector<Vector2F>&, std::function<void()> callback) override {
        if (callback) {
            callback();
        }
    }
    // Leaves `objects` filled; a test that expects an empty map after clearing overrides this.
    void ClearMap() override {}
    void ClearMapView() override {}
    void CacheMapObject(const std::shared_ptr<IMapObject>&) override {}
    void RemoveFromCache(const std::shared_ptr<IMapObject>&) override {}
    // Follows the size the test sets: 4 by 5 gives 20 cells.
    int GetTotalCellsCount() const override { return size.Width * size.Height; }
    // Stays 0 however many entries `objects` has, in line with every cell being free.
    int GetOccupiedCellsCount() const override { return 0; }
    // Depends on the size alone: true for a 4 by 5 map, false once either side is 0.
    bool HasEmptyCell() const override { return GetTotalCellsCount() > 0; }
    bool HasEmptyCell2() const override { return GetTotalCellsCount() > 0; }
    // The list is empty even when HasEmptyCell answers true, so a test whose code walks the free
    // cells overrides this.
    std::vector<engine::Vector2Int> GetEmptyCells() const override { return {}; }
    bool HasEmptyCellsForBuilding(const IMapObject&, int) const override { return true; }
    bool IsEmptyCell(engine::Vector2Int) const override { return true; }
    // Each cell is accepted as it is, with no clamping to the map size.
    engine::Vector2Int CheckAndReplacePosition(engine::Vector2Int cell) const override { return cell; }

    // The fields are public so that a test can fill them directly, without going through the
    // setters.
    MapObjects objects;
    fd::MapSize size;
    BusinessSectorsTypes sector = BusinessSectorsTypes::Town;
    // Starts as an empty object and not null, so code can read its locked sectors before a test
    // sets any.
    std::shared_ptr<CitySubLockedMap> subLockedMap = std::make_shared<CitySubLockedMap>();
};

// A placement service that finds nothing and reserves nothing; derive and override what a test
// needs. Asynchronous searches answer none at once.
class StubMapObjectPlacementService : public IMapObjectPlacementService {
public:
    SearchData GetSearchData(const IMapObject&) override { return {}; }
    // Carries over only the sector and the size; the rest of the search keeps its defaults. Farm
    // with a 2 by 3 size gives a search for a 2 by 3 building in Farm.
    SearchData GetSearchData(BusinessSectorsTypes sector, engine::Vector2Int size) override {
        SearchData search;
        search.BusinessSector = sector;
        search.BuildingDimension = size;
        return search;
    }
    std::shared_ptr<IPlacementGrid> CreateGrid(BusinessSectorsTypes) override { return nullptr; }
    // The callback is invoked unconditionally, so the caller has to pass a callable one. The
    // cancellation token is not looked at: a cancelled search still gets its empty answer.
    void GetFirstNotBlockedPositionAsync(engine::Vector2Int, const SearchData&, tasks::CancellationToken,
                                         CellCallback callback) override {
        callback(std::nullopt);
    }
    void GetFirstConstructablePositionAsync(engine::Vector2Int, const SearchData&, tasks::CancellationToken,
                                            CellCallback callback) override {
        callback(std::nullopt);
    }
    void GetConstructableCameraPositionAsync(engine::Vector2Int, const SearchData&, tasks::CancellationToken,
                                             CellCallback callback) override {
        callback(std::nullopt);
    }
    // Answers false, which agrees with the position searches that find nothing.
    void HasConstructionPositionAsync(const IMapObject*, std::optional<BusinessSectorsTypes>,
                                      std::optional<engine::Vector2Int>, std::optional<engine::Vector2Int>,
                                      tasks::CancellationToken, BoolCallback callback) override {
        callback(false);
    }
    // The blocking searches give the same empty answer as their asynchronous forms but do not call
    // them, so a test that overrides one form and uses both has to override the other too.
    std::optional<engine::Vector2Int> GetFirstNotBlockedPosition(engine::Vector2Int, const SearchData&,
                                                                 tasks::CancellationToken) override {
        return std::nullopt;
    }
    std::optional<engine::Vector2Int> GetFirstConstructablePosition(engine::Vector2Int, const SearchData&,
                                                                    tasks::CancellationToken) override {
        return std::nullopt;
    }
    std::optional<engine::Vector2Int> GetConstructableCameraPosition(engine::Vector2Int, const SearchData&,
                                                                     tasks::CancellationToken) override {
        return std::nullopt;
    }
    bool HasConstructionPosition(const IMapObject*, std::optional<BusinessSectorsTypes>,
                                 std::optional<engine::Vector2Int>, std::optional<engine::Vector2Int>,
                                 tasks::CancellationToken) override {
        return false;
    }
    void LockLocation(engine::Vector2Int, engine::Vector2Int, BusinessSectorsTypes) override {}
    void UnlockLocation(engine::Vector2Int, engine::Vector2Int, BusinessSectorsTypes) override {}
    // A double that records the anonymous reservations sees those for an object as well.
    void LockLocationFor(Id_IMapObject, engine::Vector2Int position, engine::Vector2Int size,
                         BusinessSectorsTypes sector) override {
        // The object's id is dropped on the way. A double that has to know which object holds a
        // place overrides this method instead of LockLocation.
        LockLocation(position, size, sector);
    }
    void UnlockLocationFor(Id_IMapObject, engine::Vector2Int position, engine::Vector2Int size,
                           BusinessSectorsTypes sector) override {
        // Forwards like LockLocationFor, so an override of the plain pair sees locks and unlocks
        // in matching form.
        UnlockLocation(position, size, sector);
    }
    bool IsMovable(engine::Vector2Int, const SearchData&) override { return false; }
    bool IsConstructable(engine::Vector2Int, bool, const SearchData&) override { return false; }
    bool IsNotBlocked(engine::Vector2Int, const SearchData&) override { return false; }
    // The one check that answers true: no place is locked, yet IsConstructable and IsNotBlocked
    // still refuse it. A test that wants a usable cell overrides those two.
    bool IsNotLocked(engine::Vector2Int, engine::Vector2Int, BusinessSectorsTypes) const override {
        return true;
    }
    std::optional<engine::Vector2Int> GetNearestEmptyCellToPoint(
        const engine::Transform&, BusinessSectorsTypes, const std::vector<engine::Vector2Int>&) override {
        return std::nullopt;
    }
    // Null here as from CreateGrid, so code that needs a grid gets one only from an override.
    const IPlacementGrid* GetGrid(BusinessSectorsTypes) const override { return nullptr; }
};

}  // namespace fd::test
