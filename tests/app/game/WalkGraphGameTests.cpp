/*
 * Starts a whole game for each test and checks that the walk graphs follow what stands on the
 * sector maps. The tests change the city through map calls and through the game's own signals,
 * then read the state of graph nodes by cell. A blocking object makes its cells Locked, and a
 * removal or a sub-sector unlock gives them back as Empty. The fixture must finish the start-up,
 * load the catalogue and see the Town graph filled before a test body runs. Graph references come
 * from the one GraphService of that game, so they show its changes in place.
 */
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/engine/Vector2Int.h"
#include "roads/walkgraph/GraphService.h"
#include "roads/walkgraph/WalkPoint.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/SignalReloadApplication.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace walk_graph_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

// Building id that NewHouse looks up, at level 1, in the loaded catalogue.
constexpr int kHouse = 1;

// The whole game against the local server, started to its end, with the walk graphs built.
class WalkGraphGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        // NewHouse clones catalogue prototypes, so the catalogue has to be in place before any
        // test body asks for one.
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        // A borrowed pointer: the shared_ptr returned by Get is dropped at the end of this
        // statement, so it relies on the game keeping the service alive.
        graphs = game->Get<GraphService>().get();
        ASSERT_NE(graphs, nullptr);
        // Reaching the end of the start-up chain is not taken as proof that the graphs exist; the
        // game runs on until Town has nodes, and a failure here keeps the test body from running.
        ASSERT_TRUE(
            game->RunUntil([this] { return !graphs->Graph(BusinessSectorsTypes::Town).Nodes.empty(); }, 600))
            << game->LogText();
    }

    // Gives a house that is set up for the sector and cell but is not on any map; the caller
    // mounts or announces it. Returns null when the catalogue has no such building.
    std::shared_ptr<IMapObject> NewHouse(BusinessSectorsTypes sector, Vector2Int cell) {
        const auto prototype = game->Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kHouse, 1);
        if (prototype == nullptr) {
            return nullptr;
        }
        // A clone is changed, so that the sector and position set below do not end up in the
        // shared prototype.
        auto house = prototype->Clone();
        house->SectorId(Id<IBusinessSector>(static_cast<int>(sector)));
        house->MapPosition(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
        return house;
    }

    // Copies the states in node order, so a snapshot stays as it was while the graph changes, and
    // comparing two of them reveals a change in any single cell or in the node count.
    std::vector<CellState> States(BusinessSectorsTypes sector) const {
        std::vector<CellState> states;
        for (const Point& node : graphs->Graph(sector).Nodes) {
            states.push_back(node.State);
        }
        return states;
    }

    std::unique_ptr<WholeGame> game;
    GraphService* graphs = nullptr;
};

TEST_F(WalkGraphGameTest, EverySectorMapHasOneNodePerCellWithItsBuildingsLocked) {
    for (BusinessSectorsTypes sector : GraphService::Sectors()) {
        ICityMap* map = game->Get<IGameManager>()->GetMap(sector);
        ASSERT_NE(map, nullptr) << static_cast<int>(sector);
        const int width = map->CityGrid().Width();
        const int height = map->CityGrid().Height();
        const WalkGraph& graph = graphs->Graph(sector);
        EXPECT_GT(width * height, 0);
        EXPECT_EQ(static_cast<int>(graph.Nodes.size()), width * height) << static_cast<int>(sector);
        for (const auto& object : map->GetMapObjects()) {
            // Objects with a negative X are left out, as they have no cell on the grid to look up.
            if (object == nullptr || !GraphService::BlocksWalking(*object) ||
                object->MapPosition().X < 0.0f) {
                continue;
            }
            // NodeAt is called on a non-const graph, hence the cast; the node is only read.
            const Point* node = const_cast<WalkGraph&>(graph).NodeAt(CellOf(object->MapPosition()));
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->State, CellState::Locked) << object->MapID().Value();
        }
        // Together the two checks ask for a mixed graph: at least one available node, but fewer
        // than all of them.
        EXPECT_FALSE(graph.NodesAvailables.empty());
        EXPECT_LT(graph.NodesAvailables.size(), graph.Nodes.size());
    }
}

TEST_F(WalkGraphGameTest, ATownHouseLocksItsFootprintUntilRemovedAndAFarmHouseChangesNothing) {
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const Vector2Int cell{2, 3};
    auto house = NewHouse(BusinessSectorsTypes::Town, cell);
    ASSERT_NE(house, nullptr);
    const Vector2Int size = CellOf(house->Dimensions());
    ASSERT_GT(size.x * size.y, 0);
    WalkGraph& graph = graphs->Graph(BusinessSectorsTypes::Town);
    // The footprint grows from the cell towards higher x and y: a 2 by 3 house at {2, 3} would
    // cover x 2 to 3 and y 3 to 5. Every cell must start Empty, or the count check below would not
    // drop by the full area.
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            ASSERT_EQ(graph.NodeAt({cell.x + i, cell.y + j})->State, CellState::Empty) << "a free spot";
        }
    }
    const std::size_t availableBefore = graph.NodesAvailables.size();

    // Put on the map as the building constructor puts a placed building, which then announces it.
    town->MountObject(house, cell);
    game->Get<MapObjectAddedSignal>()->Dispatch(cell, house, nullptr);
    game->Tick();
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            EXPECT_EQ(graph.NodeAt({cell.x + i, cell.y + j})->State, CellState::Locked);
        }
    }
    // Each footprint cell leaves the available list exactly once: with 50 available, a 2 by 2
    // house leaves 46.
    EXPECT_EQ(graph.NodesAvailables.size(), availableBefore - static_cast<std::size_t>(size.x * size.y));

    // The test dispatches no signal for this step; the map's own removal has to be enough to free
    // the cells.
    town->RemoveMapObject(house);
    game->Tick();
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            EXPECT_EQ(graph.NodeAt({cell.x + i, cell.y + j})->State, CellState::Empty);
        }
    }
    EXPECT_EQ(graph.NodesAvailables.size(), availableBefore);

    // A Farm building changes no graph, on whichever cell it stands.
    const std::vector<CellState> farmBefore = States(BusinessSectorsTypes::Farm);
    const std::vector<CellState> townBefore = States(BusinessSectorsTypes::Town);
    // The Farm house uses the same cell that was just freed in Town, so a handler that ignored the
    // sector would lock Town cells and show up in the Town comparison.
    auto farmHouse = NewHouse(BusinessSectorsTypes::Farm, cell);
    game->Get<MapObjectAddedSignal>()->Dispatch(cell, farmHouse, nullptr);
    game->Tick();
    EXPECT_EQ(States(BusinessSectorsTypes::Farm), farmBefore);
    EXPECT_EQ(States(BusinessSectorsTypes::Town), townBefore);
}

// Once a reload is asked for, the maps' removals (the reload clears the maps) leave the graphs as
// they are; before it, the same removal frees the building's cells.
TEST_F(WalkGraphGameTest, RemovalsAfterAReloadIsAskedForLeaveTheGraphs) {
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    std::vector<std::shared_ptr<IMapObject>> houses;
    for (const auto& object : town->GetMapObjects()) {
        // A size of at least one cell each way means the origin cell, the one stateAt reads,
        // belongs to the object's footprint.
        if (object != nullptr && GraphService::BlocksWalking(*object) && object->MapPosition().X >= 0.0f &&
            object->Dimensions().X >= 1.0f && object->Dimensions().Y >= 1.0f) {
            houses.push_back(object);
        }
    }
    // One house is needed for the removal before the reload and another for the one after it.
    ASSERT_GE(houses.size(), 2u);
    WalkGraph& graph = graphs->Graph(BusinessSectorsTypes::Town);
    const auto stateAt = [&graph](const std::shared_ptr<IMapObject>& object) {
        return graph.NodeAt(CellOf(object->MapPosition()))->State;
    };
    // Holds the service across the reload dispatch, because the graph reference and the lambda
    // that captures it point into it.
    const std::shared_ptr<GraphService> keep = game->Get<GraphService>();
    SignalOnMapObjectRemoved& removed = *game->Get<SignalOnMapObjectRemoved>();
    ASSERT_EQ(stateAt(houses[0]), CellState::Locked);
    // Only the signal is sent and the house stays on the map, so the change comes from the graph's
    // reaction to the signal. It is read without a tick, so it must happen within the dispatch.
    removed.Dispatch(houses[0]);
    EXPECT_EQ(stateAt(houses[0]), CellState::Empty) << "a removal frees the cells";

    // Checked again after the first removal, so that Locked at the end means the reload stopped
    // the change and not that the cell had been freed earlier.
    ASSERT_EQ(stateAt(houses[1]), CellState::Locked);
    game->Get<SignalReloadApplication>()->Dispatch();
    removed.Dispatch(houses[1]);
    EXPECT_EQ(stateAt(houses[1]), CellState::Locked);
}

// An opened Town sub-sector frees its cells; an object standing on it is marked again: locked when
// it blocks walking or its origin cell is blocked.
TEST_F(WalkGraphGameTest, AnOpenedTownSubSectorFreesItsCells) {
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    ASSERT_NE(town->SubLockedMap(), nullptr);
    std::shared_ptr<CityLockedSector> locked;
    // Takes the first entry that still has a locked sector object, since both the corner and the
    // size are read from it.
    for (const auto& candidate : town->SubLockedMap()->LockedSectors) {
        if (candidate != nullptr && candidate->GetLockedSector() != nullptr) {
            locked = candidate;
            break;
        }
    }
    ASSERT_NE(locked, nullptr) << "the sample Town has a locked sub-sector";
    const Vector2Int leftBottom = locked->GetLockedSector()->LeftBottomGridPos();
    const Vector2Int size = locked->GetLockedSector()->GridDimensions();
    WalkGraph& graph = graphs->Graph(BusinessSectorsTypes::Town);
    std::vector<Vector2Int> cells;
    // The upper bounds are exclusive: a corner of {4, 6} with size {3, 2} gives x 4 to 6 and y 6
    // to 7.
    for (int x = leftBottom.x; x < leftBottom.x + size.x; ++x) {
        for (int y = leftBottom.y; y < leftBottom.y + size.y; ++y) {
            // Cells without a node are skipped, so the later loop can look up each collected cell
            // without a null check.
            if (Point* node = graph.NodeAt({x, y})) {
                EXPECT_EQ(node->State, CellState::Locked);
                cells.push_back({x, y});
            }
        }
    }
    ASSERT_FALSE(cells.empty());

    game->Get<SignalOnSubSectorUnlocked>()->Dispatch(locked);
    for (const Vector2Int cell : cells) {
        const auto object =
            town->GetMapObject(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
        // The blocker is asked about the object's origin cell, not the cell of this loop, so an
        // object standing across several cells gets one answer for all of them.
        const bool keepsLocked =
            object != nullptr && (GraphService::BlocksWalking(*object) ||
                                  game->Get<IGridBlockerService>()->IsBlocked(
                                      Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)),
                                      CellOf(object->MapPosition())));
        EXPECT_EQ(graph.NodeAt(cell)->State, keepsLocked ? CellState::Locked : CellState::Empty)
            << cell.x << "," << cell.y;
    }
}

}  // namespace walk_graph_game_tests
}  // namespace fd::test
