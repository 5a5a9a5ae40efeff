#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Mesh.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/map/CityMapViewFixture.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/RoadTileRules.h"

#include <gtest/gtest.h>

namespace fd::test::city_map_view_roads_and_tiles_tests {

using namespace city_map_view_fixture;

// A repeatable sequence of pseudo-random numbers (a linear congruential generator's upper bits), so
// that a failing random map is the same map on every run.
struct SeededSequence {
    std::uint32_t state;
    std::uint32_t operator()() {
        state = state * 1664525U + 1013904223U;
        return state >> 8U;
    }
};

struct RoadKindCase {
    const char* name;
    Kind kind;
    bool tileGrid;
};

class CityMapViewRoadKindTest : public CityMapViewFixture,
                                public ::testing::WithParamInterface<RoadKindCase> {};

// Every road kind enters its grid when placed and leaves it when removed, with the tutorial told
// both times; a building's removal leaves the grids as they are.
TEST_P(CityMapViewRoadKindTest, RemovalTakesTheRoadOutOfItsGrid) {
    const RoadKindCase& c = GetParam();
    CityMapView& town = MakeMapView(Sector::Town);
    const auto road = Model(10, c.kind, {3, 4}, 6);
    const auto house = Model(11, Kind::DwellingHouse, {8, 8});
    Load(MakeMap(Sector::Town), {road, house});
    RoadViewGrid* grid = c.tileGrid ? town.TileGrid() : town.RoadGrid();
    RoadViewGrid* other = c.tileGrid ? town.RoadGrid() : town.TileGrid();
    MapObjectView* view = town.GetMapObjectById(10);
    ASSERT_EQ(grid->GetRoad({3, 4}), view);
    EXPECT_EQ(other->RoadCount(), 0u);
    EXPECT_EQ(town.GetRoadElement(Vector2F(3.5f, 4.2f), c.tileGrid), view);
    roadConstructor.drawingTiles = c.tileGrid;
    EXPECT_EQ(town.GetRoadElement(Vector2F(3, 4)), view);
    EXPECT_EQ(roadsCreated, std::vector<MapObjectView*>{view});

    Get<SignalOnMapObjectRemoved>().Dispatch(house);
    EXPECT_EQ(grid->RoadCount(), 1u);
    EXPECT_TRUE(roadsRemoved.empty());

    Get<SignalOnMapObjectRemoved>().Dispatch(road);
    EXPECT_EQ(grid->GetRoad({3, 4}), nullptr);
    EXPECT_EQ(grid->RoadCount(), 0u);
    EXPECT_EQ(roadsRemoved, std::vector<MapObjectView*>{view});
    EXPECT_EQ(town.GetMapObjectById(10), nullptr);
    EXPECT_EQ(town.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CityMapViewRoadKindTest,
                         ::testing::Values(RoadKindCase{"Road", Kind::Road, false},
                                           RoadKindCase{"IntercityRoad", Kind::IntercityRoad, false},
                                           RoadKindCase{"Walls", Kind::Walls, false},
                                           RoadKindCase{"Tiles", Kind::Tiles, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Road lookups outside the grid warn and find nothing; tiles are found and taken by position.
TEST_F(CityMapViewFixture, LooksRoadsAndTilesUpByCell) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto tile = Model(20, Kind::Tiles, {2, 2}, 7);
    const auto next = Model(21, Kind::Tiles, {3, 2}, 7);
    Load(MakeMap(Sector::Town), {tile, next});

    EXPECT_EQ(town.GetRoadElement(Vector2F(25.0f, 2.0f), false), nullptr);
    EXPECT_EQ(Logged("The are not exist road in position " + Vector2F(25.0f, 2.0f).ToString()), 1);
    EXPECT_EQ(town.GetRoadElement(Vector2F(5.0f, 5.0f), true), nullptr);
    EXPECT_EQ(Logged("The are not exist road in position"), 1) << "an empty cell is no error";
    EXPECT_EQ(town.GetTileByPosition(Vector2F(2.5f, 2.5f)), tile);

    const auto taken = town.RemoveTilesByPosition(Vector2F(2, 2), Vector2F(3, 1));
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0], tile);
    EXPECT_EQ(taken[1], next);
    EXPECT_EQ(taken[2], nullptr);
    EXPECT_EQ(town.GetTileByPosition(Vector2F(2, 2)), nullptr);
}

// A locked sector added over paving tiles hides them: their models get the sector's id and wait
// on the hidden list, their views go; roads under it and tiles beside it stay. Its border is
// drawn with every locked sector of the map.
TEST_F(CityMapViewFixture, ALockedSectorOverTilesHidesThemAndKeepsRoads) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto under = Model(30, Kind::Tiles, {1, 1}, 7);
    const auto underToo = Model(31, Kind::Tiles, {2, 3}, 7);
    const auto beside = Model(32, Kind::Tiles, {6, 6}, 7);
    const auto road = Model(33, Kind::Road, {1, 2}, 6);
    const auto locked = MakeLockedSector(11, Sector::Town, {0, 0}, {4, 4});
    Load(MakeMap(Sector::Town), {under, underToo, beside, road}, {locked});

    EXPECT_EQ(town.GetMapObjectById(30), nullptr);
    EXPECT_EQ(town.GetMapObjectById(31), nullptr);
    EXPECT_NE(town.GetMapObjectById(32), nullptr);
    EXPECT_NE(town.GetMapObjectById(33), nullptr);
    EXPECT_EQ(town.TileGrid()->GetRoad({1, 1}), nullptr);
    EXPECT_EQ(town.RoadGrid()->GetRoad({1, 2}), town.GetMapObjectById(33));
    EXPECT_EQ(under->lockedSectorId, "11");
    EXPECT_EQ(underToo->lockedSectorId, "11");
    EXPECT_EQ(beside->lockedSectorId, "");
    EXPECT_EQ(unlock.hidden, (std::vector<std::shared_ptr<IMapObject>>{under, underToo}));
    // Views without art: the border is a mesh of the four strips of the sector.
    EXPECT_EQ(town.SubSectorBorderGenerator().Builds(), 1u);
    ASSERT_NE(town.SubSectorBorderGenerator().Mesh(), nullptr);
    EXPECT_EQ(town.SubSectorBorderGenerator().Mesh()->vertices.size(), 16u);
    EXPECT_TRUE(town.SubSectorBorderGenerator().IsActive());

    // Unlocked: the sector leaves the map and the borders are drawn again without it.
    const auto second = MakeLockedSector(12, Sector::Town, {10, 10}, {2, 2});
    Get<LockedSectorAddedSignal>().Dispatch(second);
    Get<SignalOnSubSectorUnlocked>().Dispatch(MakeLockedSector(11, Sector::Town, {0, 0}, {4, 4}));
    EXPECT_EQ(town.LockedSubMapView().GetViews(), LockedSubMapView::Views{second});
    EXPECT_EQ(town.SubSectorBorderGenerator().Builds(), 3u);
    EXPECT_EQ(town.SubSectorBorderGenerator().Mesh()->vertices.size(), 16u);
    Get<SignalOnSubSectorsUpdated>().Dispatch();
    EXPECT_EQ(town.LockedSubMapView().Updates(), 1u);
}

// The grid gives each road view the mask of its neighbours and the look of its rules: a vertical
// run is straight, its ends are dead ends, a crossing is an intersection, a lone road is blank.
TEST_F(CityMapViewFixture, RoadViewsTakeTheirLookFromTheirNeighbours) {
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {Model(1, Kind::Road, {5, 4}, 6), Model(2, Kind::Road, {5, 5}, 6),
                                 Model(3, Kind::Road, {5, 6}, 31), Model(4, Kind::Road, {12, 12}, 6)});
    const auto look = [&](int id) { return As<CountingRoadView>(town.GetMapObjectById(id)); };
    ASSERT_NE(look(2), nullptr);
    EXPECT_EQ(look(2)->NewRoadTileType(), (1U << 27U) | (1U << 24U)) << "up and down";
    EXPECT_EQ(look(2)->CurrentTileType(), RoadTileType::Straight_Vertical);
    EXPECT_EQ(look(3)->CurrentTileType(), RoadTileType::Straight_Vertical) << "plain roads join across types";
    EXPECT_EQ(look(4)->NewRoadTileType(), 0U);
    EXPECT_EQ(look(4)->CurrentTileType(), RoadTileType::Blank);
    EXPECT_TRUE(look(2)->IsViewUpdated());

    // A road beside the run turns it into a T; the lone road far away is not redrawn.
    const int lone = look(4)->Redraws();
    Add(Model(5, Kind::Road, {6, 5}, 6));
    EXPECT_EQ(look(2)->CurrentTileType(), RoadTileType::Intersection);
    EXPECT_EQ(look(5)->CurrentTileType(), RoadTileType::Straight_Horizontal);
    EXPECT_EQ(look(4)->Redraws(), lone);
}

// Walls join only walls of their own type (their rules are egoistic); a city entry road at the
// map's edge counts the cell beyond the edge as a neighbour.
TEST_F(CityMapViewFixture, EgoisticWallsAndTheCityEntryAtTheEdge) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto entry = Model(3, Kind::Road, {0, 8}, 6);
    entry->level = 200;
    Load(MakeMap(Sector::Town), {Model(1, Kind::Walls, {5, 5}, 8), Model(2, Kind::Walls, {6, 5}, 9), entry,
                                 Model(4, Kind::Road, {0, 2}, 6)});
    EXPECT_EQ(As<CountingRoadView>(town.GetMapObjectById(1))->NewRoadTileType(), 0U);
    EXPECT_EQ(As<CountingRoadView>(town.GetMapObjectById(3))->NewRoadTileType(), 1U << 26U)
        << "left, outside";
    EXPECT_EQ(As<CountingRoadView>(town.GetMapObjectById(4))->NewRoadTileType(), 0U) << "an ordinary road";
}

// Cell updates recompute only the views within reach of the changed cell, and give the looks a
// full pass gives, on random maps of roads, walls of two types (their rules are egoistic) and city
// entries at the edge.
TEST_F(CityMapViewFixture, CellUpdatesGiveTheLooksOfAFullPass) {
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {});
    SeededSequence next{64};
    // What a view shows: its mask, the direct neighbours it joins and its tile's sprite.
    struct Look {
        std::uint32_t mask;
        std::array<RoadMapObjectView*, 4> adjacent;
        std::string sprite;
        bool operator==(const Look&) const = default;
    };
    const auto lookOf = [](const CountingRoadView& road) {
        return Look{road.NewRoadTileType(), road.Adjacent(), road.TileVisualData().Sprite};
    };
    std::vector<std::pair<int, Look>> looks;
    for (int id = 1; id <= 120; ++id) {
        const engine::Vector2Int cell{static_cast<int>(next() % 20), static_cast<int>(next() % 16)};
        if (town.RoadGrid()->GetRoad(cell) != nullptr) {
            continue;
        }
        const std::uint32_t kind = next() % 4;
        const auto model = kind == 3   ? Model(id, Kind::Walls, cell, 9)
                           : kind == 2 ? Model(id, Kind::Walls, cell, 8)
                                       : Model(id, Kind::Road, cell, 6);
        if (kind == 0 && (cell.x == 0 || cell.y == 0)) {
            model->level = 200;
        }
        Add(model);
    }
    for (MapObjectView* view : town.Objects()) {
        looks.emplace_back(view->MapId()->Value(), lookOf(*As<CountingRoadView>(view)));
    }
    town.RoadGrid()->UpdateRoads();
    int joined = 0;
    for (const auto& [id, look] : looks) {
        const Look now = lookOf(*As<CountingRoadView>(town.GetMapObjectById(id)));
        EXPECT_EQ(now.mask, look.mask) << id;
        EXPECT_TRUE(now.adjacent == look.adjacent) << id;
        EXPECT_EQ(now.sprite, look.sprite) << id;
        joined += now.adjacent[0] != nullptr ? 1 : 0;
    }
    EXPECT_GT(joined, 0) << "some views join direct neighbours";
}

// Redraws draw the dirty list only, and leave nothing a walk over every road would still draw:
// after each of many random additions and removals every road shows its tile.
TEST_F(CityMapViewFixture, RedrawsByTheDirtyListLeaveNothingForAFullWalk) {
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {});
    RoadViewGrid& grid = *town.RoadGrid();
    SeededSequence next{67};
    std::vector<std::shared_ptr<MapModel>> placed;
    for (int step = 1; step <= 200; ++step) {
        if (!placed.empty() && next() % 3 == 0) {
            const std::size_t index = next() % placed.size();
            Get<SignalOnMapObjectRemoved>().Dispatch(placed[index]);
            placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            const engine::Vector2Int cell{static_cast<int>(next() % 12), static_cast<int>(next() % 10)};
            if (grid.GetRoad(cell) != nullptr) {
                continue;
            }
            placed.push_back(Model(step, Kind::Road, cell, 6));
            Add(placed.back());
        }
        ASSERT_EQ(grid.DirtyCount(), 0u) << step;
        ASSERT_EQ(grid.RedrawByFullWalk(), 0u) << "step " << step << ": the dirty list missed a road";
    }
    for (MapObjectView* view : town.Objects()) {
        const auto* road = As<CountingRoadView>(view);
        EXPECT_EQ(road->DrawnSprite(), road->TileVisualData().Sprite) << road->MapId()->Value();
    }
}

// Roads that leave and join again in other cells answer by the cell they stand on, and a full pass
// over what stands after many additions and removals gives the looks the cell updates gave.
TEST_F(CityMapViewFixture, CellsEmptiedAndFilledAgainAnswerWhatStandsThere) {
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {});
    RoadViewGrid& grid = *town.RoadGrid();
    SeededSequence next{71};
    std::map<std::pair<int, int>, std::shared_ptr<MapModel>> standing;
    for (int step = 1; step <= 300; ++step) {
        const engine::Vector2Int cell{static_cast<int>(next() % 10), static_cast<int>(next() % 8)};
        const auto key = std::make_pair(cell.x, cell.y);
        if (const auto found = standing.find(key); found != standing.end()) {
            Get<SignalOnMapObjectRemoved>().Dispatch(found->second);
            standing.erase(found);
        } else {
            standing[key] = Model(step, Kind::Road, cell, 6);
            Add(standing[key]);
        }
    }
    ASSERT_FALSE(standing.empty());
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 8; ++y) {
            const auto found = standing.find({x, y});
            const MapObjectView* view = grid.GetRoad({x, y});
            if (found == standing.end()) {
                EXPECT_EQ(view, nullptr) << x << "," << y;
            } else {
                ASSERT_NE(view, nullptr) << x << "," << y;
                EXPECT_EQ(view->MapId()->Value(), found->second->MapID().Value()) << x << "," << y;
            }
        }
    }
    std::map<int, std::pair<std::uint32_t, std::array<RoadMapObjectView*, 4>>> looks;
    for (MapObjectView* view : town.Objects()) {
        const auto* road = As<CountingRoadView>(view);
        looks[view->MapId()->Value()] = {road->NewRoadTileType(), road->Adjacent()};
    }
    EXPECT_EQ(grid.RoadCount(), standing.size());
    grid.UpdateRoads();
    for (const auto& [id, look] : looks) {
        const auto* road = As<CountingRoadView>(town.GetMapObjectById(id));
        EXPECT_EQ(road->NewRoadTileType(), look.first) << id;
        EXPECT_TRUE(road->Adjacent() == look.second) << id;
    }
}

// Tile rules with fewer than four directions are logged once; the grid uses the two present, the
// first the higher bit.
TEST_F(CityMapViewFixture, TileRulesWithFewerThanFourDirectionsAreLoggedOnceAndUsed) {
    TileRulesSettings rules;
    rules.AdjacentDirections = {{0, 1}, {1, 0}};
    RoadViewGrid grid(6, 6);
    std::vector<RoadMapObjectView*> views;
    for (const engine::Vector2Int cell : {engine::Vector2Int{1, 1}, {1, 2}, {2, 1}}) {
        auto& view = engine.CreateGameObject("Road").AddComponent<RoadMapObjectView>();
        view.TileRules(&rules);
        view.SetGridPosition(cell);
        grid.AddRoad(view);
        views.push_back(&view);
    }
    EXPECT_EQ(views[0]->NewRoadTileType(), 0b11U) << "up, then right";
    EXPECT_EQ(views[1]->NewRoadTileType(), 0U);
    EXPECT_EQ(Logged("[RoadViewGrid] Tile rules with 2 directions, fewer than four"), 1);
}

// A road outside the grid is logged by its cell and left out; the roads inside still join.
TEST_F(CityMapViewFixture, ARoadOutsideTheGridIsLoggedAndLeftOut) {
    TileRulesSettings rules;
    RoadViewGrid grid(6, 6);
    std::vector<RoadMapObjectView*> views;
    for (const engine::Vector2Int cell : {engine::Vector2Int{1, 1}, {6, 1}, {1, 2}, {-1, 0}}) {
        auto& view = engine.CreateGameObject("Road").AddComponent<RoadMapObjectView>();
        view.TileRules(&rules);
        view.SetGridPosition(cell);
        grid.AddRoad(view);
        views.push_back(&view);
    }
    EXPECT_EQ(Logged("[RoadViewGrid] The road ? at (6, 1) lies outside the 6 x 6 grid"), 1);
    EXPECT_EQ(Logged("[RoadViewGrid] The road ? at (-1, 0) lies outside the 6 x 6 grid"), 1);
    EXPECT_EQ(grid.GetRoad({1, 1}), views[0]);
    EXPECT_EQ(grid.GetRoad({1, 2}), views[2]);
    EXPECT_NE(views[0]->NewRoadTileType(), 0U) << "joined to the road above";
}

// Road pieces lie flat at their cell, unturned; walls whose rules sort them stand in depth by
// their Depth, other pieces with sorting rules where the plain view would. A tile change takes a
// piece out of the depth sort.
TEST_F(CityMapViewFixture, RoadPiecesArePlacedByTheirRules) {
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {Model(1, Kind::Road, {3, 4}, 6), Model(2, Kind::Walls, {6, 2}, 8),
                                 Model(3, Kind::Road, {9, 9}, 6)});
    TileRulesSettings sorted;
    sorted.IsoSorting = true;
    auto* flat = As<CountingRoadView>(town.GetMapObjectById(1));
    auto* wall = As<CountingRoadView>(town.GetMapObjectById(2));
    auto* road = As<CountingRoadView>(town.GetMapObjectById(3));
    wall->TileRules(&sorted);
    road->TileRules(&sorted);
    wall->Depth = 7.0f;
    for (RoadMapObjectView* view : {flat, wall, road}) {
        view->SortObject();
        EXPECT_EQ(view->GetTransform().Rotation(), engine::Quaternion::Identity()) << view->MapId()->Value();
    }
    const engine::Vector2 world = flat->WorldSpacePosition();
    EXPECT_EQ(flat->GetTransform().LocalPosition(), (engine::Vector3{world.x, 0.0f, world.y}));

    // Where a plain view's local position lands in the world, pushed in depth by a shift.
    engine::GameObject& probe = engine.CreateGameObject("Probe");
    probe.SetParent(&town.GetGameObject(), false);
    const auto expectPlaced = [&](const RoadMapObjectView& view, float shift) {
        probe.GetTransform().SetLocalPosition(view.IzoPosition());
        const engine::Vector3 expected =
            MapObjectGeometry::PlaceObjectInDepth(probe.GetTransform().Position(), shift, 0.0f);
        const engine::Vector3 actual = view.GetTransform().Position();
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    };
    expectPlaced(*wall, 7.0f);
    expectPlaced(*road, road->DepthShift());

    EXPECT_EQ(flat->IsoSize(), (engine::Vector3{1.0f, 1.0f, 1.5f}));
    flat->IgnoreDepthSort(false);
    flat->UpdateRoadTileType(0, {});
    EXPECT_TRUE(flat->IgnoreDepthSort());
}

// NextSelection follows the live neighbours of the same tile type: a straight run is taken whole,
// the crossing it meets and a lone road are not. The fade gives each selected piece an alpha of
// its distance from the first / 100.
TEST_F(CityMapViewFixture, NextSelectionFollowsTheRunOfOneTileType) {
    CityMapView& town = MakeMapView(Sector::Town);
    std::vector<std::shared_ptr<MapModel>> models;
    int id = 0;
    for (const engine::Vector2Int cell :
         {engine::Vector2Int{4, 3}, {4, 4}, {4, 5}, {4, 6}, {3, 6}, {5, 6}, {4, 7}, {12, 12}}) {
        models.push_back(Model(++id, Kind::Road, cell, 6));
        models.back()->level = 0;
    }
    Load(MakeMap(Sector::Town), {models.begin(), models.end()});
    const auto road = [&](int mapId) { return As<CountingRoadView>(town.GetMapObjectById(mapId)); };
    ASSERT_EQ(road(2)->CurrentTileType(), RoadTileType::Straight_Vertical);
    ASSERT_EQ(road(3)->CurrentTileType(), RoadTileType::Straight_Vertical);
    ASSERT_EQ(road(4)->CurrentTileType(), RoadTileType::Intersection);

    std::vector<RoadMapObjectView*> list;
    road(2)->NextSelection(list);
    std::vector<RoadMapObjectView*> expected{road(2), road(3)};
    if (road(1)->CurrentTileType() == RoadTileType::Straight_Vertical) {
        expected.insert(expected.begin() + 1, road(1));
    }
    std::sort(list.begin(), list.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(list, expected);
    EXPECT_FALSE(road(4)->IsSelected()) << "the crossing";
    EXPECT_FALSE(road(8)->IsSelected()) << "the lone road";

    for (int mapId : {2, 3, 8}) {
        road(mapId)->SpriteRenderer(&road(mapId)->GetGameObject().AddComponent<ui::SpriteRenderer>());
    }
    road(2)->AnimateSelectionFx({road(2), road(3), road(8)});
    EXPECT_FLOAT_EQ(road(2)->SpriteRenderer()->GetColor().a, 0.0f);
    EXPECT_NEAR(road(3)->SpriteRenderer()->GetColor().a, 0.01f, 1e-6f);
    EXPECT_NEAR(road(8)->SpriteRenderer()->GetColor().a, std::sqrt(64.0f + 64.0f) / 100.0f, 1e-5f);
    EXPECT_FLOAT_EQ(road(8)->SpriteRenderer()->GetColor().r, 1.0f);
}

}  // namespace fd::test::city_map_view_roads_and_tiles_tests
