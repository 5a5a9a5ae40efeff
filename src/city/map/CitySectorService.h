#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/ICitySectorService.h"
#include "contracts/city/map/ICityMap.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace engine {
class IFrameHooks;
}
namespace rx {
class MainThreadDispatcher;
}
namespace tasks {
class WorkerPool;
}

class ICityAreaData;
class IGameManager;
class IGridBlockerService;
class IMapObject;
class SignalHighlightDebrisNeededForLockedSector;
class SignalOnMapObjectRemoved;
class SignalOnRecaclutationExecuted;
class SignalOnSubSectorsUpdated;

// What the sector test of one map reads, copied on the main thread so that a worker can decide the
// Unlockable flags while the map, its locked sectors and the grid blocker change.
struct LockedMapSnapshot {
    struct Rect {
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Height = 0;
    };
    struct Sector {
        Rect Bounds;
        bool Hut = false;
    };

    MapSize Size;
    // The locked sectors in list order.
    std::vector<Sector> Sectors;
    // Every cell of every locked sector of the map.
    CellSet LockedCells;
    // The neighbour cells the grid blocker holds for CliffBlocker or UnplayableArea.
    CellSet HeldCells;
    // The areas of the sector that list no building type.
    std::vector<Rect> DisabledAreas;
};

// Whether each sector of the snapshot may be offered for unlocking (1) or not (0), in its order:
// a hut never; any other when one of its side neighbours inside the map is neither locked, nor
// held as cliff or unplayable ground, nor in a disabled area. Pure; any thread.
std::vector<char> ComputeUnlockable(const LockedMapSnapshot& snapshot);

// The city sector service: the area index of the business sectors, the Unlockable flags of the
// locked sectors and the drag rectangle.
//
// The flags of a map are written on the main thread only. The asynchronous updates (after a map
// object removal, and UpdateLockedMapAsync) copy what they read into a LockedMapSnapshot on the
// main thread, decide the flags on a worker (one job per map) and write them back on the main
// thread, then dispatch SignalOnSubSectorsUpdated and SignalHighlightDebrisNeededForLockedSector.
// At most one such update runs per map; requests that arrive meanwhile fold into one further update
// that starts when it ends, with a fresh copy, so the last update to finish saw the latest state.
// A synchronous UpdateLockedMap in between wins over an older update still running.
//
// The maps are found through the game manager. The removal delay and the recalculation waits
// run on the frame hooks; the asynchronous updates compute on the worker pool and answer through
// the dispatcher. Main thread only.
class CitySectorService final : public ICitySectorService, public IGameService {
public:
    // Frame time between a map object removal and the update of its map.
    static constexpr double kRemovalDelaySeconds = 0.05;

    CitySectorService();
    ~CitySectorService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override;
    void Dispose() override;

    bool ContainsDisableAreas(BusinessSectorsTypes sector, engine::Vector2Int cell,
                              int buildingTypeId) const override;
    void UpdateLockedMap(const MapSize& mapSize,
                         const std::vector<std::shared_ptr<CityLockedSector>>& lockedSectors,
                         BusinessSectorsTypes sector) override;
    void UpdateLockedMapAsync(const MapSize& mapSize,
                              const std::vector<std::shared_ptr<CityLockedSector>>& lockedSectors,
                              BusinessSectorsTypes sector, std::function<void()> onDone) override;
    // Allowed when every corner of the footprint lies in an area that lists the type; when no area
    // lists it, refused as soon as the footprint overlaps any area.
    bool ContainsDisabledAreas(engine::Vector2Int leftBottom, engine::Vector2Int size, const Areas* areas,
                               int buildingTypeId) const override;
    const Areas* SectorAreas(BusinessSectorsTypes sector) const override;
    std::vector<std::shared_ptr<CityLockedSector>> LockedSectorsByCityType(
        BusinessSectorsTypes sector) const override;
    void SetDragLimits(std::optional<DragAreaLimits> limits) override;
    std::optional<DragAreaLimits> DragLimits() const override { return m_dragAreaLimits; }
    bool IsInsideOfDragArea(engine::Vector2Int leftBottom, engine::Vector2Int size) const override;

    ICityAreaData* jCityAreaData = nullptr;                                              // not owned
    IGameManager* jGameManager = nullptr;                                                // not owned
    IGridBlockerService* jGridBlockerService = nullptr;                                  // not owned
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;                       // not owned
    SignalOnRecaclutationExecuted* jSignalOnRecaclutationExecuted = nullptr;             // not owned
    SignalOnSubSectorsUpdated* jSignalOnSubSectorsUpdated = nullptr;                     // not owned
    SignalHighlightDebrisNeededForLockedSector* jSignalHighlightDebrisNeeded = nullptr;  // not owned
    engine::IFrameHooks* jFrameHooks = nullptr;                                          // not owned
    tasks::WorkerPool* jWorkerPool = nullptr;                                            // not owned
    rx::MainThreadDispatcher* jDispatcher = nullptr;                                     // not owned

private:
    using LockedList = std::vector<std::shared_ptr<CityLockedSector>>;
    // The map size and locked sectors an update reads, taken when it starts.
    struct UpdateInput {
        MapSize Size;
        LockedList LockedSectors;
    };
    using InputSource = std::function<UpdateInput()>;

    // The worker updates of one map.
    struct MapUpdates {
        bool running = false;
        bool pending = false;
        InputSource pendingSource;
        std::vector<std::function<void()>> pendingDone;
        // A removal's delay is under way; removals meanwhile join it.
        bool removalScheduled = false;
        rx::Disposable removalTimer;
        // The generation of the flags last written to this map's sectors.
        unsigned long long appliedGeneration = 0;
    };

    // An UpdateLockedMapAsync waiting for the next recalculation.
    struct RecalculationWait {
        std::shared_ptr<bool> signalled;
        signals::ScopedConnection connection;
        BusinessSectorsTypes sector = BusinessSectorsTypes::Unsupported;
        UpdateInput input;
        std::function<void()> onDone;
    };

    void InitAreaSectors();
    void InitLockedSectors();
    void OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject);
    void PollRecalculationWaits();

    // Runs an update of the map now, or folds it into the one after the running update.
    void RequestUpdate(BusinessSectorsTypes sector, InputSource source, std::function<void()> onDone);
    void StartUpdate(BusinessSectorsTypes sector, const InputSource& source,
                     std::vector<std::function<void()>> onDone);
    void FinishUpdate(BusinessSectorsTypes sector, const std::vector<std::shared_ptr<LockedSector>>& targets,
                      const std::vector<char>& flags, unsigned long long generation,
                      const std::vector<std::function<void()>>& onDone);

    LockedMapSnapshot TakeSnapshot(const UpdateInput& input, BusinessSectorsTypes sector,
                                   std::vector<std::shared_ptr<LockedSector>>& targets) const;
    void Apply(BusinessSectorsTypes sector, const std::vector<std::shared_ptr<LockedSector>>& targets,
               const std::vector<char>& flags, unsigned long long generation);
    void Announce();

    ICityMap* FindMap(BusinessSectorsTypes sector) const;
    UpdateInput ReadMap(BusinessSectorsTypes sector) const;

    std::map<BusinessSectorsTypes, Areas> m_areasBySectorType;
    bool m_areasBuilt = false;
    std::optional<DragAreaLimits> m_dragAreaLimits;

    std::map<BusinessSectorsTypes, MapUpdates> m_updates;
    std::vector<RecalculationWait> m_waits;
    rx::Disposable m_waitPoll;
    unsigned long long m_generation = 0;
    signals::ScopedConnection m_removedConnection;
    // Callbacks that outlive a Dispose or the service see it gone and do nothing.
    std::shared_ptr<int> m_alive;
};

}  // namespace fd
