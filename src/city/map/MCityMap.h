#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

#include "contracts/city/map/ICityMap.h"
#include "data/serialization/IJsonReadable.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace engine {
class IFrameHooks;
}

class BuildingConstructionStartedSignal;
class CurrentTutorialStepFinishSignal;
class FinishCityMapInitSignal;
class CityMapServices;
class IBuildingEndpoints;
class IBuildingService;
class IBuildingShopService;
class ICityMapEndpoints;
class IEditModeService;
class IGameCamera;
class IGameManager;
class IGeneralTutorial;
class IMapObjectsData;
class IMapObjectsGenerator;
class IPlatformsService;
class ISoundManager;
class IUnlockSectorService;
class LockedSectorAddedSignal;
class MapObjectAddedSignal;
class SignalMoveMapObjectView;
class SignalOnBuildOrMoveAgroField;
struct CreateRoadResponse;
class SignalChangeBuildingMapId;
class SignalOnDeleteRoads;
class SignalOnFullClearMap;
class SignalOnMapObjectUpgradedOnMap;
class SignalOnMountObjects;
class SignalUpdateAdornmentsFreeBuildingsCount;
class StartCityMapInitializationSignal;
enum class UpdateFreeAdornmentsCountOptions : int;

// The sector map (see ICityMap). JSON: "map_buildings" (each entry through the map object
// converter; an entry that cannot be read is logged and left out, a null entry is dropped) and
// "map_size" (refused when a side is not positive or exceeds kMaxMapSide: such a map is initialised
// empty, its objects left out, with one error that names the sector, the size and the limit).
//
// The free-cell tests answer from the grid (which knows the object on every cell) and a mask of
// the locked sectors' cells, rebuilt when the locked map or the number of its entries changes;
// cells outside the grid count as taken.
class MCityMap final : public ICityMap, public IJsonReadable, public std::enable_shared_from_this<MCityMap> {
public:
    // The largest width or height of a sector the map takes from the server.
    static constexpr int kMaxMapSide = 512;
    // The cell of objects that belong to the map but are not put on the grid at initialisation.
    static constexpr engine::Vector2Int kInvalid{-10, -10};

    MCityMap();
    ~MCityMap() override;

    void Inject(ioc::Injector& in);
    // Fills the services still null from the finder, once (see CityMapServices). Main thread only.
    void ResolveServices() const;

    MapObjects& GetMapObjects() override { return m_mapObjects; }
    const MapObjects& GetMapObjects() const override { return m_mapObjects; }
    void SetMapObjects(MapObjects value) override { m_mapObjects = std::move(value); }
    fd::MapSize GetMapSize() const override { return m_mapSize; }
    // A size with a side that is not positive or above kMaxMapSide is refused: the map keeps an
    // empty size, and its initialisation leaves its objects out with one error (engine log) that
    // names the sector, the size and the limit (the sector is known only by then).
    void SetMapSize(fd::MapSize value) override;
    Id<IUserCity> UserCityId() const override { return m_userCityId; }
    void UserCityId(Id<IUserCity> value) override { m_userCityId = value; }
    BusinessSectorsTypes BusinessSector() const override { return m_businessSector; }
    void BusinessSector(BusinessSectorsTypes value) override { m_businessSector = value; }
    const std::shared_ptr<CitySubLockedMap>& SubLockedMap() const override { return m_subLockedMap; }
    void SubLockedMap(std::shared_ptr<CitySubLockedMap> value) override;
    ICityGrid& CityGrid() override { return *jCityGrid; }
    const ICityGrid& CityGrid() const override { return *jCityGrid; }

    Vector2F GetAverageBuildingsPosition() override;
    Vector2F GetFirstRoadPosition() override;

    std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes kind) const override;
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType typeId) const override;
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override;
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override;
    int GetMapInstancesCountById(Id_IMapObjectType typeId) const override;

    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const override;
    std::shared_ptr<IMapObject> GetMapObject(Id_IMapObject mapId) const override;
    std::shared_ptr<IMapObject> GetMapObjectById(Id_IMapObject mapId) const override;

    void InitMap(std::function<void()> onInitCallback) override;
    void RestoreMap(std::function<void()> onInitCallback) override;

    void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                       const std::shared_ptr<IMapObject>& mapObject, bool ignoreServer) override;

    void RemoveMapObjectFromGrid(engine::Vector2Int currentPosition,
                                 const std::shared_ptr<IMapObject>& mapObject) override;
    void AddMapObjectToGrid(engine::Vector2Int currentPosition,
                            const std::shared_ptr<IMapObject>& mapObject) override;
    void AddObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell) override;
    void MountObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell) override;
    void RestoreObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell,
                       std::function<void()> callback) override;
    void MountRoads(const MapObjects& roads, const std::vector<int>& oldMapIds) override;
    void UpgradeMapObjectView(Id_IMapObject mapId, bool firstUpgrade) override;

    int GetMapObjectsCountByType(MapObjectintTypes kind) const override;
    void ChangeBuildingId(int oldId, int newId) override;

    void RemoveMapObjectById(Id_IMapObject mapId) override;
    void RemoveMapObjectOnCell(Vector2F position) override;
    void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) override;

    void DeleteRoad(const std::vector<Vector2F>& positions, int sectorId,
                    std::function<void()> complete) override;
    void DeleteAdornment(int sectorId, int type, const std::vector<Vector2F>& positions,
                         std::function<void()> callback) override;
    // The answer to laid roads: the pieces (in the order of the cells sent) take the answered ids,
    // unless the count differs (logged, no id is taken); then the main road connections.
    void ApplyMountedRoads(const std::vector<std::weak_ptr<IMapObject>>& pieces,
                           const CreateRoadResponse& answer);
    // Buildings listed as joined to the main road become connected, the others unconnected.
    void ApplyMainRoadConnections(const std::vector<Id_IMapObject>& connected,
                                  const std::vector<Id_IMapObject>& unconnected);

    void ClearMap() override;
    void ClearMapView() override;
    void CacheMapObject(const std::shared_ptr<IMapObject>& mapObject) override;
    void RemoveFromCache(const std::shared_ptr<IMapObject>& mapObject) override;

    int GetTotalCellsCount() const override;
    int GetOccupiedCellsCount() const override;
    bool HasEmptyCell() const override;
    bool HasEmptyCell2() const override;
    std::vector<engine::Vector2Int> GetEmptyCells() const override;
    bool HasEmptyCellsForBuilding(const IMapObject& mapObject, int direction) const override;
    bool IsEmptyCell(engine::Vector2Int cell) const override;
    engine::Vector2Int CheckAndReplacePosition(engine::Vector2Int cell) const override;

    // Empties the three lookups.
    void ClearCache();
    // Drops the by-id entry (a missing key only logs its warning).
    void RemoveFromMapObjectsDictionary(Id_IMapObject mapId);
    // Hands the free counts the server gave back to the shop (they replace its counts).
    void CheckFreeBuildingsCount(const std::map<int, int>& counts);
    // An agricultural field was built or moved on the Farm: the tiles behind it leave the map.
    // Needs the Farm's map view; without one it logs and does nothing.
    void ClearTilesBehindAgroField(Vector2F position, Vector2F dimension);

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    mutable bool m_servicesResolved = false;
    bool InGrid(engine::Vector2Int cell) const;
    // Whether a locked sector covers the cell (the cell lies in the grid).
    bool IsLockedCell(engine::Vector2Int cell) const;
    void RefreshLockedMask() const;
    // Whether the cell is taken for the free-cell tests: outside the grid, locked, or holding an
    // object other than `except`.
    bool IsTakenCell(engine::Vector2Int cell, const IMapObject* except) const;
    void RunInitStep(std::function<void()> onInitCallback);
    void RunRestoreStep(std::function<void()> onInitCallback);
    // Runs the step in the next frame when the game runs frames, else at once.
    void ScheduleStep(std::function<void()> step);
    void PrepareOnMap(IMapObject& mapObject, bool fromCatalogue);
    void Play(int sound);
    void SendMove(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                  const std::shared_ptr<IMapObject>& mapObject, bool withSuccess);
    void OnMoveRefused(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                       const std::weak_ptr<IMapObject>& mapObject);
    void StoreById(int mapId, const std::shared_ptr<IMapObject>& mapObject);
    void ListenToCommit(const std::shared_ptr<IMapObject>& mapObject);
    std::shared_ptr<ICityMap> Self();

    MapObjects m_mapObjects;
    fd::MapSize m_mapSize;
    std::optional<fd::MapSize> m_refusedSize;  // the size the server gave, when refused
    Id<IUserCity> m_userCityId;
    BusinessSectorsTypes m_businessSector = BusinessSectorsTypes::Unsupported;
    std::shared_ptr<CitySubLockedMap> m_subLockedMap;

    // The one container that worker tasks read: guarded by its mutex.
    mutable std::mutex m_byIdMutex;
    std::unordered_map<int, std::shared_ptr<IMapObject>> m_mapObjectsByMapId;
    std::map<MapObjectintTypes, MapObjects> m_mapObjectsByType;
    std::map<int, MapObjects> m_mapObjectsByTypeId;
    bool m_isStartInit = false;

    // The locked cells of the grid, one flag per cell (column-major), and what they were built from.
    mutable std::vector<char> m_lockedMask;
    mutable std::vector<engine::Vector2Int> m_lockedCells;
    mutable const CitySubLockedMap* m_maskSource = nullptr;
    mutable std::size_t m_maskEntries = 0;
    mutable engine::Vector2Int m_maskSize{-1, -1};

    signals::ConnectionGroup m_connections;
    signals::ScopedConnection m_tutorialStepConnection;
    rx::SerialDisposable m_step;

public:
    std::shared_ptr<ICityGrid> jCityGrid;
    // The finder the services above are found through the first time the map acts; null in unit
    // tests, which set the services themselves.
    CityMapServices* jServices = nullptr;
    mutable ISoundManager* fSoundManager = nullptr;
    mutable IMapObjectsGenerator* fMapObjectsGenerator = nullptr;
    mutable IMapObjectsData* fMapObjectsData = nullptr;
    mutable IBuildingEndpoints* fBuildingEndpoints = nullptr;
    mutable ICityMapEndpoints* fCityMapEndpoints = nullptr;
    mutable IGeneralTutorial* fGeneralTutorial = nullptr;
    mutable IBuildingService* fBuildingService = nullptr;
    mutable IGameCamera* fGameCamera = nullptr;
    mutable IEditModeService* fEditModeService = nullptr;
    mutable IBuildingShopService* fBuildingShopService = nullptr;
    mutable IGameManager* fGameManager = nullptr;
    mutable IUnlockSectorService* fUnlockSectorService = nullptr;
    mutable IPlatformsService* fPlatformsService = nullptr;
    mutable engine::IFrameHooks* fFrameHooks = nullptr;
    mutable MapObjectAddedSignal* fMapObjectAddedSignal = nullptr;
    mutable StartCityMapInitializationSignal* fStartCityMapInitializationSignal = nullptr;
    mutable FinishCityMapInitSignal* fFinishCityMapInitSignal = nullptr;
    mutable SignalOnMapObjectUpgradedOnMap* fSignalOnMapObjectUpgradedOnMap = nullptr;
    mutable SignalOnFullClearMap* fSignalOnFullClearMap = nullptr;
    mutable SignalOnMountObjects* fSignalOnMountObjects = nullptr;
    mutable SignalOnDeleteRoads* fSignalOnDeleteRoads = nullptr;
    mutable SignalChangeBuildingMapId* fSignalChangeBuildingMapId = nullptr;
    mutable LockedSectorAddedSignal* fLockedSectorAddedSignal = nullptr;
    mutable SignalMoveMapObjectView* fSignalMoveMapObjectView = nullptr;
    mutable SignalUpdateAdornmentsFreeBuildingsCount* fSignalUpdateAdornmentsFreeBuildingsCount = nullptr;
    mutable BuildingConstructionStartedSignal* fBuildingConstructionStartedSignal = nullptr;
    mutable CurrentTutorialStepFinishSignal* fCurrentTutorialStepFinishSignal = nullptr;
    mutable SignalOnBuildOrMoveAgroField* fSignalOnBuildOrMoveAgroField = nullptr;
};

}  // namespace fd
