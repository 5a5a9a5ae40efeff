/*
 * Starts a whole game against the local server, loads the sample city's sectors and compares the
 * resulting map views with the map models behind them. The fixture's tests share one set-up that
 * leaves the game, its sector maps and the game manager ready, while the road test starts its own
 * game with a longer start-up. Each test walks from a model's map id to its view and then checks
 * position, depth, sprite or identity. Steps that depend on a sort or on the server's answer are
 * followed by running the game until a condition holds.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/CityLoad.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/IsometryUtils.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/RoadTileRules.h"
#include "views/mapobjects/kinds/HighwayRoadObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_load_views_game_tests {

using fd::testing::WholeGame;

// Matched against different things: the house number is the id of a shop item to buy, the
// warehouse number an object type id searched for among the placed models.
constexpr int kHouse = 1;
constexpr int kWarehouse = 5;

class CameraModel final : public IGameCameraModel {
public:
    float MaxZoom() const override { return 30.0f; }
    float MinZoom() const override { return 10.0f; }
    float DefaultZoom() const override { return 15.0f; }
    float AngleDegrees() const override { return 30.0f; }
    engine::Vector3 Position() const override { return {}; }
};

// The running game over the shipped data, with its catalogue loaded and the sample city's three sectors
// loaded into the game scene's own map views.
class CityMapLoadViewsGameTest : public ::testing::Test {
protected:
    // The order matters: the sectors load into a game that has finished its start-up, and the
    // manager is fetched last. A failed assertion here leaves the later members unset, and the
    // framework then skips the test body, so tests may use all three members unchecked.
    void SetUp() override {
        WholeGame::Options options;
        // The two channels are added to the default ones with a bitwise or, so whatever the
        // options log already stays on.
        options.channels = options.channels | LoggingChannel::Buildings | LoggingChannel::Map;
        game.emplace(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadSortedSectors(*game, maps));
        manager = game->Get<IGameManager>();
    }

    // Dereferences without a check, so the sector must have a registered view and SetUp must have
    // filled the manager.
    CityMapView& MapView(BusinessSectorsTypes sector) { return *manager->GetMapView(sector); }

    // Optional because the game can be built only once SetUp has its options. Declared first, it
    // is destroyed last, after the maps and the manager pointer have let go of their shared
    // objects.
    std::optional<WholeGame> game;
    fd::testing::SectorMaps maps;
    std::shared_ptr<IGameManager> manager;
};

// Each sector's view holds one view per visible placed model of its map, listed under the
// model's map id and numbered in depth by one sort on the game's worker pool and dispatcher.
TEST_F(CityMapLoadViewsGameTest, TheSampleCitysSectorsLoadIntoTheirViews) {
    for (const auto& [sector, map] : maps) {
        SCOPED_TRACE(static_cast<int>(sector));
        CityMapView& view = MapView(sector);
        EXPECT_EQ(view.jWorkerPool, game->Get<tasks::WorkerPool>().get());
        EXPECT_EQ(view.jDispatcher, game->Get<rx::MainThreadDispatcher>().get());
        EXPECT_TRUE(view.IsSortEnabled);
        std::size_t visible = 0;
        for (const auto& model : map->GetMapObjects()) {
            // Ground blocks get no view; models outside the grid or in a locked area are not placed.
            const engine::Vector2Int cell{model->MapPosition().intX(), model->MapPosition().intY()};
            // The upper bounds are exclusive: on a grid 40 wide, x may be 0 to 39. The same test
            // in negated form is what drops a model from the count below.
            const bool onTheGrid = cell.x >= 0 && cell.y >= 0 && cell.x < map->CityGrid().Width() &&
                                   cell.y < map->CityGrid().Height();
            if (model->MapObjectType() == MapObjectintTypes::GroundBlock ||
                !model->LockedSectorId().empty() || !onTheGrid) {
                continue;
            }
            // Counts just the models that must have a view. The count is compared after the loop,
            // where zero would mean that the checks in the loop never ran.
            ++visible;
            const MapObjectView* shown = view.GetMapObjectById(model->MapID());
            ASSERT_NE(shown, nullptr) << model->MapID().Value();
            EXPECT_EQ(shown->MapObjectModel(), model);
            EXPECT_EQ(shown->GridPosition(), cell);
            // Compares addresses: the view's object must hang directly under this sector's map
            // view, not merely somewhere below it.
            EXPECT_EQ(shown->GetGameObject().Parent(), &view.GetGameObject());
        }
        EXPECT_GT(visible, 0u);
        EXPECT_GE(view.ObjectCount(), visible) << "the sector's adornments and debris have views too";
        // Running sum of the depth steps in the order in which the view lists its objects. With
        // steps of 1, 1 and 3 the sum goes 1, 2, 5, the upper limits for the three depths are 101,
        // 102 and 105, and the final maximum depth must be 5.
        int steps = 0;
        for (MapObjectView* shown : view.Objects()) {
            ASSERT_NE(shown->MapObjectModel(), nullptr);
            EXPECT_EQ(shown->MapObjectModel()->SectorId().Value(), static_cast<int>(sector));
            EXPECT_EQ(view.GetMapObjectById(shown->MapObjectModel()->MapID()), shown) << "one view per model";
            steps += IsometryUtils::DepthStep(shown->IsoSize());
            EXPECT_GE(shown->Depth, 0.0f);
            EXPECT_LE(shown->Depth, static_cast<float>(steps + 100));
        }
        // Exact float comparison is fine here, since both sides are small whole numbers. A view
        // left out of the numbering, or counted twice, would make the two differ.
        EXPECT_EQ(view.CurrentMaxDepth, static_cast<float>(steps)) << "every view numbered once";
    }
    EXPECT_FALSE(game->Logged("Can not find view")) << game->LogText();
    EXPECT_FALSE(game->Logged("Building prefab missing")) << game->LogText();
    EXPECT_EQ(game->Find<NetworkErrorPopup>(), nullptr);
}

// The sample city's roads, tiles and walls load as road views, each with the mask of its
// neighbours in its own grid (tiles join tiles only; a city entry road sees the map's edge) and the
// tile the rules give it, drawn; the highway loads as a highway view. Every road view of the
// sectors sits in its grid's cell. The game's own start-up loads the city, adornments included.
TEST(CityMapLoadRoadViewsGameTest, TheSampleCitysRoadsLoadAsRoadViewsWithTheMasksOfTheirNeighbours) {
    WholeGame::Options options;
    // This start-up runs further than the fixture's, up to the game ready line, so the test loads
    // no sectors by hand.
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    const std::shared_ptr<IGameManager> manager = game.Get<IGameManager>();
    const auto MapView = [&manager](BusinessSectorsTypes sector) -> CityMapView& {
        return *manager->GetMapView(sector);
    };
    // Neighbours are offsets from the road's own cell, not map positions. The expected mask is
    // computed from them through the road's rules, so no row has to spell out mask bits.
    struct Row {
        const char* name;
        BusinessSectorsTypes sector;
        int mapId;
        std::vector<engine::Vector2Int> neighbours;
        RoadTileType tile;
    };
    using enum BusinessSectorsTypes;
    // Each row pairs its offsets with one tile: an empty list goes with Blank, and neighbours on
    // one or both sides along x go with Straight_Horizontal. The road at 101 has only {1, 0} and
    // the tile at 151 has both sides, yet both expect the same tile type.
    const std::vector<Row> rows = {
        {"the road 101 with the road 102 on its right",
         Town,
         101,
         {{1, 0}},
         RoadTileType::Straight_Horizontal},
        {"the road 102 with the road 101 on its left",
         Town,
         102,
         {{-1, 0}},
         RoadTileType::Straight_Horizontal},
        {"the entry road 117 at the map's left edge",
         Town,
         117,
         {{-1, 0}},
         RoadTileType::Straight_Horizontal},
        {"the entry road 118 inside the map, alone", Town, 118, {}, RoadTileType::Blank},
        {"the tile 103 before the adornment tiles 151 and 152",
         Town,
         103,
         {{1, 0}, {2, 0}},
         RoadTileType::Straight_Horizontal},
        {"the adornment tile 151 between two tiles",
         Town,
         151,
         {{-1, 0}, {1, 0}},
         RoadTileType::Straight_Horizontal},
        {"the wall 153 beside the wall 154", Town, 153, {{1, 0}}, RoadTileType::Straight_Horizontal},
        {"the industry's road 301 beside a tile, which it does not join",
         HeavyIndustry,
         301,
         {},
         RoadTileType::Blank},
        {"the industry's wall 351, alone", HeavyIndustry, 351, {}, RoadTileType::Blank},
        {"the farm's road 502, alone", Farm, 502, {}, RoadTileType::Blank},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CityMapView& view = MapView(row.sector);
        // The cast gives null both for a missing view and for a view of another kind, so the one
        // assertion below covers both cases.
        auto* road = dynamic_cast<RoadMapObjectView*>(view.GetMapObjectById(Id_IMapObject(row.mapId)));
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(dynamic_cast<HighwayRoadObjectView*>(road), nullptr);
        const TileRulesSettings& rules = road->TileRules();
        // The callback ignores the cell and answers from the row's offsets alone, so the expected
        // mask does not depend on what the grid really holds around the road.
        const std::uint32_t expected = NeighbourMask(
            rules.AdjacentDirections, road->GridPosition(), [&row](engine::Vector2Int, engine::Vector2Int d) {
                return std::find(row.neighbours.begin(), row.neighbours.end(), d) != row.neighbours.end();
            });
        EXPECT_EQ(road->NewRoadTileType(), expected);
        EXPECT_EQ(road->TileVisualData().TileType, row.tile);
        EXPECT_EQ(road->DrawnSprite(), rules.GetTile(expected).Sprite);
        // Needed beside the equality above, which would also hold if the rules and the view both
        // had an empty sprite.
        EXPECT_FALSE(road->DrawnSprite().empty());
    }
    EXPECT_NE(dynamic_cast<HighwayRoadObjectView*>(
                  MapView(BusinessSectorsTypes::Town).GetMapObjectById(Id_IMapObject(193))),
              nullptr);

    // Second pass, driven by the models instead of the table: it covers every road, tile, wall and
    // intercity road in the three sectors, including those with no row above.
    std::size_t roadViews = 0;
    for (const BusinessSectorsTypes sector : {Town, HeavyIndustry, Farm}) {
        CityMapView& view = MapView(sector);
        for (const auto& model : view.CityMapModel()->GetMapObjects()) {
            const MapObjectintTypes kind = model->MapObjectType();
            if (kind != MapObjectintTypes::Road && kind != MapObjectintTypes::Tiles &&
                kind != MapObjectintTypes::Walls && kind != MapObjectintTypes::IntercityRoad) {
                continue;
            }
            MapObjectView* shown = view.GetMapObjectById(model->MapID());
            ASSERT_NE(shown, nullptr) << model->MapID().Value();
            EXPECT_NE(dynamic_cast<RoadMapObjectView*>(shown), nullptr) << model->MapID().Value();
            // Only tiles have a grid of their own; roads, walls and intercity roads are looked up
            // together in the road grid. The lookup must return the very view found by map id.
            const RoadViewGrid* grid = kind == MapObjectintTypes::Tiles ? view.TileGrid() : view.RoadGrid();
            EXPECT_EQ(grid->GetRoad(shown->GridPosition()), shown) << model->MapID().Value();
            ++roadViews;
        }
    }
    // Keeps the pass from succeeding on empty maps: at least as many road views must turn up as
    // the table has rows, which is ten.
    EXPECT_GE(roadViews, rows.size());
}

// The views of one art show its picture as the resources give it, and share one shown value of it
// (a renderer keeps no copy of its own); views of other arts show theirs.
TEST_F(CityMapLoadViewsGameTest, TheViewsOfOneArtShareItsPicture) {
    const std::shared_ptr<IResourcesManager> resources = game->Get<IResourcesManager>();
    ASSERT_NE(resources, nullptr);
    // Maps each picture to the address of the sprite value shown by the first view that uses it.
    // Addresses are kept because equal copies would compare equal by value and hide a renderer
    // holding its own.
    std::map<const ui::Sprite*, const std::optional<ui::Sprite>*> shownOf;
    std::size_t shared = 0;
    for (const auto& [sector, map] : maps) {
        for (MapObjectView* view : MapView(sector).Objects()) {
            const ui::SpriteRenderer* renderer = view->SpriteRenderer();
            if (renderer == nullptr || !renderer->GetSprite().has_value()) {
                continue;
            }
            const SpritePtr picture = resources->GetBuildingArtSprite(view->VisualId(), {});
            ASSERT_NE(picture, nullptr);
            // Compared by value, since the question here is only whether the view shows the art's
            // picture at all; sharing is tested by address further down.
            if (!(*renderer->GetSprite() == *picture)) {
                continue;  // a template's own sprite
            }
            // Emplace leaves an existing entry untouched, so later views are compared with the
            // first one. Three views of one art give one insertion and raise the shared count by
            // two.
            const auto [entry, first] = shownOf.emplace(picture.get(), &renderer->GetSprite());
            if (!first) {
                EXPECT_EQ(entry->second, &renderer->GetSprite()) << view->GetGameObject().Name();
                ++shared;
            }
        }
    }
    EXPECT_GT(shownOf.size(), 1u);
    EXPECT_GT(shared, 0u) << "the sample city has several views of one art";
}

// An upgrade replaces the view by a view of the new level at the same cell, with its depth.
TEST_F(CityMapLoadViewsGameTest, AnUpgradeReplacesTheViewAtTheSameCell) {
    const auto& objects = maps.at(BusinessSectorsTypes::Town)->GetMapObjects();
    const auto warehouse = std::find_if(objects.begin(), objects.end(), [](const auto& model) {
        return model->ObjectTypeID().Value() == kWarehouse && model->Level() == 1;
    });
    ASSERT_NE(warehouse, objects.end());
    // Holds its own reference to the model, so the rest of the test does not rely on the iterator
    // into the map's list.
    const std::shared_ptr<IMapObject> model = *warehouse;
    CityMapView& town = MapView(BusinessSectorsTypes::Town);
    MapObjectView* old = town.GetMapObjectById(model->MapID());
    ASSERT_NE(old, nullptr);
    // Depth, cell and count are read before the upgrade, because the old view is replaced by it;
    // afterwards the old pointer serves only for comparing addresses.
    const float depth = old->Depth;
    const engine::Vector2Int cell = old->GridPosition();
    const std::size_t count = town.ObjectCount();

    // The level is set before the dispatch because the signal carries nothing but the model, from
    // which a listener has to read the new level.
    model->Level(2);
    game->Get<SignalOnMapObjectUpgradedOnMap>()->Dispatch(model);
    MapObjectView* fresh = town.GetMapObjectById(model->MapID());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->GridPosition(), cell);
    EXPECT_EQ(fresh->Depth, depth) << "kept until the next sort has run";
    EXPECT_EQ(town.ObjectCount(), count);
    // Frames run only after the depth check above, as a finished sort may number the views anew.
    ASSERT_TRUE(game->RunUntil([&town] { return !town.IsSorting(); }));
    EXPECT_TRUE(game->Logged("[CityMapView] Upgrade Map Object")) << game->LogText();
}

// A house bought in the shop is shown under its temporary id and, once the local server has
// confirmed it, under the server's id only.
TEST_F(CityMapLoadViewsGameTest, AConfirmedBuildingIsFoundUnderItsNewIdOnly) {
    // Layer 5 gets its name here and the ground object is put on the same number below; the two
    // must agree for a lookup by name to find the ground.
    input::LayerMask::SetLayerName(5, "Ground");
    engine::GameObject& ground = game->Engine().CreateGameObject("Ground");
    ground.SetLayer(5);
    ground.AddComponent<input::BoxCollider>().size = {1000.0f, 0.1f, 1000.0f};
    input::Camera& camera = fd::testing::SceneMainCamera(game->Engine());
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const auto town = maps.at(BusinessSectorsTypes::Town);
    // Takes the middle entry of the empty cells, for example index 4 of 9. With no empty cell, the
    // checked access throws instead of reading past the end.
    const engine::Vector2Int centre = town->GetEmptyCells().at(town->GetEmptyCells().size() / 2);
    // The camera, turned 90 degrees about x to look straight down, stands over the middle of the
    // cell: cell (12, 7) gives (12.5, 50, 7.5).
    camera.GetTransform().SetPosition(
        {static_cast<float>(centre.x) + 0.5f, 50.0f, static_cast<float>(centre.y) + 0.5f});

    BuildingItemData item;
    item.Id = kHouse;
    item.Instance = std::make_shared<BuildingInstanceData>();
    item.Instance->BuildingLevel = 1;
    item.Instance->Index = 4;
    item.CacheSectorType = BusinessSectorsTypes::Town;
    const auto controller = game->Get<IConstructionController>();
    // Empty until the callback has run, which keeps "no answer yet" apart from a refusal; the wait
    // ends on either answer and the assertion then demands true.
    std::optional<bool> answer;
    controller->CreateMapObject(item, engine::Vector3::Zero(), [&answer](bool placed) { answer = placed; });
    ASSERT_TRUE(game->RunUntil([&answer] { return answer.has_value(); }));
    ASSERT_EQ(answer, true) << game->LogText();
    const auto house = controller->SelectedModel();
    ASSERT_NE(house, nullptr);
    CityMapView& view = MapView(BusinessSectorsTypes::Town);
    MapObjectView* shown = view.GetMapObjectById(house->MapID());
    ASSERT_NE(shown, nullptr) << "the temporary id " << house->MapID().Value();

    controller->ConfirmChangeObject();
    // Copied as a plain number before any more frames run, because the id changes on this same
    // model once the server has answered and the old value is needed for the last lookups.
    const int temporary = house->MapID().Value();
    ASSERT_LT(temporary, 0);
    EXPECT_EQ(view.GetMapObjectById(house->MapID()), shown);
    ASSERT_TRUE(game->RunUntil([&] { return house->MapID().Value() >= 1; })) << game->LogText();
    // The same view object must now answer to the new id, so confirming may not rebuild the view,
    // and the old key must be gone as well.
    EXPECT_EQ(view.GetMapObjectById(house->MapID()), shown);
    for (int id : {-1, -2, temporary}) {
        EXPECT_EQ(view.GetMapObjectById(id), nullptr) << id;
    }
    EXPECT_EQ(shown->MapObjectModel(), house);
    // Layer names are set through static calls and not on this game, so they are put back for
    // tests that follow in the same process.
    input::LayerMask::ResetNames();
}

}  // namespace city_map_load_views_game_tests
}  // namespace fd::test
