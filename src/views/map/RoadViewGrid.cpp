/*
 * Keeps track of the road on each cell of a city grid and recomputes road tiles when their
 * surroundings change. A cell stores a slot number, 0 when empty, and the slot holds either a
 * road's view or a model still waiting for its view. Adding or removing a road changes the slot
 * and the drivable kind first, then collects the views around the cell; each gets a neighbour mask
 * and joins the dirty list, which Redraw draws. While the grid is under construction the collected
 * views are only remembered, and SetUnderConstruction(false) updates them. UpdateRoads recomputes
 * the whole grid from a snapshot of the slots instead.
 */
#include "views/map/RoadViewGrid.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/RoadTileRules.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {
namespace {

// The level of a city entry road, which connects across the map's edge.
constexpr int kCityEntryLevel = 200;

// The model decides, not the class of the view. Highway views keep their place in the grid and
// count as neighbours, but UpdateRoadTile passes over them.
bool IsHighwayView(const MapObjectView& view) {
    return engine::CachedDynamicCast<IHighwayRoad>(view.MapObjectModel().get()) != nullptr;
}

}  // namespace

// Negative sizes become 0, and InRange then refuses every cell. The size of m_drivable is read
// from m_slotOf, so m_slotOf must stay declared before it, and the two sides before both.
RoadViewGrid::RoadViewGrid(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_slotOf(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0),
      m_drivable(m_slotOf.size(), kNoDrivableRoad) {
    // The reach starts from the default directions, so the scan around a cell is wide enough
    // before any rules have been seen.
    for (const engine::Vector2Int d : DefaultAdjacentDirections()) {
        m_reach = std::max({m_reach, std::abs(d.x), std::abs(d.y)});
    }
}

// Rules are recognised by address and examined once. The reach only grows: a direction of (2, -1)
// raises a reach of 1 to 2, and from then on a change also updates views two cells away.
void RoadViewGrid::TakeReachOf(const TileRulesSettings& rules) {
    if (!m_rulesSeen.insert(&rules).second) {
        return;
    }
    if (rules.AdjacentDirections.size() < 4) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "[RoadViewGrid] Tile rules with " + std::to_string(rules.AdjacentDirections.size()) +
                           " directions, fewer than four: the grid uses those present.");
    }
    for (const engine::Vector2Int d : rules.AdjacentDirections) {
        m_reach = std::max({m_reach, std::abs(d.x), std::abs(d.y)});
    }
}

bool RoadViewGrid::InRange(engine::Vector2Int cell) const {
    return cell.x >= 0 && cell.x < m_width && cell.y >= 0 && cell.y < m_height;
}

// Cells run column by column: with a height of 10, cell (2, 3) has index 23, a step in x moves by
// 10 and a step in y by 1. DirectionsOf builds its steps on this order, so the two must change
// together. The cell must be in range, as nothing here tests it.
std::size_t RoadViewGrid::Index(engine::Vector2Int cell) const {
    return static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(m_height) +
           static_cast<std::size_t>(cell.y);
}

// Only the types Road and IntercityRoad are drivable. A model that starts on this very cell and
// measures 1 x 1 gets kDrivableRoad; one that starts on another cell or is larger gets
// kDrivableRoadElsewhere. A null model clears the cell. The caller must have checked the range.
void RoadViewGrid::SetDrivable(engine::Vector2Int cell, const IMapObject* model) {
    std::uint8_t kind = kNoDrivableRoad;
    if (model != nullptr) {
        const MapObjectintTypes type = model->MapObjectType();
        if (type == MapObjectintTypes::Road || type == MapObjectintTypes::IntercityRoad) {
            const Vector2F position = model->MapPosition();
            const Vector2F size = model->Dimensions();
            const bool justThisCell = position.intX() == cell.x && position.intY() == cell.y &&
                                      size.intX() == 1 && size.intY() == 1;
            kind = justThisCell ? kDrivableRoad : kDrivableRoadElsewhere;
        }
    }
    // Unlike m_slotOf, this table runs row by row: with a width of 20, cell (2, 3) is entry 62,
    // not the number Index gives.
    m_drivable[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(cell.x)] = kind;
    // Erased first in every case, so a cell is listed at most once and leaves the list when its
    // road goes or is replaced by one of another level.
    std::erase(m_entryRoadCells, cell);
    if (model != nullptr && model->Level() == kCityEntryLevel) {
        m_entryRoadCells.push_back(cell);
    }
}

// Null for an empty cell and also for a waiting road, whose slot has no view. Callers that must
// tell these apart read the slot itself.
MapObjectView* RoadViewGrid::ViewAt(std::size_t index) const {
    const std::uint32_t slot = m_slotOf[index];
    return slot != 0 ? m_slots[slot - 1].view.Get() : nullptr;
}

void RoadViewGrid::Put(std::size_t index, MapObjectView& view, RoadMapObjectView* road) {
    Slot slot;
    slot.view = engine::ObjectRef<MapObjectView>(&view);
    slot.road = road;
    PutSlot(index, std::move(slot));
}

// An occupied cell keeps its slot number and has the content replaced; an empty one takes a freed
// number before the list grows. Numbers start at 1, so slot n lives at m_slots[n - 1] and 0 stays
// free to mean empty.
void RoadViewGrid::PutSlot(std::size_t index, Slot slot) {
    std::uint32_t& held = m_slotOf[index];
    if (held == 0) {
        if (!m_freeSlots.empty()) {
            held = m_freeSlots.back();
            m_freeSlots.pop_back();
        } else {
            m_slots.emplace_back();
            held = static_cast<std::uint32_t>(m_slots.size());
        }
    }
    Slot& kept = m_slots[held - 1];
    // The old content leaves the count and the new one enters it, so a waiting road replaced by
    // its view lowers the count by one, while one waiting road replacing another leaves it
    // unchanged.
    m_waitingRoads -= kept.waits ? 1 : 0;
    m_waitingRoads += slot.waits ? 1 : 0;
    kept = std::move(slot);
}

void RoadViewGrid::Empty(std::size_t index) {
    std::uint32_t& slot = m_slotOf[index];
    if (slot == 0) {
        return;
    }
    m_waitingRoads -= m_slots[slot - 1].waits ? 1 : 0;
    // Reset before the number is given up, so the freed slot holds no view and does not count as
    // waiting; PutSlot would otherwise subtract it a second time on reuse.
    m_slots[slot - 1] = {};
    m_freeSlots.push_back(slot);
    slot = 0;
}

namespace {

void LogOutside(const std::optional<Id_IMapObject>& mapId, engine::Vector2Int cell, int width, int height) {
    FD_LOG_WARNING(LoggingChannel::Debug,
                   "[RoadViewGrid] The road " + (mapId.has_value() ? std::to_string(mapId->Value()) : "?") +
                       " at (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                       ") lies outside the " + std::to_string(width) + " x " + std::to_string(height) +
                       " grid: it is left out of the tiles.");
}

// Compares ownership rather than locked pointers, so it still tells two models apart after both
// have been destroyed, when lock() would give null for each.
bool SameOwner(const std::weak_ptr<IMapObject>& a, const std::weak_ptr<IMapObject>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

void RoadViewGrid::AddRoad(MapObjectView& view) {
    const engine::Vector2Int cell = view.GridPosition();
    if (!InRange(cell)) {
        LogOutside(view.MapId(), cell, m_width, m_height);
        return;
    }
    const std::size_t index = Index(cell);
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    // The view of the road that waited here: the cell holds the same road as before.
    bool joins = false;
    // Must be read before Put, which overwrites the waiting entry. When the view's model is the
    // one that waited here, the drivable kind is already set and the neighbours' masks already
    // count the road, so the narrow update is enough.
    if (const std::uint32_t held = m_slotOf[index];
        held != 0 && m_slots[held - 1].waits && model != nullptr) {
        joins = m_slots[held - 1].waiting.lock() == model;
    }
    m_roadsCache.insert(&view);
    Put(index, view, dynamic_cast<RoadMapObjectView*>(&view));
    if (joins) {
        UpdateJoinedTiles(cell);
        return;
    }
    SetDrivable(cell, model.get());
    UpdateRoadTiles(cell);
}

// The rules and type are copied into the slot so that neighbours can compute their masks without
// the view or a locked model. The model is held weakly: once it is destroyed the slot remains, but
// the road no longer counts as a neighbour.
void RoadViewGrid::AddWaitingRoad(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell) {
    if (model == nullptr) {
        return;
    }
    if (!InRange(cell)) {
        LogOutside(model->MapID(), cell, m_width, m_height);
        return;
    }
    Slot slot;
    slot.waits = true;
    slot.waiting = model;
    slot.waitingRules = &RoadTileRulesFor(static_cast<int>(model->MapObjectType()));
    slot.waitingType = model->ObjectTypeID().Value();
    PutSlot(Index(cell), std::move(slot));
    SetDrivable(cell, model.get());
    UpdateRoadTiles(cell);
}

bool RoadViewGrid::RemoveWaitingRoad(const std::weak_ptr<IMapObject>& model, engine::Vector2Int cell) {
    if (!InRange(cell)) {
        return false;
    }
    const std::uint32_t held = m_slotOf[Index(cell)];
    // The cell may by now hold the road's view or another road. Only the entry of this very model
    // is removed, and the false result tells the caller that nothing changed.
    if (held == 0 || !m_slots[held - 1].waits || !SameOwner(m_slots[held - 1].waiting, model)) {
        return false;
    }
    Empty(Index(cell));
    SetDrivable(cell, nullptr);
    UpdateRoadTiles(cell);
    return true;
}

void RoadViewGrid::RemoveRoad(MapObjectView& view) {
    // Both sets hold plain pointers, so the view has to leave them whether or not it still stands
    // in its cell.
    m_roadsCache.erase(&view);
    m_changedRoads.erase(&view);
    const engine::Vector2Int cell = view.GridPosition();
    // Another view may have taken the cell since; clearing it without this test would remove the
    // wrong road. The signal below goes out in either case, after the neighbours' tiles have been
    // handled.
    if (InRange(cell) && ViewAt(Index(cell)) == &view) {
        Empty(Index(cell));
        SetDrivable(cell, nullptr);
        UpdateRoadTiles(cell);
    }
    OnRoadViewRemovedSignal.Dispatch(&view);
}

std::uint32_t RoadViewGrid::ComputeMask(const RoadMapObjectView& view,
                                        std::array<RoadMapObjectView*, 4>& adjacent) const {
    // Without a pass the mask reads the grid and changes nothing of it.
    return const_cast<RoadViewGrid*>(this)->MaskOf(view, adjacent, nullptr);
}

// Translates the directions of a set of rules into index offsets, once per pass and set. With a
// height of 10, (1, 0) becomes 10 and (0, -1) becomes -1. The offsets hold only for cells whose
// directions stay inside the grid; elsewhere they would wrap into another column.
const RoadViewGrid::PassDirections& RoadViewGrid::DirectionsOf(const TileRulesSettings& rules) {
    for (const PassDirections& known : m_passDirections) {
        if (known.rules == &rules) {
            return known;
        }
    }
    PassDirections& made = m_passDirections.emplace_back();
    made.rules = &rules;
    for (const engine::Vector2Int d : rules.AdjacentDirections) {
        made.steps.push_back(static_cast<std::ptrdiff_t>(d.x) * m_height + d.y);
        if (std::abs(d.x) + std::abs(d.y) == 1) {
            made.unitIndexes.push_back(made.steps.size() - 1);
        }
    }
    return made;
}

// The first direction ends up in the highest bit: of four directions, with the first and third
// occupied, the mask is 1010, or 10. The adjacent list is filled from the front in direction
// order, not by direction, with at most four direct neighbours. A neighbour that counts but has no
// road view, such as a waiting road, takes a place there as null.
std::uint32_t RoadViewGrid::MaskOf(const RoadMapObjectView& view, std::array<RoadMapObjectView*, 4>& adjacent,
                                   const std::vector<PassCell>* pass) {
    const engine::Vector2Int cell = view.GridPosition();
    adjacent.fill(nullptr);
    std::size_t slot = 0;
    if (pass == nullptr) {
        const TileRulesSettings& rules = view.TileRules();
        const auto model = view.MapObjectModel();
        // A city entry road counts the cells beyond the edge as occupied in the four direct
        // directions, so its tile connects to the outside. Diagonals and longer steps beyond the
        // edge stay empty.
        const bool cityEntry = model != nullptr && model->Level() == kCityEntryLevel;
        const int typeId = model != nullptr ? model->ObjectTypeID().Value() : 0;
        // Whether a neighbour of another type is refused: always under egoistic rules, else when
        // the neighbour's own rules are egoistic.
        const auto sameType = [typeId](const MapObjectView& other) {
            const auto otherModel = other.MapObjectModel();
            return otherModel != nullptr && otherModel->ObjectTypeID().Value() == typeId;
        };
        return NeighbourMask(
            rules.AdjacentDirections, cell, [&](engine::Vector2Int at, engine::Vector2Int d) {
                const bool unit = std::abs(d.x) + std::abs(d.y) == 1;
                if (!InRange(at)) {
                    return cityEntry && unit;
                }
                const std::uint32_t held = m_slotOf[Index(at)];
                if (held == 0) {
                    return false;
                }
                const Slot& there = m_slots[held - 1];
                RoadMapObjectView* road = nullptr;
                if (there.waits) {
                    // A road without its view yet: what its view will read.
                    if (there.waiting.expired()) {
                        return false;
                    }
                    // Either side can insist on equal types. If the neighbour's rules are egoistic
                    // and its type is 5, a road of type 7 does not count it, even when its own
                    // rules would accept any type.
                    const bool egoistic = rules.EgoisticRules || (there.waitingRules != nullptr &&
                                                                  there.waitingRules->EgoisticRules);
                    if (egoistic && there.waitingType != typeId) {
                        return false;
                    }
                } else {
                    MapObjectView* other = there.view.Get();
                    if (other == nullptr) {
                        return false;
                    }
                    road = there.road;
                    const bool egoistic =
                        rules.EgoisticRules || (road != nullptr && road->TileRules().EgoisticRules);
                    if (egoistic && !sameType(*other)) {
                        return false;
                    }
                }
                if (unit && slot < adjacent.size()) {
                    adjacent[slot++] = road;
                }
                return true;
            });
    }
    // A full pass reads what it took of the cells at its start: a flag byte and a type for each
    // direction, the cells themselves only to name the direct neighbours. A view whose directions
    // all lie inside the grid needs no range test per direction. The bits go in the order
    // NeighbourMask gives them.
    const std::vector<PassCell>& cells = *pass;
    const PassCell* self = PassCellOf(view, cells);
    const TileRulesSettings& rules = self != nullptr ? *self->rules : view.TileRules();
    int typeId = 0;
    if (self != nullptr) {
        // A view without a model compares as type 0, as in the path without a pass. Its
        // neighbours' entries keep kNoModelType, so a model missing on their side is not taken for
        // type 0.
        typeId = self->typeId == kNoModelType ? 0 : self->typeId;
    } else if (const auto model = view.MapObjectModel()) {
        typeId = model->ObjectTypeID().Value();
    }
    const bool egoisticRules = rules.EgoisticRules;
    const auto occupiedBy = [&](const PassCell& other, unsigned char flags) {
        return !(egoisticRules || (flags & kEgoistic) != 0) || other.typeId == typeId;
    };
    // The loop below reads cells by offset without a range test, so m_reach must already cover
    // these rules; UpdateRoadTile sees to that before it asks for the mask. With a width of 40 and
    // a reach of 2, columns 2 to 37 qualify.
    const bool inside = cell.x - m_reach >= 0 && cell.y - m_reach >= 0 && cell.x + m_reach < m_width &&
                        cell.y + m_reach < m_height;
    std::uint32_t mask = 0;
    if (inside) {
        // Without branches per direction: a neighbour counts when a view stands there and either
        // neither side's rules are egoistic or the types agree.
        const std::size_t hereIndex = Index(cell);
        const PassDirections& directions = DirectionsOf(rules);
        const std::uint32_t* slotsHere = m_slotOf.data() + hereIndex;
        const unsigned char* flags = m_passFlags.data();
        const int* types = m_passTypes.data();
        const std::size_t count = directions.steps.size();
        const std::ptrdiff_t* steps = directions.steps.data();
        const unsigned egoistic = egoisticRules ? 1U : 0U;
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t there = slotsHere[steps[k]];
            const unsigned flagsThere = flags[there];
            const unsigned needsType = egoistic | ((flagsThere & kEgoistic) != 0 ? 1U : 0U);
            const unsigned sameType = types[there] == typeId ? 1U : 0U;
            // Empty cells lead to entry 0, whose flags are 0, and so give a 0 bit without a test.
            // An occupied neighbour of another type gives 1 & (1 | 0) = 1 when neither side is
            // egoistic, and 1 & (0 | 0) = 0 when one is. This needs kOccupied to be the lowest
            // bit.
            mask = (mask << 1U) | ((flagsThere & kOccupied) & ((needsType ^ 1U) | sameType));
        }
        // The direct neighbours that count, in the order of the directions.
        for (const std::size_t k : directions.unitIndexes) {
            // Direction k was shifted in k-th, so its bit is counted from the top: of 8
            // directions, the first is bit 7 and the last bit 0.
            if (slot < adjacent.size() && ((mask >> (count - 1 - k)) & 1U) != 0) {
                adjacent[slot++] = cells[slotsHere[steps[k]]].road;
            }
        }
        return mask;
    }
    // Near the edge each direction needs its own range test, and only here can the city entry rule
    // apply, since an inner cell has no direction that leaves the grid.
    const auto model = view.MapObjectModel();
    const bool cityEntry = model != nullptr && model->Level() == kCityEntryLevel;
    for (const engine::Vector2Int d : rules.AdjacentDirections) {
        const engine::Vector2Int at{cell.x + d.x, cell.y + d.y};
        const bool unit = std::abs(d.x) + std::abs(d.y) == 1;
        bool occupied = false;
        if (!InRange(at)) {
            occupied = cityEntry && unit;
        } else if (const std::uint32_t there = m_slotOf[Index(at)]; m_passFlags[there] != 0) {
            const unsigned char flags = m_passFlags[there];
            const PassCell& other = cells[there];
            occupied = occupiedBy(other, flags);
            if (occupied && unit && slot < adjacent.size()) {
                adjacent[slot++] = other.road;
            }
        }
        mask = (mask << 1U) | (occupied ? 1U : 0U);
    }
    return mask;
}

// Snapshot entries are found by slot number, so no slot may be added between filling the snapshot
// and reading it. An entry counts only if it belongs to this very view and has rules; otherwise
// the caller asks the view itself.
const RoadViewGrid::PassCell* RoadViewGrid::PassCellOf(const RoadMapObjectView& view,
                                                       const std::vector<PassCell>& cells) const {
    const engine::Vector2Int cell = view.GridPosition();
    if (!InRange(cell)) {
        return nullptr;
    }
    const PassCell& taken = cells[m_slotOf[Index(cell)]];
    return taken.view == &view && taken.rules != nullptr ? &taken : nullptr;
}

void RoadViewGrid::UpdateRoadTile(MapObjectView& view, const std::vector<PassCell>* pass,
                                  RoadMapObjectView* known) {
    ++m_tileUpdates;
    auto* road = pass != nullptr ? known : dynamic_cast<RoadMapObjectView*>(&view);
    if (road == nullptr || IsHighwayView(view)) {
        return;
    }
    const PassCell* taken = pass != nullptr ? PassCellOf(*road, *pass) : nullptr;
    // Neighbouring roads often share their rules, so remembering the last set spares the lookup in
    // TakeReachOf. This must precede MaskOf, which relies on the reach.
    if (const TileRulesSettings* rules = taken != nullptr ? taken->rules : &road->TileRules();
        rules != m_lastRulesSeen) {
        m_lastRulesSeen = rules;
        TakeReachOf(*rules);
    }
    std::array<RoadMapObjectView*, 4> adjacent{};
    const std::uint32_t mask = MaskOf(*road, adjacent, pass);
    road->UpdateRoadTileType(mask, adjacent);
    // Only queued here and drawn later by Redraw. A view may be queued more than once, because
    // RedrawDirty passes over those already up to date.
    m_dirty.emplace_back(road);
}

std::size_t RoadViewGrid::RedrawDirty() {
    std::size_t drawn = 0;
    // Drawing a view changes no other view's tile: the list is taken whole, then emptied. Highway
    // views never join it (their tiles are not recomputed).
    const std::vector<engine::ObjectRef<RoadMapObjectView>> dirty = std::exchange(m_dirty, {});
    for (const engine::ObjectRef<RoadMapObjectView>& entry : dirty) {
        RoadMapObjectView* road = entry.Get();
        // Since it was queued, the view may have been destroyed, drawn already or removed from the
        // grid; only a view still in m_roadsCache is drawn.
        if (road != nullptr && !road->IsViewUpdated() && m_roadsCache.contains(road)) {
            road->UpdateRoadView();
            ++drawn;
        }
    }
    return drawn;
}

// Finds the outdated views by visiting every cell instead of reading the list, so its cost follows
// the size of the grid. The list is emptied afterwards, or a later RedrawDirty would go through
// the same views again.
std::size_t RoadViewGrid::RedrawByFullWalk() {
    std::size_t drawn = 0;
    for (std::size_t index = 0; index < m_slotOf.size(); ++index) {
        auto* road = dynamic_cast<RoadMapObjectView*>(ViewAt(index));
        if (road != nullptr && !road->IsViewUpdated() && !IsHighwayView(*road)) {
            road->UpdateRoadView();
            ++drawn;
        }
    }
    m_dirty.clear();
    return drawn;
}

std::size_t RoadViewGrid::Redraw() {
    return redrawByFullWalk ? RedrawByFullWalk() : RedrawDirty();
}

void RoadViewGrid::UpdateRoadTiles(engine::Vector2Int cell) {
    if (!updateRoadTiles) {
        return;
    }
    // A view at most `reach` cells away on each axis has the cell among its directions.
    const int reach = m_reach;
    std::vector<MapObjectView*> touched;
    for (int x = cell.x - reach; x <= cell.x + reach; ++x) {
        for (int y = cell.y - reach; y <= cell.y + reach; ++y) {
            if (!InRange({x, y})) {
                continue;
            }
            if (MapObjectView* view = ViewAt(Index({x, y}))) {
                touched.push_back(view);
            }
        }
    }
    // With a reach of 2 the square covers at most 25 cells. The views are gathered before the
    // first is updated, and the changed cell's own view is among them.
    UpdateTouched(touched);
}

void RoadViewGrid::UpdateJoinedTiles(engine::Vector2Int cell) {
    if (!updateRoadTiles) {
        return;
    }
    // The cell was occupied by the same road before: no mask around it changes, only the direct
    // neighbours' lists of adjacent views, which now name the view (in the order of the cells the
    // full update walks).
    std::vector<MapObjectView*> touched;
    for (const engine::Vector2Int at :
         {engine::Vector2Int{cell.x - 1, cell.y}, engine::Vector2Int{cell.x, cell.y - 1}, cell,
          engine::Vector2Int{cell.x, cell.y + 1}, engine::Vector2Int{cell.x + 1, cell.y}}) {
        if (InRange(at)) {
            if (MapObjectView* view = ViewAt(Index(at))) {
                touched.push_back(view);
            }
        }
    }
    UpdateTouched(touched);
}

void RoadViewGrid::UpdateTouched(const std::vector<MapObjectView*>& touched) {
    if (m_isUnderConstruction) {
        // The set keeps a view once however many changes touch it, so a long stretch of building
        // costs one update per view at the end.
        m_changedRoads.insert(touched.begin(), touched.end());
        return;
    }
    for (MapObjectView* view : touched) {
        UpdateRoadTile(*view);
    }
    Redraw();
}

// Takes a snapshot of rules, types and flags per slot, then computes the tiles from it, so a
// neighbour's data is fetched once rather than again for every road around it. It runs at once
// even while under construction.
void RoadViewGrid::UpdateRoads() {
    // The offsets are cached by the address of the rules; dropping them each pass keeps those of
    // changed or replaced rules from being used again.
    m_passDirections.clear();
    // Entry 0 stands for every empty cell; entry n for slot n.
    const std::size_t entries = m_slots.size() + 1;
    m_pass.assign(entries, PassCell{});
    m_passFlags.assign(entries, 0);
    m_passTypes.assign(entries, kNoModelType);
    for (std::size_t slot = 1; slot < entries; ++slot) {
        const Slot& held = m_slots[slot - 1];
        if (held.waits) {
            // A road without its view: it counts for its neighbours, and has no tile to compute.
            if (!held.waiting.expired()) {
                PassCell& cell = m_pass[slot];
                cell.rules = held.waitingRules;
                cell.typeId = held.waitingType;
                m_passTypes[slot] = cell.typeId;
                const bool egoistic = cell.rules != nullptr && cell.rules->EgoisticRules;
                m_passFlags[slot] = static_cast<unsigned char>(kOccupied | (egoistic ? kEgoistic : 0));
            }
        } else if (MapObjectView* view = held.view.Get()) {
            PassCell& cell = m_pass[slot];
            cell.view = view;
            cell.road = held.road;
            // A view that is not a RoadMapObjectView has no rules: it is flagged as occupied and
            // not egoistic, and counts for its neighbours without getting a tile itself.
            cell.rules = cell.road != nullptr ? &cell.road->TileRules() : nullptr;
            const auto model = view->MapObjectModel();
            cell.typeId = model != nullptr ? model->ObjectTypeID().Value() : kNoModelType;
            m_passTypes[slot] = cell.typeId;
            const bool egoistic = cell.rules != nullptr && cell.rules->EgoisticRules;
            m_passFlags[slot] = static_cast<unsigned char>(kOccupied | (egoistic ? kEgoistic : 0));
        }
    }
    // Cell by cell, as the views stand on the map.
    for (const std::uint32_t slot : m_slotOf) {
        // Waiting roads have no view in the snapshot and are passed over here, though their flags
        // already shape the masks of the roads beside them.
        if (slot != 0 && m_pass[slot].view != nullptr) {
            const PassCell cell = m_pass[slot];
            UpdateRoadTile(*cell.view, &m_pass, cell.road);
        }
    }
    Redraw();
    // The pass has just recomputed the roads in the grid, so those gathered during construction
    // need no update of their own.
    m_changedRoads.clear();
}

void RoadViewGrid::SetUnderConstruction(bool value) {
    m_isUnderConstruction = value;
    if (value) {
        return;
    }
    // The flag is already down and the set is moved out first, so a change made from within the
    // loop is applied directly and cannot disturb the set being walked.
    const std::unordered_set<MapObjectView*> changed = std::exchange(m_changedRoads, {});
    for (MapObjectView* view : changed) {
        if (auto* road = dynamic_cast<RoadMapObjectView*>(view)) {
            road->Deselect();
        }
        UpdateRoadTile(*view);
    }
    Redraw();
}

void RoadViewGrid::DeselectRoads() {
    for (std::size_t index = 0; index < m_slotOf.size(); ++index) {
        if (auto* view = dynamic_cast<RoadMapObjectView*>(ViewAt(index))) {
            view->Deselect();
        }
    }
}

void RoadViewGrid::DeselectRoads(const std::vector<RoadMapObjectView*>& roads) {
    // A deselection can empty the caller's list (the map view's selected segment): walk a copy.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<RoadMapObjectView*> copy = roads;
    for (RoadMapObjectView* road : copy) {
        if (road != nullptr) {
            road->Deselect();
        }
    }
}

void RoadViewGrid::Clear() {
    std::fill(m_slotOf.begin(), m_slotOf.end(), 0);
    // The slots and the free numbers must go together: a number left in m_freeSlots would point
    // past the end of the emptied list. The grid's size, the reach and the rules already seen stay
    // as they are, and no removal signal is sent.
    m_slots.clear();
    m_freeSlots.clear();
    m_waitingRoads = 0;
    std::fill(m_drivable.begin(), m_drivable.end(), kNoDrivableRoad);
    m_entryRoadCells.clear();
    m_roadsCache.clear();
    m_changedRoads.clear();
    m_dirty.clear();
}

MapObjectView* RoadViewGrid::GetRoad(engine::Vector2Int cell) const {
    return InRange(cell) ? ViewAt(Index(cell)) : nullptr;
}

// Answers for roads with a view and for waiting ones, where GetRoad gives null for the latter.
// Null also means a cell outside the grid, an empty cell or a waiting model that has been
// destroyed.
std::shared_ptr<IMapObject> RoadViewGrid::GetModel(engine::Vector2Int cell) const {
    if (!InRange(cell)) {
        return nullptr;
    }
    const std::uint32_t held = m_slotOf[Index(cell)];
    if (held == 0) {
        return nullptr;
    }
    const Slot& slot = m_slots[held - 1];
    if (slot.waits) {
        return slot.waiting.lock();
    }
    const MapObjectView* view = slot.view.Get();
    return view != nullptr ? view->MapObjectModel() : nullptr;
}

bool RoadViewGrid::IsWaiting(engine::Vector2Int cell) const {
    if (!InRange(cell)) {
        return false;
    }
    const std::uint32_t held = m_slotOf[Index(cell)];
    // A slot whose model has been destroyed still occupies the cell but no longer counts as
    // waiting.
    return held != 0 && m_slots[held - 1].waits && !m_slots[held - 1].waiting.expired();
}

std::shared_ptr<IMapObject> RoadViewGrid::GetMapObject(Vector2F position) const {
    return GetModel({position.intX(), position.intY()});
}

// Gives one entry per cell inside the grid, null for an empty one, column by column: position (4,
// 7) with dimensions 2 x 1 yields the models of (4, 7) and (5, 7). Neither the tiles around the
// area nor the removal signal are handled here.
std::vector<std::shared_ptr<IMapObject>> RoadViewGrid::RemoveTilesByPosition(Vector2F position,
                                                                             Vector2F dimensions) {
    std::vector<std::shared_ptr<IMapObject>> models;
    const int left = position.intX();
    const int bottom = position.intY();
    for (int x = left; x < left + dimensions.intX(); ++x) {
        for (int y = bottom; y < bottom + dimensions.intY(); ++y) {
            if (!InRange({x, y})) {
                continue;
            }
            // Read before Empty, which resets the slot the model is found through.
            models.push_back(GetModel({x, y}));
            Empty(Index({x, y}));
            SetDrivable({x, y}, nullptr);
        }
    }
    return models;
}

}  // namespace fd
