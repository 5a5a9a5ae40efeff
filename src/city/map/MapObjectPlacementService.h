#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "city/map/PlacementGrid.h"
#include "city/map/SnapshotCellTests.h"
#include "contracts/city/map/IMapObjectPlacementService.h"

namespace fd {

namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc
namespace rx {
class MainThreadDispatcher;
}
namespace tasks {
class WorkerPool;
}

class ICameraView;
class ICityMapSettings;
class ICitySectorService;
class IGameManager;
class IGridBlockerService;
class IMergeService;
class IPlatformsService;
class IUserCity;
class SignalLocationLocked;
class SignalLocationUnlocked;

// The placement search (see IMapObjectPlacementService).
//
// Every search runs over a PlacementSnapshot taken on the main thread (the sector's cells, the grid
// blocker's reasons, the map's empty cells, copies of the locked locations and the local grid, and
// what the areas and the drag limits say per origin), so a worker never reads the live map or a
// service. Asynchronous searches wait in a queue; only the head runs: at its turn it takes its
// snapshot (and the camera start), runs on the worker pool and answers on the main thread, and
// only then does the next one take its snapshot, so it sees what the answer's caller did (a
// location it locked). Sector maps are found through the game manager. Main thread only.
class MapObjectPlacementService final : public IMapObjectPlacementService {
public:
    MapObjectPlacementService();
    ~MapObjectPlacementService() override;

    void Inject(ioc::Injector& in);

    SearchData GetSearchData(const IMapObject& mapObject) override;
    SearchData GetSearchData(BusinessSectorsTypes sector, engine::Vector2Int size) override;
    std::shared_ptr<IPlacementGrid> CreateGrid(BusinessSectorsTypes sector) override;

    void GetFirstNotBlockedPositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                         tasks::CancellationToken token, CellCallback callback) override;
    void GetFirstConstructablePositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                            tasks::CancellationToken token, CellCallback callback) override;
    void GetConstructableCameraPositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                             tasks::CancellationToken token, CellCallback callback) override;
    void HasConstructionPositionAsync(const IMapObject* mapObject, std::optional<BusinessSectorsTypes> sector,
                                      std::optional<engine::Vector2Int> size,
                                      std::optional<engine::Vector2Int> start, tasks::CancellationToken token,
                                      BoolCallback callback) override;

    std::optional<engine::Vector2Int> GetFirstNotBlockedPosition(
        engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token = {}) override;
    std::optional<engine::Vector2Int> GetFirstConstructablePosition(
        engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token = {}) override;
    std::optional<engine::Vector2Int> GetConstructableCameraPosition(
        engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token = {}) override;
    // One snapshot of the sector for all the searches: only the reservations change between them.
    std::vector<engine::Vector2Int> LockConstructableCameraPositions(engine::Vector2Int start,
                                                                     const SearchData& searchData, int count,
                                                                     engine::Vector2Int lockSize) override;
    bool HasConstructionPosition(const IMapObject* mapObject, std::optional<BusinessSectorsTypes> sector,
                                 std::optional<engine::Vector2Int> size,
                                 std::optional<engine::Vector2Int> start,
                                 tasks::CancellationToken token = {}) override;

    void LockLocation(engine::Vector2Int position, engine::Vector2Int size,
                      BusinessSectorsTypes sector) override;
    void UnlockLocation(engine::Vector2Int position, engine::Vector2Int size,
                        BusinessSectorsTypes sector) override;
    void LockLocationFor(Id_IMapObject mapId, engine::Vector2Int position, engine::Vector2Int size,
                         BusinessSectorsTypes sector) override;
    void UnlockLocationFor(Id_IMapObject mapId, engine::Vector2Int position, engine::Vector2Int size,
                           BusinessSectorsTypes sector) override;

    bool IsMovable(engine::Vector2Int position, const SearchData& searchData) override;
    bool IsConstructable(engine::Vector2Int position, bool sendEvents, const SearchData& searchData) override;
    bool IsNotBlocked(engine::Vector2Int position, const SearchData& searchData) override;
    bool IsNotLocked(engine::Vector2Int position, engine::Vector2Int size,
                     BusinessSectorsTypes sector) const override;

    std::optional<engine::Vector2Int> GetNearestEmptyCellToPoint(
        const engine::Transform& transform, BusinessSectorsTypes sector,
        const std::vector<engine::Vector2Int>& cells) override;
    const IPlacementGrid* GetGrid(BusinessSectorsTypes sector) const override;

    // The snapshot a search of `searchData` reads, taken now. Main thread only.
    PlacementSnapshot TakeSnapshot(const SearchData& searchData) const;
    // The number of asynchronous searches waiting or running.
    std::size_t QueuedSearches() const { return m_queue.size(); }

    IGridBlockerService* jGridBlocker = nullptr;                // not owned
    ICitySectorService* jCitySectorService = nullptr;           // not owned
    IPlatformsService* jPlatformsService = nullptr;             // not owned
    IMergeService* jMergeService = nullptr;                     // not owned
    IGameManager* jGameManager = nullptr;                       // not owned
    IUserCity* jUserCity = nullptr;                             // not owned
    ICityMapSettings* jCityMapSettings = nullptr;               // not owned
    tasks::WorkerPool* jWorkerPool = nullptr;                   // not owned
    rx::MainThreadDispatcher* jDispatcher = nullptr;            // not owned
    SignalLocationLocked* jSignalLocationLocked = nullptr;      // not owned
    SignalLocationUnlocked* jSignalLocationUnlocked = nullptr;  // not owned
    // The camera the searches "from the camera" start under; without one, the context's camera
    // view as bound when the search starts (the scene's camera view binds itself when it
    // registers, after the services were made). Neither: the given start stays. Not owned.
    ICameraView* cameraView = nullptr;

private:
    struct Request {
        engine::Vector2Int start;
        SearchData searchData;
        tasks::CancellationToken token;
        PlacementTest test = PlacementTest::Constructable;
        bool cameraStart = false;
        bool running = false;
        CellCallback callback;
    };

    ICityMap* FindMap(BusinessSectorsTypes sector) const;
    // The sector's locked-location grid, made with the map grid's size when there is none yet.
    PlacementGrid* EnsureSectorGrid(BusinessSectorsTypes sector, ICityMap* map);
    SearchData MakeSearchData(BusinessSectorsTypes sector, ICityMap* map, engine::Vector2Int size);
    engine::Vector2Int CameraStart(engine::Vector2Int start, BusinessSectorsTypes sector) const;
    std::optional<engine::Vector2Int> Search(engine::Vector2Int start, const SearchData& searchData,
                                             PlacementTest test, const tasks::CancellationToken& token) const;
    // No locked location in the footprint but those reserved for the object of `mapId`.
    bool IsNotLockedFor(engine::Vector2Int position, engine::Vector2Int size, BusinessSectorsTypes sector,
                        int mapId) const;
    // The sector's locked locations as a search of `searchData` sees them (none without a grid).
    std::optional<CellMask> LockedMask(const SearchData& searchData) const;

    void Enqueue(engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token,
                 PlacementTest test, bool cameraStart, CellCallback callback);
    void StartHead();
    void Finish(const std::shared_ptr<Request>& request, std::optional<engine::Vector2Int> cell);
    // The worker's answer, checked against the live map: a cell that the main thread took while the
    // worker searched is searched again at once, over a fresh snapshot.
    std::optional<engine::Vector2Int> Recheck(const Request& request, std::optional<engine::Vector2Int> cell);

    std::map<BusinessSectorsTypes, std::unique_ptr<PlacementGrid>> m_sectorGrid;
    std::deque<std::shared_ptr<Request>> m_queue;
    // Read by the answers posted to the main thread: false once the service is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The binder that injected the service, where the scene's camera view binds itself later.
    ioc::InjectionBinder* m_binder = nullptr;
};

}  // namespace fd
