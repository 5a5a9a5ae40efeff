/*
 * Works out which cells of a sector are cut off from a target cell and passes the changes to the
 * grid blocker. Init records the cliff, connector and unplayable cells and computes the first Town
 * grid; later, PostInit's listeners, NeedRecalculateGrid and WaitRecalculate ask for new passes. A
 * pass copies the map into a snapshot, runs CalculateBlockedCells on a worker and applies only the
 * differences. The passes form one loop, guarded by m_loopRunning and counted by
 * m_recalculationsLeft, so requests queue instead of overlapping. InitCliffsData has to run before
 * Init, which reads the cell sets it fills.
 */
#include "city/map/BlockService.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "city/map/SectorSnapshot.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/debug/IDebugConsoleCommands.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "data/resources/AssetReferenceStorage.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/tasks/WorkerPool.h"

namespace fd {
namespace {

using engine::Vector2Int;

// The side neighbours, in the order the walks take them.
constexpr std::array<Vector2Int, 4> kDirections{Vector2Int{-1, 0}, Vector2Int{1, 0}, Vector2Int{0, -1},
                                                Vector2Int{0, 1}};

constexpr std::array<BusinessSectorsTypes, 3> kSectors{BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm,
                                                       BusinessSectorsTypes::HeavyIndustry};

const char* ReasonName(BlockReason reason) {
    switch (reason) {
        case BlockReason::None: return "None";
        case BlockReason::LockedArea: return "LockedArea";
        case BlockReason::UnlockingArea: return "UnlockingArea";
        case BlockReason::UnmovableBlockPath: return "UnmovableBlockPath";
        case BlockReason::CliffBlocker: return "CliffBlocker";
        case BlockReason::UnplayableArea: return "UnplayableArea";
        case BlockReason::Connector: return "Connector";
    }
    return "Unknown";
}

// Whether the snapshot's object on `cell` is wide (more than one column) and stands with its
// origin there: such a cell starts its walk from the object's border.
const SnapshotObject* WideOrigin(const SectorSnapshot& snapshot, Vector2Int cell) {
    const SnapshotObject* object = snapshot.ObjectOn(cell);
    // Only the width counts: a 2 x 1 object is wide, a 1 x 3 one is not, and its origin is treated
    // like a plain cell.
    if (object == nullptr || object->Footprint.x <= 1 || object->Origin.x != cell.x ||
        object->Origin.y != cell.y) {
        return nullptr;
    }
    return object;
}

// Calls `visit` for every in-grid side neighbour of the cells a walk from `cell` starts from.
template <typename Visit>
bool AnyStartNeighbour(const SectorSnapshot& snapshot, Vector2Int cell, const Visit& visit) {
    const auto around = [&snapshot, &visit](Vector2Int from) {
        for (const Vector2Int direction : kDirections) {
            const Vector2Int next = from + direction;
            if (snapshot.Contains(next) && visit(snapshot.Index(next))) {
                return true;
            }
        }
        return false;
    };
    const SnapshotObject* wide = WideOrigin(snapshot, cell);
    if (wide == nullptr) {
        return around(cell);
    }
    const Vector2Int origin = wide->Origin;
    const Vector2Int size = wide->Footprint;
    for (int x = origin.x; x < origin.x + size.x; ++x) {
        for (int y = origin.y; y < origin.y + size.y; ++y) {
            const bool border =
                x == origin.x || x == origin.x + size.x - 1 || y == origin.y || y == origin.y + size.y - 1;
            if (border && around({x, y})) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Answers for all cells with one walk outward from the target instead of one walk per cell:
// `reached` marks the cells through which a path gets to the target, and a cell is free when one
// of its start neighbours is reached. It works only on its arguments, which lets RecalculateSector
// run it on a worker. The result holds one byte per cell in the snapshot's Index order, 1 for
// blocked, and is empty for an empty snapshot.
std::vector<std::uint8_t> CalculateBlockedCells(const SectorSnapshot& snapshot,
                                                const BlockedCellsInput& input) {
    const std::size_t cells = snapshot.ObjectAt.size();
    std::vector<std::uint8_t> blocked(cells, 0);
    if (cells == 0) {
        return blocked;
    }
    // StaticCells may be shorter than the grid; the cells beyond its end count as not static.
    const auto isStatic = [&input](std::size_t index) {
        return index < input.StaticCells.size() && input.StaticCells[index] != 0;
    };

    // Which cells a walk may pass through, and which start from an object's border.
    std::vector<std::uint8_t> blocksPath(cells, 0);
    std::vector<std::uint8_t> wideOrigin(cells, 0);
    for (int x = 0; x < snapshot.Width; ++x) {
        for (int y = 0; y < snapshot.Height; ++y) {
            const std::size_t index = snapshot.Index(x, y);
            const SnapshotObject* object = snapshot.ObjectOn({x, y});
            // With DisableObstacles the walk passes through everything, but static and locked
            // cells are still reported as blocked, because the last loop tests them by itself.
            if (!input.DisableObstacles) {
                blocksPath[index] = isStatic(index) || snapshot.LockedSubSector[index] != 0 ||
                                            (object != nullptr && object->BlockPath)
                                        ? 1
                                        : 0;
            }
            wideOrigin[index] = WideOrigin(snapshot, {x, y}) != nullptr ? 1 : 0;
        }
    }

    // A passable wide origin is reached through any in-grid neighbour of its border: list the
    // origins behind each such neighbour (compressed rows: offsets, then origins).
    std::vector<std::uint32_t> offsets(cells + 1, 0);
    std::vector<std::uint32_t> origins;
    const auto forEachBorderNeighbour = [&snapshot](const SnapshotObject& object, const auto& visit) {
        const Vector2Int origin = object.Origin;
        const Vector2Int size = object.Footprint;
        for (int x = origin.x; x < origin.x + size.x; ++x) {
            for (int y = origin.y; y < origin.y + size.y; ++y) {
                // Interior cells are skipped; in a 3 x 3 object that is the centre alone. The
                // neighbours visited can lie inside the object, and one cell can be visited
                // several times for the same object.
                if (x != origin.x && x != origin.x + size.x - 1 && y != origin.y &&
                    y != origin.y + size.y - 1) {
                    continue;
                }
                for (const Vector2Int direction : kDirections) {
                    const Vector2Int next = Vector2Int{x, y} + direction;
                    if (snapshot.Contains(next)) {
                        visit(snapshot.Index(next));
                    }
                }
            }
        }
    };
    std::vector<std::size_t> passableOrigins;
    for (std::size_t index = 0; index < cells; ++index) {
        if (wideOrigin[index] != 0 && blocksPath[index] == 0) {
            passableOrigins.push_back(index);
            // First of two passes: counts the origins each neighbour cell will list, one slot to
            // the right. Counts of 2, 0 and 1 for cells 0 to 2 stand as {0, 2, 0, 1}; the running
            // sum below makes them {0, 2, 2, 3}, where cell i owns the entries from offsets[i] up
            // to offsets[i + 1].
            forEachBorderNeighbour(snapshot.Objects[static_cast<std::size_t>(snapshot.ObjectAt[index])],
                                   [&offsets](std::size_t next) { ++offsets[next + 1]; });
        }
    }
    if (!passableOrigins.empty()) {
        for (std::size_t index = 0; index < cells; ++index) {
            offsets[index + 1] += offsets[index];
        }
        origins.resize(offsets[cells]);
        // `fill` holds the next free slot of each cell, starting at its offset. The second pass
        // must visit the same neighbours as the count did, or it would write into another cell's
        // share.
        std::vector<std::uint32_t> fill(offsets.begin(), offsets.end() - 1);
        for (const std::size_t index : passableOrigins) {
            forEachBorderNeighbour(snapshot.Objects[static_cast<std::size_t>(snapshot.ObjectAt[index])],
                                   [&fill, &origins, index](std::size_t next) {
                                       origins[fill[next]++] = static_cast<std::uint32_t>(index);
                                   });
        }
    }

    // The walk: the target, then every passable cell from which the target can be reached.
    std::vector<std::uint8_t> reached(cells, 0);
    std::vector<std::uint32_t> queue;
    // A cell is marked in `reached` when it is queued, so it enters at most once and the reserved
    // size is enough.
    queue.reserve(cells);
    // A target outside the grid leaves the queue empty: nothing is reached, and cells come out
    // blocked unless SkipBlockedChecks spares them. A target inside it is accepted without a
    // passability test.
    if (snapshot.Contains(input.Target)) {
        const std::size_t target = snapshot.Index(input.Target);
        reached[target] = 1;
        queue.push_back(static_cast<std::uint32_t>(target));
    }
    const auto height = static_cast<std::size_t>(snapshot.Height);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::size_t index = queue[head];
        // Undoes the index x * Height + y: with a Height of 4, index 9 is x = 2, y = 1.
        const int x = static_cast<int>(index / height);
        const int y = static_cast<int>(index % height);
        for (const Vector2Int direction : kDirections) {
            const Vector2Int next{x + direction.x, y + direction.y};
            if (!snapshot.Contains(next)) {
                continue;
            }
            const std::size_t at = snapshot.Index(next);
            // Wide origins are left to the list below, which already covers the origin's own
            // neighbours because the origin is a border cell. Cells that fail blocksPath are not
            // walked through, though they can still end up free when they touch a reached cell.
            if (reached[at] == 0 && blocksPath[at] == 0 && wideOrigin[at] == 0) {
                reached[at] = 1;
                queue.push_back(static_cast<std::uint32_t>(at));
            }
        }
        if (!passableOrigins.empty()) {
            for (std::uint32_t entry = offsets[index]; entry < offsets[index + 1]; ++entry) {
                const std::uint32_t origin = origins[entry];
                // This test also absorbs the repeats that `origins` can hold for one cell.
                if (reached[origin] == 0) {
                    reached[origin] = 1;
                    queue.push_back(origin);
                }
            }
        }
    }

    for (int x = 0; x < snapshot.Width; ++x) {
        for (int y = 0; y < snapshot.Height; ++y) {
            // The target keeps its 0 even when it is static or locked.
            if (x == input.Target.x && y == input.Target.y) {
                continue;
            }
            const std::size_t index = snapshot.Index(x, y);
            if (isStatic(index) || snapshot.LockedSubSector[index] != 0) {
                blocked[index] = 1;
            } else if (input.SkipBlockedChecks) {
                blocked[index] = 0;
            } else {
                // The start neighbours are tested, not the cell itself, so a building that blocks
                // the path is free as long as a reached cell lies beside it. For a wide origin the
                // whole border counts; the object's other cells are judged by their own four
                // neighbours.
                const bool reaches = AnyStartNeighbour(
                    snapshot, {x, y}, [&reached](std::size_t next) { return reached[next] != 0; });
                blocked[index] = reaches ? 0 : 1;
            }
        }
    }
    return blocked;
}

BlockService::BlockService() {
    // Find returns pointers into this vector and a running pass keeps an index into it, so entries
    // must not be removed or reordered later.
    for (const BusinessSectorsTypes sector : kSectors) {
        SectorData data;
        data.Sector = sector;
        m_sectors.push_back(std::move(data));
    }
}

BlockService::~BlockService() {
    // Both callbacks capture `this`, so they are cut off before the members go.
    m_waitFrame.Dispose();
    m_pass.Dispose();
}

void BlockService::Inject(ioc::Injector& in) {
    in(jGridBlockerService)(jUserCity)(jCityAreaData)(jGamePrefs)
        .IfBound(jDebugConsoleCommands)(jScriptableObjects)(
            jFrameHooks)(jWorkerPool)(jDispatcher)(jSignalOnMapObjectRemoved)(jMapObjectAddedSignal)(jSignalOnSubSectorsUpdated)(jSignalOnRecaclutationExecuted);
}

BlockService::SectorData* BlockService::Find(BusinessSectorsTypes sector) {
    const auto found = std::find_if(m_sectors.begin(), m_sectors.end(),
                                    [sector](const SectorData& data) { return data.Sector == sector; });
    return found == m_sectors.end() ? nullptr : &*found;
}

const BlockService::SectorData* BlockService::Find(BusinessSectorsTypes sector) const {
    const auto found = std::find_if(m_sectors.begin(), m_sectors.end(),
                                    [sector](const SectorData& data) { return data.Sector == sector; });
    return found == m_sectors.end() ? nullptr : &*found;
}

Id<IBusinessSector> BlockService::SectorId(const SectorData& data) const {
    return Id<IBusinessSector>(static_cast<int>(data.Sector));
}

// Sorts the listed cells into sets per sector; a sector the service does not keep is passed over.
// Cliff and unplayable cells also go into StaticBlockedDictionary, which MakeInput turns into
// walls for the walk, while connector cells do not, so a path may run through them.
void BlockService::InitCliffsData(const std::vector<CliffSectorData>& cliffs) {
    for (const CliffSectorData& entry : cliffs) {
        SectorData* data = Find(entry.BusinessSectorsTypes);
        if (data == nullptr) {
            continue;
        }
        for (const CliffData& cliff : entry.CliffData) {
            const Vector2Int cell{cliff.x, cliff.y};
            switch (cliff.BlockReason) {
                case BlockReason::CliffBlocker:
                    data->CliffDictionary.insert(cell);
                    data->StaticBlockedDictionary.insert(cell);
                    break;
                case BlockReason::UnplayableArea:
                    data->NotPlayableAreaDictionary.insert(cell);
                    data->StaticBlockedDictionary.insert(cell);
                    break;
                case BlockReason::Connector: data->ConnectorAreaDictionary.insert(cell); break;
                default:
                    FD_LOG(LoggingChannel::Map, "unexpected type of cliff " +
                                                    std::string(ReasonName(cliff.BlockReason)) + " x" +
                                                    std::to_string(cliff.x) + " y" + std::to_string(cliff.y));
                    break;
            }
        }
    }
}

void BlockService::Init() {
    LoadSettingsAssets();
    for (SectorData& data : m_sectors) {
        InitSector(data);
    }
    m_disableObstacles = jGamePrefs->ObstacleDisabled();
}

void BlockService::LoadSettingsAssets() {
    const std::shared_ptr<AssetReferenceStorage> links = jScriptableObjects->AssetReferenceLinks();
    if (links != nullptr) {
        m_cloudConfigs = links->LoadAssetByName("CloudNonPlayableConfigsStorage");
        m_cliffConfigs = links->LoadAssetByName("CliffConfigsStorage");
    }
    // The cliff, connector and cloud pieces are scene decorations only: without their configs (or
    // a template to make them from) the cells are still held, just not decorated.
    if (m_cloudConfigs == nullptr || m_cliffConfigs == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "[BlockService] No cliff or cloud configs: the decorations are left out");
    } else {
        FD_LOG(LoggingChannel::Map,
               "[BlockService] No cliff or cloud templates: the decorations are left out");
    }
}

void BlockService::InitSector(SectorData& data) {
    data.Map = jUserCity->GetBusinessSectorById(static_cast<int>(data.Sector));
    if (data.Map == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "[BlockService] No map of sector " +
                                                std::to_string(static_cast<int>(data.Sector)) + ": skipped");
        return;
    }
    const ICityGrid& grid = data.Map->CityGrid();
    // The size comes first, then the start point, then the held cells: InitStartPoint and
    // HoldStaticCells both read Width and Height, and MakeInput below needs TargetPosition. A
    // negative size counts as 0.
    data.Width = std::max(grid.Width(), 0);
    data.Height = std::max(grid.Height(), 0);
    InitStartPoint(data);
    HoldStaticCells(data, data.CliffDictionary, BlockReason::CliffBlocker);
    HoldStaticCells(data, data.ConnectorAreaDictionary, BlockReason::Connector);
    HoldStaticCells(data, data.NotPlayableAreaDictionary, BlockReason::UnplayableArea);

    const SectorSnapshot snapshot = TakeSectorSnapshot(*data.Map, {});
    data.Grid.Width = snapshot.Width;
    data.Grid.Height = snapshot.Height;
    if (data.Sector == BusinessSectorsTypes::Town) {
        data.Grid.Cells = CalculateBlockedCells(snapshot, MakeInput(data, snapshot));
    } else {
        data.Grid.Cells.assign(snapshot.ObjectAt.size(), 0);
    }
    for (int x = 0; x < snapshot.Width; ++x) {
        for (int y = 0; y < snapshot.Height; ++y) {
            if (data.Grid.Cells[snapshot.Index(x, y)] == 0) {
                continue;
            }
            // Under an object only the state signal goes out; a free cell is held through
            // SetBlocked. Cells already taken by HoldStaticCells are in BlockedFreePositions, so
            // SetBlocked returns early for them and their first reason stays.
            if (snapshot.ObjectOn({x, y}) != nullptr) {
                m_onCellStateChanged.Dispatch(SectorId(data), Vector2Int{x, y}, true);
            } else {
                SetBlocked(data.Sector, {x, y}, true);
            }
        }
    }
}

// Picks the cell that paths must reach, scanning column by column for one that no locked rectangle
// of this sector covers. When the rectangles cover the whole grid, the target stays at (0, 0).
void BlockService::InitStartPoint(SectorData& data) {
    data.TargetPosition = {0, 0};
    CellSet locked;
    int maxX = 0;
    int maxY = 0;
    for (const auto& sector : jCityAreaData->Sectors()) {
        if (sector == nullptr || sector->BusinessSectorId().Value() != static_cast<int>(data.Sector)) {
            continue;
        }
        for (int x = sector->X; x < sector->X + sector->Width; ++x) {
            for (int y = sector->Y; y < sector->Y + sector->Height; ++y) {
                locked.insert({x, y});
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    for (int x = 0; x < maxX; ++x) {
        for (int y = 0; y < maxY; ++y) {
            if (locked.count({x, y}) == 0) {
                data.TargetPosition = {x, y};
                return;
            }
        }
    }
    // The scan stops short of the box's last column and row: when it finds nothing and (0, 0) is
    // itself locked, a target there would cut off every free cell, so take the first free cell of
    // the whole grid instead.
    if (locked.count({0, 0}) == 0) {
        return;
    }
    // With one rectangle over (0, 0) to (2, 2), maxX and maxY are 2 and the scan above sees only
    // locked cells; this one then finds (0, 3) on a grid with more than three rows.
    for (int x = 0; x < data.Width; ++x) {
        for (int y = 0; y < data.Height; ++y) {
            if (locked.count({x, y}) == 0) {
                data.TargetPosition = {x, y};
                return;
            }
        }
    }
}

void BlockService::HoldStaticCells(SectorData& data, const CellSet& cells, BlockReason reason) {
    for (const Vector2Int cell : cells) {
        if (cell.x < 0 || cell.x >= data.Width || cell.y < 0 || cell.y >= data.Height) {
            FD_LOG_WARNING(LoggingChannel::Map, "[BlockService] A cliff cell outside the map skipped: x" +
                                                    std::to_string(cell.x) + " y" + std::to_string(cell.y));
            continue;
        }
        // Recorded as held, so that a later SetBlocked(true) on the cell changes nothing and does
        // not replace `reason` with UnmovableBlockPath.
        data.BlockedFreePositions.insert(cell);
        jGridBlockerService->SetBlockedState(SectorId(data), cell, reason, true);
    }
}

// Gathers up front what the calculation needs, so the worker touches neither the sector data nor
// the debug console.
BlockedCellsInput BlockService::MakeInput(const SectorData& data, const SectorSnapshot& snapshot) const {
    BlockedCellsInput input;
    input.StaticCells.assign(snapshot.ObjectAt.size(), 0);
    for (const Vector2Int cell : data.StaticBlockedDictionary) {
        if (snapshot.Contains(cell)) {
            input.StaticCells[snapshot.Index(cell)] = 1;
        }
    }
    input.Target = data.TargetPosition;
    input.DisableObstacles = m_disableObstacles;
    input.SkipBlockedChecks =
        jDebugConsoleCommands != nullptr && jDebugConsoleCommands->ShouldSkipBlockedChecks();
    return input;
}

bool BlockService::HasObjectAt(const SectorData& data, Vector2Int cell) const {
    return data.Map != nullptr && data.Map->CityGrid().GetMapObject(Vector2F(cell.x, cell.y)) != nullptr;
}

void BlockService::PostInit() {
    // A fresh source is needed after Dispose, since a cancelled one would make StartPass end each
    // loop at once.
    m_cancellation = tasks::CancellationSource();
    m_connections +=
        jSignalOnMapObjectRemoved->AddListener([this](const std::shared_ptr<IMapObject>& object) {
            if (object != nullptr && object->BlockPath()) {
                InvokeRecalculate(true);
            }
        });
    m_connections += jMapObjectAddedSignal->AddListener(
        [this](Vector2Int, const std::shared_ptr<IMapObject>& object, const std::function<void()>&) {
            if (object == nullptr || !object->BlockPath()) {
                return;
            }
            const auto sector = static_cast<BusinessSectorsTypes>(object->SectorId().Value());
            const Vector2F position = object->MapPosition();
            const Vector2F size = object->Dimensions();
            // The new object takes these cells, so they are no longer held as free blocked
            // positions. An object at (4, 7) of size 2 x 1 releases (4, 7) and (5, 7). `Grid`
            // keeps its values until a pass changes them.
            for (int x = position.intX(); x < position.intX() + size.intX(); ++x) {
                for (int y = position.intY(); y < position.intY() + size.intY(); ++y) {
                    SetBlocked(sector, {x, y}, false);
                }
            }
        });
    m_connections += jSignalOnSubSectorsUpdated->AddListener([this] { InvokeRecalculate(true); });
}

void BlockService::Dispose() {
    m_connections.DisconnectAll();
    // Stops further passes, not one already on the worker: its result is still applied, and
    // StartPass then sees the cancellation and ends the loop.
    m_cancellation.Cancel();
    m_waitFrame.Dispose();
    // The disposed callback would have cleared this flag; left set, it would make later waiting
    // requests return without booking a frame.
    m_waitFramePending = false;
}

bool BlockService::IsCellBlocked(BusinessSectorsTypes sector, Vector2Int cell) const {
    const SectorData* data = Find(sector);
    // An unknown sector, a sector without a grid and a cell outside the grid all count as not
    // blocked.
    if (data == nullptr || data->Grid.Cells.empty() || !data->Grid.Contains(cell)) {
        return false;
    }
    return data->Grid.Cells[data->Grid.Index(cell)] != 0;
}

// Keeps BlockedFreePositions and the blocker service in step: a call that changes nothing stops
// early, so the service hears of real changes only. `Grid` is not written here; ApplyChanges does
// that itself.
void BlockService::SetBlocked(BusinessSectorsTypes sector, Vector2Int cell, bool isBlocked) {
    SectorData* data = Find(sector);
    if (data == nullptr) {
        return;
    }
    const bool held = data->BlockedFreePositions.count(cell) != 0;
    if (isBlocked == held) {
        return;
    }
    if (isBlocked) {
        data->BlockedFreePositions.insert(cell);
    } else {
        data->BlockedFreePositions.erase(cell);
    }
    jGridBlockerService->SetBlockedState(SectorId(*data), cell, BlockReason::UnmovableBlockPath, isBlocked);
}

// The pointer leads into m_sectors, so what it shows changes when a later pass is applied; it is
// null for an unknown sector.
const BlockService::BlockedGrid* BlockService::GetGrid(BusinessSectorsTypes sector) const {
    const SectorData* data = Find(sector);
    return data == nullptr ? nullptr : &data->Grid;
}

std::shared_ptr<ICityMap> BlockService::GetMap(BusinessSectorsTypes sector) const {
    const SectorData* data = Find(sector);
    return data == nullptr ? nullptr : data->Map;
}

Vector2Int BlockService::TargetPosition(BusinessSectorsTypes sector) const {
    const SectorData* data = Find(sector);
    return data == nullptr ? Vector2Int{} : data->TargetPosition;
}

void BlockService::NeedRecalculateGrid() {
    InvokeRecalculate(true);
}

void BlockService::WaitRecalculate(std::function<void()> onFinished) {
    // The callback is added before the request because the loop can finish inside
    // InvokeRecalculate, for example when the Town has no map, and would then dispatch without it.
    // An empty function only requests a pass.
    if (onFinished) {
        OnRecalculationFinished.AddOnce(std::move(onFinished)).Forget();
    }
    InvokeRecalculate(false);
}

void BlockService::InvokeRecalculate(bool waitFrame) {
    if (waitFrame) {
        // Requests made while one is waiting fold into it: five path blocking objects removed in
        // one frame lead to one pass on the next.
        if (m_waitFramePending) {
            return;
        }
        m_waitFramePending = true;
        m_waitFrame = rx::NextFrame(*jFrameHooks).Subscribe([this](rx::Unit) {
            // Cleared first, so a request raised during the pass can book a new frame.
            m_waitFramePending = false;
            InvokeRecalculate(false);
        });
        return;
    }
    // Counted even while a loop runs: the current pass may have taken its snapshot before the
    // change behind this request, so another must follow. Two requests during a pass give two more
    // passes.
    ++m_recalculationsLeft;
    if (m_loopRunning) {
        return;
    }
    m_loopRunning = true;
    StartPass();
}

void BlockService::StartPass() {
    if (m_recalculationsLeft < 1 || m_cancellation.IsCancellationRequested()) {
        EndLoop();
        return;
    }
    RecalculateSector(0);
}

// Handles the sectors one after another by calling itself with the next index, either directly or
// once the worker's result is applied. An index past the last sector means the pass is over.
void BlockService::RecalculateSector(std::size_t index) {
    if (index >= m_sectors.size()) {
        // The signal goes out while m_loopRunning is still set, so a listener that asks for
        // another pass adds to this loop instead of starting a second one inside it.
        jSignalOnRecaclutationExecuted->Dispatch();
        --m_recalculationsLeft;
        StartPass();
        return;
    }
    SectorData& data = m_sectors[index];
    // Only the Town computes path blocks: the other sectors' maps stay empty and never change.
    if (data.Sector != BusinessSectorsTypes::Town || data.Map == nullptr) {
        RecalculateSector(index + 1);
        return;
    }
    std::shared_ptr<const SectorSnapshot> snapshot;
    std::shared_ptr<const BlockedCellsInput> input;
    BlockedGrid previous;
    try {
        auto taken = std::make_shared<SectorSnapshot>(TakeSectorSnapshot(*data.Map, {}));
        input = std::make_shared<BlockedCellsInput>(MakeInput(data, *taken));
        snapshot = std::move(taken);
        previous = data.Grid;
    } catch (const std::exception& error) {
        FailLoop(error.what());
        return;
    }
    // Runs on a worker: reads only the copies made above.
    std::function<std::vector<Change>()> work = [snapshot, input, previous] {
        const std::vector<std::uint8_t> cells = CalculateBlockedCells(*snapshot, *input);
        // After a change of size the old cells cannot be compared and count as 0, which matches
        // ApplyChanges filling the resized grid with zeros. The list then holds just the blocked
        // cells.
        const bool sameSize = previous.Width == snapshot->Width && previous.Height == snapshot->Height &&
                              previous.Cells.size() == cells.size();
        std::vector<Change> changes;
        for (int x = 0; x < snapshot->Width; ++x) {
            for (int y = 0; y < snapshot->Height; ++y) {
                const std::size_t at = snapshot->Index(x, y);
                const std::uint8_t before = sameSize ? previous.Cells[at] : 0;
                if (cells[at] != before) {
                    changes.push_back({{x, y}, cells[at] != 0});
                }
            }
        }
        return changes;
    };
    const int width = snapshot->Width;
    const int height = snapshot->Height;
    const auto apply = [this, index, width, height](const std::vector<Change>& changes) {
        ApplyChanges(m_sectors[index], width, height, changes);
        RecalculateSector(index + 1);
    };
    m_pass = tasks::RunAsync(*jWorkerPool, *jDispatcher, std::move(work))
                 .Subscribe([apply](const std::vector<Change>& changes) { apply(changes); },
                            [this](std::exception_ptr error) {
                                std::string reason = "unknown error";
                                // Rethrowing is the way to get at the text of the stored
                                // exception; one that does not derive from std::exception keeps
                                // "unknown error".
                                try {
                                    std::rethrow_exception(error);
                                } catch (const std::exception& thrown) {
                                    reason = thrown.what();
                                } catch (...) {
                                }
                                FailLoop(reason);
                            });
}

void BlockService::ApplyChanges(SectorData& data, int width, int height, const std::vector<Change>& changes) {
    if (data.Grid.Width != width || data.Grid.Height != height ||
        data.Grid.Cells.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        data.Grid.Width = width;
        data.Grid.Height = height;
        data.Grid.Cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    data.Width = width;
    data.Height = height;
    for (const Change& change : changes) {
        data.Grid.Cells[data.Grid.Index(change.Cell)] = change.Blocked ? 1 : 0;
        SetBlocked(data.Sector, change.Cell, change.Blocked);
        // Sent after `Grid` and the blocker are updated, so a listener that calls IsCellBlocked
        // for this cell gets the new answer.
        if (HasObjectAt(data, change.Cell)) {
            m_onCellStateChanged.Dispatch(SectorId(data), change.Cell, change.Blocked);
        }
    }
}

// A failure gives up the pending requests as well. The waiting callbacks still run through
// EndLoop, so being called does not mean that a pass succeeded.
void BlockService::FailLoop(const std::string& reason) {
    FD_LOG_ERROR(LoggingChannel::Map, "[BlockService] A recalculation failed: " + reason);
    m_recalculationsLeft = 0;
    EndLoop();
}

void BlockService::EndLoop() {
    m_loopRunning = false;
    // A cancelled loop leaves its requests: the next loop starts from one.
    m_recalculationsLeft = 0;
    // Has to come last: with the flag and the count already reset, a listener may call
    // WaitRecalculate from here and start a new loop, while a reset afterwards would wipe out its
    // request.
    OnRecalculationFinished.Dispatch();
}

}  // namespace fd
