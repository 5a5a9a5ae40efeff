#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/city/map/IBlockService.h"
#include "platform/engine/Vector2Int.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/tasks/Cancellation.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/Id.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}
namespace rx {
class MainThreadDispatcher;
}
namespace tasks {
class WorkerPool;
}

class IBusinessSector;
class ICityAreaData;
class ICityMap;
class IDebugConsoleCommands;
class IGamePrefs;
class IGridBlockerService;
class IMapObject;
class IUserCity;
class MapObjectAddedSignal;
class ScriptableObjectsManager;
class SignalOnMapObjectRemoved;
class SignalOnRecaclutationExecuted;
class SignalOnSubSectorsUpdated;
struct SectorSnapshot;

// What one blocked-cell pass reads besides the snapshot of the sector's cells.
struct BlockedCellsInput {
    // 1 on a static cell (cliff or unplayable ground), indexed as the snapshot's cells.
    std::vector<std::uint8_t> StaticCells;
    engine::Vector2Int Target;
    bool DisableObstacles = false;   // no cell blocks a path
    bool SkipBlockedChecks = false;  // the debug switch: only static and locked cells are blocked
};

// The blocked state of every cell of the snapshot (1 blocked), indexed as its cells. One
// breadth-first walk from the target over the cells that do not block a path marks the cells that
// reach it; a cell is then blocked when it is static or locked, or (unless the debug switch is
// set) when no cell it starts from -- the cell itself, or the border of a wide object standing
// with its origin on it -- has a side neighbour that is the target or was reached. The target is
// never blocked. Linear in the cells plus the objects' borders; safe on a worker.
std::vector<std::uint8_t> CalculateBlockedCells(const SectorSnapshot& snapshot,
                                                const BlockedCellsInput& input);

// The blocked cells of the Town, Farm and HeavyIndustry sectors: the static cells of the cliff
// data are held in the grid blocker, and every free Town cell that cannot reach the sector's target
// cell is held as UnmovableBlockPath. Removing an unmovable object or a change of the locked
// sub-sectors recomputes the sectors, one after the other, each on a worker over a snapshot; the
// changed cells are applied on the main thread. Farm and HeavyIndustry compute no path blocks.
class BlockService final : public IBlockService, public IGameService {
public:
    // The last computed state of one sector's cells, indexed as a snapshot's cells.
    struct BlockedGrid {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Cells;  // empty before the first computation

        bool Contains(engine::Vector2Int cell) const {
            return 0 <= cell.x && cell.x < Width && 0 <= cell.y && cell.y < Height;
        }
        std::size_t Index(engine::Vector2Int cell) const {
            return static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(Height) +
                   static_cast<std::size_t>(cell.y);
        }
    };

    // A recalculation loop ended (also after a failed pass).
    signals::Signal<> OnRecalculationFinished;

    BlockService();
    ~BlockService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override;
    void Dispose() override;

    void InitCliffsData(const std::vector<CliffSectorData>& cliffs) override;
    bool IsCellBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell) const override;
    void SetBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell, bool isBlocked) override;
    void NeedRecalculateGrid() override;
    void WaitRecalculate(std::function<void()> onFinished) override;
    CellStateChangedSignal& OnCellStateChanged() override { return m_onCellStateChanged; }

    // Null for a sector other than the three.
    const BlockedGrid* GetGrid(BusinessSectorsTypes sector) const;
    std::shared_ptr<ICityMap> GetMap(BusinessSectorsTypes sector) const;
    // Whether Init found the settings assets of the cliff and cloud decorations.
    bool HasDecorationConfigs() const { return m_cliffConfigs != nullptr && m_cloudConfigs != nullptr; }
    // The cell every free cell of the sector must reach; (0, 0) until set.
    engine::Vector2Int TargetPosition(BusinessSectorsTypes sector) const;

    IGridBlockerService* jGridBlockerService = nullptr;
    IUserCity* jUserCity = nullptr;
    ICityAreaData* jCityAreaData = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    IDebugConsoleCommands* jDebugConsoleCommands = nullptr;
    ScriptableObjectsManager* jScriptableObjects = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    tasks::WorkerPool* jWorkerPool = nullptr;
    rx::MainThreadDispatcher* jDispatcher = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;
    SignalOnSubSectorsUpdated* jSignalOnSubSectorsUpdated = nullptr;
    SignalOnRecaclutationExecuted* jSignalOnRecaclutationExecuted = nullptr;

private:
    struct SectorData {
        BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;
        std::shared_ptr<ICityMap> Map;
        int Width = 0;
        int Height = 0;
        engine::Vector2Int TargetPosition;
        BlockedGrid Grid;
        CellSet BlockedFreePositions;
        CellSet CliffDictionary;
        CellSet NotPlayableAreaDictionary;
        CellSet ConnectorAreaDictionary;
        CellSet StaticBlockedDictionary;
    };
    struct Change {
        engine::Vector2Int Cell;
        bool Blocked = false;
    };

    SectorData* Find(BusinessSectorsTypes sector);
    const SectorData* Find(BusinessSectorsTypes sector) const;
    Id<IBusinessSector> SectorId(const SectorData& data) const;

    void LoadSettingsAssets();
    void InitSector(SectorData& data);
    void InitStartPoint(SectorData& data);
    void HoldStaticCells(SectorData& data, const CellSet& cells, BlockReason reason);
    // The pass's input for the sector over a snapshot just taken; Town only.
    BlockedCellsInput MakeInput(const SectorData& data, const SectorSnapshot& snapshot) const;
    bool HasObjectAt(const SectorData& data, engine::Vector2Int cell) const;

    void InvokeRecalculate(bool waitFrame);
    void StartPass();
    void RecalculateSector(std::size_t index);
    void ApplyChanges(SectorData& data, int width, int height, const std::vector<Change>& changes);
    void FailLoop(const std::string& reason);
    void EndLoop();

    CellStateChangedSignal m_onCellStateChanged;
    std::vector<SectorData> m_sectors;
    int m_recalculationsLeft = 0;
    bool m_loopRunning = false;
    bool m_waitFramePending = false;
    bool m_disableObstacles = false;
    tasks::CancellationSource m_cancellation;
    rx::Disposable m_waitFrame;
    rx::Disposable m_pass;
    signals::ConnectionGroup m_connections;
    std::shared_ptr<void> m_cliffConfigs;
    std::shared_ptr<void> m_cloudConfigs;
};

}  // namespace fd
