#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class ICityGrid;
class IMapObject;
class IUserCity;
class MMapObject;
struct CitySubLockedMap;

// A sector's size in cells: "width", "height".
struct MapSize {
    int Width = 0;   // "width"
    int Height = 0;  // "height"
};

// The model of one business sector's map: its map objects with three lookups (by map id, by kind,
// by type id), its own cell grid and the locked sectors that cover parts of it. Read from the
// server's map record ("map_buildings", "map_size"), then injected; every request for an ICityMap
// makes a new one with a grid of its own.
//
// Main thread only, except the by-id lookup (GetMapObject(Id_IMapObject), GetMapObjectById),
// which worker tasks may read while the main thread changes the map.
class ICityMap {
public:
    using MapObjects = std::vector<std::shared_ptr<IMapObject>>;

    ICityMap() = default;
    ICityMap(const ICityMap&) = delete;
    ICityMap& operator=(const ICityMap&) = delete;
    virtual ~ICityMap() = default;

    // The sector's objects in the order of initialisation ("map_buildings").
    virtual MapObjects& GetMapObjects() = 0;
    virtual const MapObjects& GetMapObjects() const = 0;
    virtual void SetMapObjects(MapObjects value) = 0;
    virtual fd::MapSize GetMapSize() const = 0;
    virtual void SetMapSize(fd::MapSize value) = 0;
    virtual Id<IUserCity> UserCityId() const = 0;
    virtual void UserCityId(Id<IUserCity> value) = 0;
    virtual BusinessSectorsTypes BusinessSector() const = 0;
    virtual void BusinessSector(BusinessSectorsTypes value) = 0;
    // The locked sectors of this map; never null.
    virtual const std::shared_ptr<CitySubLockedMap>& SubLockedMap() const = 0;
    virtual void SubLockedMap(std::shared_ptr<CitySubLockedMap> value) = 0;
    // The map's grid; never null once injected.
    virtual ICityGrid& CityGrid() = 0;
    virtual const ICityGrid& CityGrid() const = 0;

    // Points for the camera: the mean camera position of the objects with a view that are not
    // roads ((0, 0) without any), and the first road's ((the mean without roads).
    virtual Vector2F GetAverageBuildingsPosition() = 0;
    virtual Vector2F GetFirstRoadPosition() = 0;

    // The first object of the lookup's list, or none.
    virtual std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes kind) const = 0;
    virtual std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType typeId) const = 0;
    // The lookup's own list (live, not a copy), or null.
    virtual const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const = 0;
    virtual const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const = 0;
    // The sum over the objects of that type of 2^(level - 1), a level below 1 counting 1.
    virtual int GetMapInstancesCountById(Id_IMapObjectType typeId) const = 0;

    // The object on that grid cell; none outside the grid.
    virtual std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const = 0;
    // The object under that map id, or none (thread-safe).
    virtual std::shared_ptr<IMapObject> GetMapObject(Id_IMapObject mapId) const = 0;
    virtual std::shared_ptr<IMapObject> GetMapObjectById(Id_IMapObject mapId) const = 0;
    template <typename T>
    std::shared_ptr<T> GetMapObjectById(int buildingMapId) const {
        return std::dynamic_pointer_cast<T>(GetMapObjectById(Id_IMapObject(buildingMapId)));
    }

    // The first initialisation builds the grid and puts the objects on it, then calls back; later
    // calls only call back. Restoration puts every object back and calls back once their views
    // have moved.
    virtual void InitMap(std::function<void()> onInitCallback) = 0;
    virtual void RestoreMap(std::function<void()> onInitCallback) = 0;

    // Moves the object; without ignoreServer the server confirms (a refusal moves it back).
    virtual void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                               const std::shared_ptr<IMapObject>& mapObject, bool ignoreServer) = 0;

    virtual void RemoveMapObjectFromGrid(engine::Vector2Int currentPosition,
                                         const std::shared_ptr<IMapObject>& mapObject) = 0;
    virtual void AddMapObjectToGrid(engine::Vector2Int currentPosition,
                                    const std::shared_ptr<IMapObject>& mapObject) = 0;
    virtual void AddObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell) = 0;
    // A building taken from the shop storage: paid, placed, initialised, its construction started.
    virtual void MountObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell) = 0;
    virtual void RestoreObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell,
                               std::function<void()> callback) = 0;
    virtual void MountRoads(const MapObjects& roads, const std::vector<int>& oldMapIds) = 0;
    // Tells the sector map's view of that object to show its upgrade.
    virtual void UpgradeMapObjectView(Id_IMapObject mapId, bool firstUpgrade) = 0;

    // The length of the kind's list, 0 when there is none.
    virtual int GetMapObjectsCountByType(MapObjectintTypes kind) const = 0;
    // Re-keys the object under oldId to newId.
    virtual void ChangeBuildingId(int oldId, int newId) = 0;

    virtual void RemoveMapObjectById(Id_IMapObject mapId) = 0;
    virtual void RemoveMapObjectOnCell(Vector2F position) = 0;
    virtual void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) = 0;

    // Deletes the roads on those cells on the server; `complete` runs when it answered (at once
    // while the edit mode is on, which refuses the deletion).
    virtual void DeleteRoad(const std::vector<Vector2F>& positions, int sectorId,
                            std::function<void()> complete) = 0;
    virtual void DeleteAdornment(int sectorId, int type, const std::vector<Vector2F>& positions,
                                 std::function<void()> callback) = 0;

    virtual void ClearMap() = 0;
    virtual void ClearMapView() = 0;
    virtual void CacheMapObject(const std::shared_ptr<IMapObject>& mapObject) = 0;
    virtual void RemoveFromCache(const std::shared_ptr<IMapObject>& mapObject) = 0;

    // Cell counts and free cells (locked sectors count as taken, tiles do not).
    virtual int GetTotalCellsCount() const = 0;
    virtual int GetOccupiedCellsCount() const = 0;
    virtual bool HasEmptyCell() const = 0;
    virtual bool HasEmptyCell2() const = 0;
    // Every free cell, X ascending outside, Y ascending inside.
    virtual std::vector<engine::Vector2Int> GetEmptyCells() const = 0;
    // Whether a non-square building can turn into `direction` where it stands.
    virtual bool HasEmptyCellsForBuilding(const IMapObject& mapObject, int direction) const = 0;
    // Whether the cell is free (buildings on platforms aside; a platform takes only its points). A
    // cell of the grid with nothing on it is free unless a locked sector covers it; placement
    // snapshots rely on that and ask only about the cells something stands on.
    virtual bool IsEmptyCell(engine::Vector2Int cell) const = 0;
    // The cell, or the first free cell when an object that is not a tile stands exactly there
    // ((-1, -1) when there is none).
    virtual engine::Vector2Int CheckAndReplacePosition(engine::Vector2Int cell) const = 0;
};

}  // namespace fd
