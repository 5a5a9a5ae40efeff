/*
 * Stores which map object stands on which cell of a sector map and answers placement questions
 * about rectangles of cells. Placing, removing and moving write the cells, keep a running count of
 * occupied ones and notify the cell listeners. The rectangle test for a building being placed also
 * looks for a merge partner and reports it through a signal, remembering the last one reported
 * between calls. The tile size has to be read before CreateGrid, which copies it for the cell
 * origins, and the signals and services are looked up on first use.
 */
#include "city/map/MCityGrid.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>

#include "city/map/CityMapServices.h"
#include "city/map/CitySectors.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/MapViewSignals.h"

namespace fd {

namespace {

// Cell arithmetic is done in 64 bits, so that footprints and ranges near the int limits neither
// overflow nor wrap into the grid.
using Wide = long long;

// Clamps before narrowing: a footprint of 2 at x = 2147483647 ends at INT_MAX instead of wrapping
// to a negative cell.
int Saturate(Wide value) {
    return static_cast<int>(std::clamp<Wide>(value, INT_MIN, INT_MAX));
}

// The whole parts of an object's dimensions.
engine::Vector2Int Footprint(const IMapObject& mapObject) {
    const Vector2F dimensions = mapObject.Dimensions();
    return {dimensions.intX(), dimensions.intY()};
}

// The cell one past the footprint at `position`.
engine::Vector2Int FootprintEnd(engine::Vector2Int position, engine::Vector2Int footprint) {
    return {Saturate(Wide{position.x} + footprint.x), Saturate(Wide{position.y} + footprint.y)};
}

// A null city map, or one without a locked map, counts as having no locked cells. The cell is
// tested as a rectangle of 1 x 1.
bool IsLocked(const ICityMap* cityMap, engine::Vector2Int cell) {
    if (cityMap == nullptr) {
        return false;
    }
    const std::shared_ptr<CitySubLockedMap>& locked = cityMap->SubLockedMap();
    return locked != nullptr && locked->ContainsLockedSectors(cell, {1, 1});
}

}  // namespace

void MCityGrid::Inject(ioc::Injector& in) {
    in(jCityMapSettings)(jServices);
}

// The flag is set before the lookups, so there is one attempt, and whatever the finder lacks stays
// null; users of these pointers have to test them. Pointers filled in beforehand are kept. While
// jServices is null the flag stays unset, so a later call can still resolve.
void MCityGrid::ResolveServices() const {
    if (m_servicesResolved || jServices == nullptr) {
        return;
    }
    m_servicesResolved = true;
    if (fSignalMergeBuilding == nullptr) {
        fSignalMergeBuilding = jServices->Find<SignalMergeBuilding>();
    }
    if (fSignalOnMapObjectMoved == nullptr) {
        fSignalOnMapObjectMoved = jServices->Find<SignalOnMapObjectMoved>();
    }
    if (fMergeService == nullptr) {
        fMergeService = jServices->Find<IMergeService>();
    }
    if (fPlatformsService == nullptr) {
        fPlatformsService = jServices->Find<IPlatformsService>();
    }
}

// Reads through the injected settings, so Inject has to run first.
void MCityGrid::PostConstruct() {
    m_tileSize = jCityMapSettings->GridCellScale();
}

// Adds to a copy of the list and then swaps the copy in. A raise in progress keeps walking the
// list it started with.
int MCityGrid::AddMapCellsChangedListener(CellsChangedListener listener) {
    const std::lock_guard<std::mutex> lock(m_listenersMutex);
    const int handle = m_nextListenerHandle++;
    auto next = std::make_shared<Listeners>(*m_listeners);
    next->emplace_back(handle, std::move(listener));
    m_listeners = std::move(next);
    return handle;
}

// An unknown handle changes nothing. A raise that took its list earlier may still call the removed
// listener once more.
void MCityGrid::RemoveMapCellsChangedListener(int handle) {
    const std::lock_guard<std::mutex> lock(m_listenersMutex);
    auto next = std::make_shared<Listeners>(*m_listeners);
    next->erase(std::remove_if(next->begin(), next->end(),
                               [handle](const auto& entry) { return entry.first == handle; }),
                next->end());
    m_listeners = std::move(next);
}

// Takes the current list under the lock but calls the listeners outside it. A listener may
// therefore add or remove listeners, which would otherwise block on the same mutex.
void MCityGrid::RaiseCellsChanged(engine::Vector2Int start, engine::Vector2Int end, CellTileType type) const {
    std::shared_ptr<const Listeners> listeners;
    {
        const std::lock_guard<std::mutex> lock(m_listenersMutex);
        listeners = m_listeners;
    }
    for (const auto& entry : *listeners) {
        if (entry.second) {
            entry.second(start, end, type);
        }
    }
}

// A width or height of zero or less leaves an empty 0 x 0 grid, in which Contains is false for
// every cell. The cells are cleared before the resize because resize alone would keep the old
// objects in the entries that remain.
void MCityGrid::CreateGrid(int width, int height) {
    m_cells.clear();
    m_occupied = 0;
    if (width <= 0 || height <= 0) {
        m_width = 0;
        m_height = 0;
        return;
    }
    m_width = width;
    m_height = height;
    m_cellSize = m_tileSize;
    m_cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// In a grid 3 wide and 4 high, cell (2, 1) is entry 2 * 4 + 1 = 9. The pointer leads into m_cells,
// so it must not be kept across CreateGrid.
const std::shared_ptr<IMapObject>* MCityGrid::ValueAt(int x, int y) const {
    if (!Contains(x, y)) {
        return nullptr;
    }
    return &m_cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(m_height) +
                    static_cast<std::size_t>(y)];
}

std::shared_ptr<IMapObject>* MCityGrid::MutableValueAt(int x, int y) {
    // Shares the bounds check and index of ValueAt. Casting const away is valid here because this
    // method itself runs on a non-const grid.
    return const_cast<std::shared_ptr<IMapObject>*>(std::as_const(*this).ValueAt(x, y));
}

CityGridCellRef MCityGrid::Cell(int x, int y) const {
    const std::shared_ptr<IMapObject>* value = ValueAt(x, y);
    if (value == nullptr) {
        return nullptr;
    }
    return {*value, Vector2F(m_cellSize * static_cast<float>(x), m_cellSize * static_cast<float>(y))};
}

// Placing on an empty cell adds 1 to the count, clearing a held cell subtracts 1, and replacing
// one object by another adds 0. Code that changes a cell without this method has to correct
// m_occupied itself, as ClearGrid does.
void MCityGrid::Write(std::shared_ptr<IMapObject>& cell, std::shared_ptr<IMapObject> value) {
    m_occupied += (value != nullptr ? 1 : 0) - (cell != nullptr ? 1 : 0);
    cell = std::move(value);
}

std::shared_ptr<IMapObject> MCityGrid::GetMapObject(Vector2F position) const {
    const std::shared_ptr<IMapObject>* cell = ValueAt(position.intX(), position.intY());
    return cell != nullptr ? *cell : nullptr;
}

// Fills the object's footprint and takes over cells that another object holds; testing for
// conflicts beforehand is up to the caller. An object of 2 x 3 at (4, 5) covers x 4 to 5 and y 5
// to 7, and the listeners get (6, 8) as the end. Null and tiles are ignored.
void MCityGrid::SetMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) {
    ResolveServices();
    if (mapObject == nullptr || mapObject->MapObjectType() == MapObjectintTypes::Tiles) {
        return;
    }
    const engine::Vector2Int footprint = Footprint(*mapObject);
    const engine::Vector2Int end = FootprintEnd(position, footprint);
    for (Wide x = position.x; x < Wide{position.x} + footprint.x; ++x) {
        for (Wide y = position.y; y < Wide{position.y} + footprint.y; ++y) {
            // The bounds are tested on the 64-bit values, so the casts below see numbers that fit
            // an int. A cell outside is logged and skipped, while the rest of the footprint is
            // still written.
            const bool inside = 0 <= x && x < m_width && 0 <= y && y < m_height;
            std::shared_ptr<IMapObject>* cell =
                inside ? MutableValueAt(static_cast<int>(x), static_cast<int>(y)) : nullptr;
            if (cell == nullptr) {
                engine::Log::Error(std::to_string(x) + ", " + std::to_string(y) + " onto " +
                                   std::to_string(m_width) + " " + std::to_string(m_height));
                continue;
            }
            Write(*cell, mapObject);
        }
    }
    RaiseCellsChanged(position, end, CellTileType::Closed);
    // The position is stored after the listeners ran, so during the event the object still reports
    // its earlier one.
    mapObject->MapPosition(Vector2F(position));
}

void MCityGrid::RemoveMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) {
    ResolveServices();
    if (mapObject == nullptr || mapObject->MapObjectType() == MapObjectintTypes::Tiles) {
        return;
    }
    const engine::Vector2Int footprint = Footprint(*mapObject);
    const engine::Vector2Int end = FootprintEnd(position, footprint);
    // Only the part of the footprint inside the grid, and there only the cells this object holds:
    // a stale footprint must not free a neighbour's cells.
    const Wide fromX = std::max<Wide>(position.x, 0);
    const Wide toX = std::min<Wide>(Wide{position.x} + footprint.x, m_width);
    const Wide fromY = std::max<Wide>(position.y, 0);
    const Wide toY = std::min<Wide>(Wide{position.y} + footprint.y, m_height);
    for (Wide x = fromX; x < toX; ++x) {
        for (Wide y = fromY; y < toY; ++y) {
            std::shared_ptr<IMapObject>* cell = MutableValueAt(static_cast<int>(x), static_cast<int>(y));
            if (cell != nullptr && *cell == mapObject) {
                Write(*cell, nullptr);
            }
        }
    }
    // The event covers the whole footprint, including parts outside the grid and cells that were
    // not freed.
    RaiseCellsChanged(position, end, CellTileType::Free);
}

// Removal has to come first. When a 2 x 2 object goes from (3, 3) to (4, 3), both places share
// column 4, and removing last would free cells just written. Listeners get Free for the old place
// and then Closed for the new one, before the move signal goes out.
void MCityGrid::MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                              const std::shared_ptr<IMapObject>& mapObject) {
    ResolveServices();
    RemoveMapObject(oldPosition, mapObject);
    SetMapObject(newPosition, mapObject);
    if (fSignalOnMapObjectMoved != nullptr) {
        fSignalOnMapObjectMoved->Dispatch(oldPosition, newPosition, mapObject);
    }
}

// Writes a single cell whatever the object's footprint. Unlike SetMapObject it takes tiles and
// null too and leaves the object's map position alone.
void MCityGrid::SetMapCell(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) {
    ResolveServices();
    std::shared_ptr<IMapObject>* cell = MutableValueAt(position.x, position.y);
    if (cell == nullptr) {
        engine::Log::Error(std::to_string(position.x) + ", " + std::to_string(position.y) + " onto " +
                           std::to_string(m_width) + " " + std::to_string(m_height));
        return;
    }
    Write(*cell, mapObject);
    RaiseCellsChanged(position, position, CellTileType::Closed);
}

// Writes the cells directly and so resets the count by hand. The grid keeps its size, and the cell
// listeners are not told.
void MCityGrid::ClearGrid() {
    for (std::shared_ptr<IMapObject>& cell : m_cells) {
        cell = nullptr;
    }
    m_occupied = 0;
}

// An object spanning several cells is met once per cell; the set of seen pointers keeps one cache
// entry for it.
void MCityGrid::CacheGrid() {
    m_cacheMapObjectPositions.clear();
    std::unordered_set<const IMapObject*> seen;
    for (const std::shared_ptr<IMapObject>& cell : m_cells) {
        if (cell != nullptr && seen.insert(cell.get()).second) {
            m_cacheMapObjectPositions.emplace_back(cell, cell->MapPosition());
        }
    }
}

// Puts the objects back where they stood at the last CacheGrid, even if they have moved since,
// because SetMapObject also rewrites their map position. The cache is kept, so the same state can
// be restored again.
std::vector<std::shared_ptr<IMapObject>> MCityGrid::RestoreGrid() {
    ClearGrid();
    std::vector<std::shared_ptr<IMapObject>> restored;
    restored.reserve(m_cacheMapObjectPositions.size());
    for (const auto& [mapObject, position] : m_cacheMapObjectPositions) {
        SetMapObject({position.intX(), position.intY()}, mapObject);
        restored.push_back(mapObject);
    }
    return restored;
}

bool MCityGrid::IsPartOfPlatform(const IMapObject& mapObject) const {
    return fPlatformsService != nullptr && fPlatformsService->IsPartOfPlatform(mapObject.MapID().Value());
}

// True means the rectangle, with both corners included, is blocked. False means it is free or
// holds a merge twin, an object of the same id and level that can merge. With merging off or an
// unverified object in the way, the first foreign object decides at once.
bool MCityGrid::ContainsOtherMapObjects(engine::Vector2Int startCell, engine::Vector2Int endCell,
                                        const SearchData& context, bool sendEvent) {
    ResolveServices();
    MapObjectId wanted = context.MapObjectId;
    // Level 0 is treated as level 1, so a building without a level still matches a level 1 twin.
    if (wanted.Level == 0) {
        wanted.Level = 1;
    }
    const bool mergeActive = fMergeService != nullptr && fMergeService->IsActive();
    // Locked cells and cells outside the grid are taken, but a merge twin found elsewhere in the
    // rectangle still wins over them.
    bool taken = false;
    std::shared_ptr<IMapObject> firstOther;
    // The counters are wider than int, so a range that ends at INT_MAX still terminates.
    for (Wide x = startCell.x; x <= endCell.x; ++x) {
        for (Wide y = startCell.y; y <= endCell.y; ++y) {
            const engine::Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
            if (IsLocked(context.CityMap, cell)) {
                taken = true;
                continue;
            }
            const std::shared_ptr<IMapObject>* gridCell = ValueAt(cell.x, cell.y);
            if (gridCell == nullptr) {
                taken = true;
                continue;
            }
            const std::shared_ptr<IMapObject>& other = *gridCell;
            if (other == nullptr || other->MapID() == context.BuildingMapId || IsPartOfPlatform(*other) ||
                other->MapObjectType() == MapObjectintTypes::Tiles) {
                continue;
            }
            if (!other->IsVerificated() || !mergeActive) {
                return true;
            }
            const auto* mergeable = dynamic_cast<const IMergeable*>(other.get());
            const bool isMergeable = mergeable != nullptr && mergeable->MergeIsEnabled();
            // A platform occupies only the cells it reports as its points; gaps inside its
            // bounding rectangle do not block.
            if (const auto* platform = dynamic_cast<const IPlatformMapObject*>(other.get());
                platform != nullptr && !platform->ContainsPoint(cell)) {
                continue;
            }
            if (other->Id() == wanted && CellContainsPoint(*other, cell) && isMergeable) {
                Notify(other, true, sendEvent);
                return false;
            }
            if (firstOther == nullptr) {
                firstOther = other;
            }
        }
    }
    if (sendEvent) {
        m_lastPositiveCell = nullptr;
    }
    Notify(firstOther, false, sendEvent);
    return firstOther != nullptr || taken;
}

// When the last twin shown was B and A is found now, the signal carries (null, false) to withdraw
// B and then (A, true).
void MCityGrid::Notify(const std::shared_ptr<IMapObject>& mapObject, bool value, bool sendEvent) {
    // The last twin shown follows only the tests that report: a silent test (a placement search,
    // the overlay) must not make the next report forget to withdraw the twin the player sees.
    if (!sendEvent) {
        return;
    }
    if (m_lastPositiveCell != nullptr && m_lastPositiveCell != mapObject) {
        DispatchMerge(nullptr, false);
        m_lastPositiveCell = mapObject;
    }
    if (m_lastPositiveCell == nullptr && mapObject != nullptr) {
        DispatchMerge(mapObject, true);
        m_lastPositiveCell = mapObject;
    }
    DispatchMerge(mapObject, value);
}

void MCityGrid::DispatchMerge(const std::shared_ptr<IMapObject>& mapObject, bool value) const {
    if (fSignalMergeBuilding != nullptr) {
        fSignalMergeBuilding->Dispatch(mapObject, value);
    }
}

// The stricter, silent test: it looks for no merge twin, sends no signal, and counts parts of
// platforms as blocking. Only the object with exceptMapId and tiles are passed over. Locked cells
// and cells outside the grid block.
bool MCityGrid::ContainsBlockingMapObjects(engine::Vector2Int startCell, engine::Vector2Int endCell,
                                           const ICityMap& cityMap, int exceptMapId) const {
    ResolveServices();
    for (Wide x = startCell.x; x <= endCell.x; ++x) {
        for (Wide y = startCell.y; y <= endCell.y; ++y) {
            const engine::Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
            if (IsLocked(&cityMap, cell)) {
                return true;
            }
            const std::shared_ptr<IMapObject>* gridCell = ValueAt(cell.x, cell.y);
            if (gridCell == nullptr) {
                return true;
            }
            const std::shared_ptr<IMapObject>& other = *gridCell;
            if (other != nullptr && other->MapID().Value() != exceptMapId &&
                other->MapObjectType() != MapObjectintTypes::Tiles) {
                return true;
            }
        }
    }
    return false;
}

void MCityGrid::RefreshMergeBuildingState(const std::shared_ptr<IMapObject>& mapObject, bool isMergeable) {
    ResolveServices();
    DispatchMerge(mapObject, isMergeable);
}

bool MCityGrid::Contains(int x, int y) const {
    return 0 <= x && x < m_width && 0 <= y && y < m_height;
}

// Tests that the whole rectangle fits. In a grid 10 wide, an object 3 wide fits at x 0 to 7, since
// 7 < 10 - 3 + 1, while at 8 it would reach past the edge.
bool MCityGrid::Contains(engine::Vector2Int leftBottomPos, engine::Vector2Int dimension) const {
    return 0 <= leftBottomPos.x && leftBottomPos.x < Wide{m_width} - dimension.x + 1 &&
           0 <= leftBottomPos.y && leftBottomPos.y < Wide{m_height} - dimension.y + 1;
}

// The far edges are excluded: an object 2 wide at x = 4 contains x 4 and 5 but not 6.
bool MCityGrid::CellContainsPoint(const IMapObject& cellObject, engine::Vector2Int pos) {
    const Vector2F position = cellObject.MapPosition();
    const engine::Vector2Int footprint = Footprint(cellObject);
    const Wide left = position.intX();
    const Wide bottom = position.intY();
    return left <= pos.x && pos.x < left + footprint.x && bottom <= pos.y && pos.y < bottom + footprint.y;
}

}  // namespace fd
