/*
 * Splits a sector's free road tiles into connected islands and hands out start tiles for cars
 * along them. CollectIslands floods a snapshot and stores the islands by sector, and an island
 * works out its corners as it is built. RecalculateSpacing takes the large enough islands into the
 * placement service, which walks them with a cursor made of an island index and a tile position.
 * Islands must therefore be collected before the spacing is calculated, and a later collection
 * reaches the service only through another RecalculateSpacing.
 */
#include "roads/traffic/RoadIslands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "contracts/roads/CarsData.h"
#include "core/logging/Logging.h"
#include "roads/traffic/SectorRoadsSnapshot.h"

namespace fd {

using engine::Vector2Int;

namespace {

// Up, right, down, left: the order in which a flood looks at a tile's neighbours.
constexpr std::array<Vector2Int, 4> kIslandSteps = {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1},
                                                    Vector2Int{-1, 0}};

int TileCount(const RoadIsland& island) {
    return static_cast<int>(island.Coords().size());
}

}  // namespace

RoadIsland::RoadIsland(std::vector<Vector2Int> coords) : m_coords(std::move(coords)) {
    CreateCorners();
}

void RoadIsland::CreateCorners() {
    if (m_coords.empty()) {
        m_corners.clear();
        return;
    }
    // The island's tiles marked on a grid over its bounding box, so that a neighbour is looked up
    // at once rather than searched for among all the tiles.
    Vector2Int low = m_coords.front();
    Vector2Int high = m_coords.front();
    for (const Vector2Int tile : m_coords) {
        low = {std::min(low.x, tile.x), std::min(low.y, tile.y)};
        high = {std::max(high.x, tile.x), std::max(high.y, tile.y)};
    }
    const auto width = static_cast<std::size_t>(high.x - low.x + 1);
    const auto height = static_cast<std::size_t>(high.y - low.y + 1);
    std::vector<std::uint8_t> onIsland(width * height, 0);
    const auto indexOf = [&low, width](Vector2Int tile) {
        // With low at (2, 3) and a width of 4, tile (4, 4) gives 1 * 4 + 2 = 6.
        return static_cast<std::size_t>(tile.y - low.y) * width + static_cast<std::size_t>(tile.x - low.x);
    };
    for (const Vector2Int tile : m_coords) {
        onIsland[indexOf(tile)] = 1;
    }
    // The bounds are tested first, because a tile outside the box would give an index off the grid
    // or that of a different tile.
    const auto isOnIsland = [&](Vector2Int tile) {
        return tile.x >= low.x && tile.x <= high.x && tile.y >= low.y && tile.y <= high.y &&
               onIsland[indexOf(tile)] != 0;
    };
    std::vector<int> missing;
    missing.reserve(m_coords.size());
    // Counts the sides without an island neighbour: 4 for a single tile, 3 for a dead end, 2 for a
    // bend or a straight piece. The counts keep the order of m_coords, since collect pairs them by
    // index.
    for (const Vector2Int tile : m_coords) {
        int count = 0;
        for (const Vector2Int step : kIslandSteps) {
            if (!isOnIsland(tile + step)) {
                ++count;
            }
        }
        missing.push_back(count);
    }
    const auto collect = [this, &missing](int moreThan) {
        m_corners.clear();
        for (std::size_t i = 0; i < m_coords.size(); ++i) {
            if (missing[i] > moreThan) {
                m_corners.push_back(m_coords[i]);
            }
        }
    };
    // A row of three tiles is settled by the first pass, which finds its two ends. A 2 by 2 block
    // has two open sides on each tile, so the first pass finds none and the second takes all four.
    // The second pass replaces the first one's result rather than adding to it.
    collect(2);
    if (m_corners.size() < 2) {
        collect(1);
    }
}

void IslandsCollection::CollectIslands(const SectorRoadsSnapshot& roads) {
    std::vector<Vector2Int> freeCells;
    // The scan runs from the highest row down and from left to right. This decides where floods
    // start and, through the stable sort below, the order of islands of equal size.
    for (int y = roads.height - 1; y >= 0; --y) {
        for (int x = 0; x < roads.width; ++x) {
            if (roads.IsFreeRoad({x, y})) {
                freeCells.push_back({x, y});
            }
        }
    }
    std::vector<std::uint8_t> visited(freeCells.empty() ? 0 : roads.freeRoad.size(), 0);
    // A frame remembers which neighbour to try next, so the explicit stack visits tiles in the
    // order a recursive flood would, without nesting calls deeply on a large island.
    struct FloodFrame {
        Vector2Int cell;
        std::size_t nextStep;
    };
    std::vector<FloodFrame> stack;
    std::vector<RoadIsland> islands;
    // Only moves forward: visited marks are not taken back, so one pass over freeCells finds all
    // the starts.
    std::size_t firstCandidate = 0;
    // Free cells not yet reached when the tries run out end up in no island.
    for (int tries = 0; tries < PARSE_MAX_TRIES; ++tries) {
        while (firstCandidate < freeCells.size() && visited[roads.IndexOf(freeCells[firstCandidate])] != 0) {
            ++firstCandidate;
        }
        if (firstCandidate == freeCells.size()) {
            break;
        }
        const Vector2Int start = freeCells[firstCandidate];
        std::vector<Vector2Int> coords{start};
        visited[roads.IndexOf(start)] = 1;
        stack.push_back({start, 0});
        while (!stack.empty()) {
            FloodFrame& frame = stack.back();
            if (frame.nextStep == kIslandSteps.size()) {
                stack.pop_back();
                continue;
            }
            // The step is advanced before the push below, which may move the stack's storage and
            // leave `frame` dangling; it must not be used after that push.
            const Vector2Int next = frame.cell + kIslandSteps[frame.nextStep++];
            if (!roads.Inside(next) || visited[roads.IndexOf(next)] != 0) {
                continue;
            }
            // Marked before the road test, so that a cell without free road is not tested again
            // from another side.
            visited[roads.IndexOf(next)] = 1;
            if (roads.IsFreeRoad(next)) {
                // The order of discovery becomes the order of Coords, along which the placement
                // service counts its positions.
                coords.push_back(next);
                stack.push_back({next, 0});
            }
        }
        islands.emplace_back(std::move(coords));
    }
    // Sizes 5, 2 and 5 become 2, 5, 5, with the two larger islands still in the order they were
    // found.
    std::stable_sort(islands.begin(), islands.end(),
                     [](const RoadIsland& a, const RoadIsland& b) { return TileCount(a) < TileCount(b); });
    RoadIslandList list;
    list.reserve(islands.size());
    for (RoadIsland& island : islands) {
        list.push_back(std::make_shared<const RoadIsland>(std::move(island)));
    }
    // Replaces the sector's earlier list. Islands from it that are still shared elsewhere stay
    // alive.
    m_islandsBySectors[roads.sector] = std::move(list);
}

RoadIslandList IslandsCollection::GetIslandsOf(BusinessSectorsTypes sector) const {
    const auto found = m_islandsBySectors.find(sector);
    return found == m_islandsBySectors.end() ? RoadIslandList{} : found->second;
}

SimetricCarsPlacementService::SimetricCarsPlacementService(int minTilesPerCar, int minDistance,
                                                           std::shared_ptr<const IIslandsCollection> islands,
                                                           const std::map<int, int>& carsCountBySectors)
    : m_minTilesPerCar(minTilesPerCar), m_minDistance(minDistance), m_islands(std::move(islands)) {
    // While this is set, RecalculateSpacing leaves the cursor alone, so placement begins at the
    // first tile of the first valid island.
    m_isInitializing = true;
    for (const auto& [sector, count] : carsCountBySectors) {
        m_sectors[sector] = SectorState{};
        RecalculateSpacing(sector, count);
    }
    m_isInitializing = false;
}

void SimetricCarsPlacementService::RecalculateSpacing(int sectorId, int count) {
    SectorState& state = m_sectors[sectorId];
    state.validIslands.clear();
    int total = 0;
    if (m_islands != nullptr) {
        for (const auto& island : m_islands->GetIslandsOf(static_cast<BusinessSectorsTypes>(sectorId))) {
            if (TileCount(*island) >= m_minTilesPerCar) {
                state.validIslands.push_back(island);
                total += TileCount(*island);
            }
        }
    }
    // The division drops the remainder: 50 tiles for 4 cars give 12, unless the minimum distance
    // is larger. A count of 0 falls back to the minimum distance instead of dividing by zero.
    state.spacing = std::max(m_minDistance, count > 0 ? total / count : 0);
    if (m_isInitializing) {
        return;
    }
    // After construction, a new count also moves the cursor past the stretch that many cars take
    // up: 4 cars at a spacing of 12 make 47 single steps from the start. A count of 0 makes none.
    state.islandIndex = 0;
    state.position = 0;
    for (int step = 0; step < count * state.spacing - 1; ++step) {
        StepCursor(state);
    }
}

void SimetricCarsPlacementService::StepCursor(SectorState& state) const {
    ++state.position;
    const int islandCount = static_cast<int>(state.validIslands.size());
    // Moves on at the end of an island and wraps from the last to the first: with islands of 3 and
    // 4 tiles, seven steps lead back to the start. The index test also keeps the modulo from
    // dividing by zero when there are no valid islands.
    if (state.islandIndex < islandCount &&
        state.position >= TileCount(*state.validIslands[static_cast<std::size_t>(state.islandIndex)])) {
        state.position = 0;
        state.islandIndex = (state.islandIndex + 1) % islandCount;
    }
}

void SimetricCarsPlacementService::Reset(const std::vector<BusinessSectorsTypes>& sectors) {
    for (const BusinessSectorsTypes sector : sectors) {
        // Only the cursor restarts; the spacing and the valid islands stay as last calculated.
        SectorState& state = m_sectors[static_cast<int>(sector)];
        state.islandIndex = 0;
        state.position = 0;
    }
}

int SimetricCarsPlacementService::SpacingOf(int sectorId) const {
    // Uses find so that asking about an unknown sector gives 0 without creating a state for it.
    const auto found = m_sectors.find(sectorId);
    return found == m_sectors.end() ? 0 : found->second.spacing;
}

bool SimetricCarsPlacementService::GetNextCoord(const CarWithConditions& car, Vector2Int& coord,
                                                std::shared_ptr<const RoadIsland>& island) {
    coord = {0, 0};
    island.reset();
    // A sector not seen before gets an empty state here, and having no islands it fails the next
    // check.
    SectorState& state = m_sectors[static_cast<int>(car.SectorId)];
    const int islandCount = static_cast<int>(state.validIslands.size());
    // The index equals the island count once the last island is used up. A failed call leaves the
    // cursor as it is, so further calls fail too until Reset or RecalculateSpacing moves it.
    if (state.islandIndex >= islandCount) {
        FD_LOG_WARNING(LoggingChannel::Map, "Car with id: " + std::to_string(car.Id) +
                                                " can not get next coord. Last island index (" +
                                                std::to_string(state.islandIndex) +
                                                ") >= valid islands count (" + std::to_string(islandCount) +
                                                ")");
        return false;
    }
    const auto& current = state.validIslands[static_cast<std::size_t>(state.islandIndex)];
    const int tiles = TileCount(*current);
    if (state.position < 0 || state.position >= tiles) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "Car with id: " + std::to_string(car.Id) + " can not get next coord. [" +
                           std::to_string(state.position) + " < 0 || >= " + std::to_string(tiles) + "] (" +
                           std::to_string(state.islandIndex) + "/" + std::to_string(islandCount) + ")");
        return false;
    }
    coord = current->Coords()[static_cast<std::size_t>(state.position)];
    island = current;
    // With a spacing of 5 on an island of 12 tiles, a cursor starting at 0 hands out positions 0,
    // 5 and 10; 15 is past the end, so the next island follows.
    state.position += state.spacing;
    if (state.position >= tiles) {
        ++state.islandIndex;
        if (state.islandIndex < islandCount) {
            int before = 0;
            for (int i = 0; i < state.islandIndex; ++i) {
                before += TileCount(*state.validIslands[static_cast<std::size_t>(i)]);
            }
            state.position = std::max(0, state.position - before);
        }
    }
    return true;
}

}  // namespace fd
