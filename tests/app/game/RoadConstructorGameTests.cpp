/*
 * Plays the road constructor inside the whole game against the local server: roads, tiles and
 * walls are drawn, confirmed, cancelled and removed, and the checks read the grid, the views, the
 * recorded requests and the log. RoadConstructorGameTest starts the game, aims the camera and
 * turns map cells into touches, so its tests go through the pointer and the controller.
 * RoadCellsGameTest builds on it but hands cells straight to the constructor, which needs the
 * model's map view, sector and start point set by hand first. A style must be picked before
 * anything is drawn, and a test that wants a tutorial step sets it before the game starts. Tests
 * that reload the game look their pieces up again afterwards, because ids and connections have to
 * come back from the server.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "camera/GameCameraSettings.h"
#include "city/map/UnlockSectorService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/analytics/AnalyticsValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "platform/ioc/InjectionBinder.h"
#include "roads/IRoadConstructor.h"
#include "roads/constructor/RoadConstructor.h"
#include "roads/constructor/RoadConstructorContext.h"
#include "roads/constructor/RoadConstructorParts.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/RoadIslands.h"
#include "roads/traffic/TrafficService.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/kinds/HighwayRoadObjectView.h"
#include "vocabulary/BlockReason.h"
#include "vocabulary/Id.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace road_constructor_game_tests {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using fd::testing::Parameter;
using fd::testing::WholeGame;

// Seconds that Run gives each tick while a pointer script plays.
constexpr float kFrame = 1.0f / 60.0f;
// The styles are object type ids: the same number arms the controller, goes out as the road
// request's building_id and reads back as the piece's ObjectTypeID.
constexpr int kRoad = 6;
constexpr int kLayoutRoad = 31;
constexpr int kTile = 7;
constexpr int kWall = 8;
// The sector as the plain number the controller takes; road requests carry it as
// business_sector_id.
constexpr int kTown = 1;
// The sample Town's highway, a level-1 road of its own kind.
constexpr int kHighway = 193;

// A general tutorial whose step is under way while the test says so.
class StepUnderWay final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    bool IsGeneralTutorialActive() const override { return underWay; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}

    // Read anew at each call, so a test can end the step in the middle of a game by clearing it.
    bool underWay = false;
};

// The whole game against the local server, its camera straight over the cells the roads are drawn
// on; touches go through the pointer input.
class RoadConstructorGameTest : public ::testing::Test {
protected:
    // The assertions in here only leave this function, so a test wraps the call in
    // ASSERT_NO_FATAL_FAILURE. Without that it would go on with null pointers after a failed
    // start.
    void StartGame() {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Map | LoggingChannel::Debug;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        // The player accepted data collection: the removals reach the analytics back ends.
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.BuildSettings->EnableLiveAnalytics(true);
            // With no tutorial set the game keeps its own binding. A test that wants one has to
            // fill the field before StartGame.
            if (tutorial != nullptr) {
                context.GetInjectionBinder().Bind<IGeneralTutorial>().ToValue(
                    std::static_pointer_cast<IGeneralTutorial>(tutorial));
            }
        };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        game->RunFrames(120);
        // The pointers kept from here on are set once and Reload does not renew them. That is why
        // tests that reload ask the game manager for the map view again and PieceAt looks up the
        // map at each call.
        controller = game->Get<IConstructionController>().get();
        roads = game->Get<IRoadConstructor>().get();
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        camera = &fd::testing::SceneMainCamera(game->Engine());
        // ScreenOf gives points in the camera's pixels, so the pointer's screen must have the same
        // size for a touch to land on the intended cell.
        game->Platform().Pointer().SetScreenSize(camera->pixelWidth, camera->pixelHeight);
        LookAt({12, 30});
    }
    // Brings a cell into view. Cells far from the last one looked at need this before a swipe,
    // since touches are given as screen points.
    void LookAt(Vector2Int cell) {
        const Vector3 ground = town->GetWorldCellCenterPosition(
            Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
        // The ground lies in the world's x and z, so z goes in as the second coordinate.
        game->Get<IGameCamera>()->SwipeTo(Vector2F(ground.x, ground.z), CameraSwipeMode::Jump, std::nullopt,
                                          true);
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        // Gives the camera some frames before anything is projected through it.
        game->RunFrames(10);
    }

    // The point holds only for the camera's present place: after a LookAt it has to be worked out
    // again.
    Vector2 ScreenOf(Vector2Int cell) const {
        const Vector3 point = camera->WorldToScreenPoint(town->GetWorldCellCenterPosition(
            Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y))));
        return {point.x, point.y};
    }
    // Plays the script one step a tick, then `after` more frames so that the game can act on the
    // release. The counter drops only once the script is done, because the left side of the || is
    // tested first: with 4, exactly four frames follow the last step. The cap of 2000 frames ends
    // a script that never finishes, without failing the test by itself.
    void Run(input::PointerScript& script, int after = 4) {
        for (int frame = 0; frame < 2000 && (!script.Done() || after-- > 0); ++frame) {
            script.Step();
            game->Tick(kFrame);
        }
    }
    // Presses on the first cell, drags through the others and releases. The list must not be
    // empty. With a single cell there is no drag, so it is a plain tap on that cell. All screen
    // points are fixed before the first frame runs, so the camera must stay where it is during the
    // swipe.
    void Swipe(const std::vector<Vector2Int>& cells) {
        input::PointerScript script(game->Platform().Pointer());
        script.Press(ScreenOf(cells.front())).Hold(3);
        std::vector<Vector2> path;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            path.push_back(ScreenOf(cells[i]));
        }
        if (!path.empty()) {
            script.DragAlong(path, 8).Hold(3);
        }
        script.Release();
        Run(script);
    }
    // Picks a style the way the road panels do.
    bool PickStyle(int typeId) {
        // The signal goes out before the style is asked for, in the same order at each use in
        // these tests. The result is the controller's answer: false means that the style was
        // refused and nothing is armed.
        game->Get<RoadConstructSetActiveSignal>()->Dispatch(true);
        return controller->CreateMapObject(Id_IMapObjectType(typeId), kTown, Vector3::Zero(),
                                           BuildingSubCategories::None);
    }
    // Draws and confirms roads at (12, 30) and (13, 30), and waits for them to be laid.
    void LayTwoRoads() {
        ASSERT_TRUE(PickStyle(kRoad));
        Swipe({{12, 30}, {13, 30}});
        Confirm();
        // A recorded request shows that the server was asked, not that the game has taken the
        // answer; the frames after it leave time for that.
        ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", "/v1/user/road").empty(); }, 600));
        game->RunFrames(30);
    }
    // Confirms as the panel's button does. If the drawing is still there five frames later, as
    // sketched pieces or as pieces waiting to be mounted, the controller is told directly. After a
    // refused drawing there are no pieces, so the second call is skipped.
    void Confirm() {
        game->Get<SignalOnConfirmConstractInView>()->Dispatch();
        game->RunFrames(5);
        if (roads->GetRoadsCount() > 0 || !roads->MapObjectsDictionaryToMount().empty()) {
            controller->ConfirmChangeObject();  // the panel held the confirmation back
        }
    }
    // Null stands both for an empty cell and for a Town without a map. The map is fetched at each
    // call, so this also works after a reload.
    std::shared_ptr<IMapObject> PieceAt(int x, int y) const {
        ICityMap* map = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        return map != nullptr ? map->GetMapObject(Vector2F(static_cast<float>(x), static_cast<float>(y)))
                              : nullptr;
    }
    // Takes the first header whose name matches exactly, letter case included. A missing one gives
    // an empty string, which fails a comparison with an expected value.
    static std::string Header(const localserver::RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.headers) {
            if (key == name) {
                return value;
            }
        }
        return {};
    }

    // The general tutorial the game is started with, when a test sets one.
    std::shared_ptr<StepUnderWay> tutorial;
    // Owns the running game that the raw pointers below lead into.
    std::unique_ptr<WholeGame> game;
    IConstructionController* controller = nullptr;
    IRoadConstructor* roads = nullptr;
    CityMapView* town = nullptr;
    input::Camera* camera = nullptr;
};

// Follows one drawing all the way: picked, sketched, mounted, numbered by the server, taken up by
// the traffic, blocked and freed again, and read back after a reload.
TEST_F(RoadConstructorGameTest, ASwipeDrawsTwoCellsAndTheConfirmationLaysThemUnderTheServersIds) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    std::vector<int> started;
    signals::ScopedConnection heard =
        game->Get<SignalOnStartRoadCreation>()->AddListener([&](int value) { started.push_back(value); });
    const std::size_t before = town->ObjectCount();

    ASSERT_TRUE(PickStyle(kRoad)) << game->LogText();
    // Comparing the whole list checks the value and also that the signal came exactly once.
    EXPECT_EQ(started, std::vector<int>{0});
    EXPECT_TRUE(controller->IsCreateRoad());
    EXPECT_EQ(town->ObjectCount(), before) << "picking a style places nothing";

    Swipe({{12, 30}, {13, 30}});
    ASSERT_EQ(roads->GetRoadsCount(), 2) << game->LogText();
    // The sketched pieces already count as objects of the map view before they are confirmed.
    EXPECT_EQ(town->ObjectCount(), before + 2);
    std::vector<std::size_t> mounted;
    signals::ScopedConnection mountedListener = game->Get<SignalOnMountObjects>()->AddListener(
        [&](const std::vector<std::shared_ptr<IMapObject>>& pieces) { mounted.push_back(pieces.size()); });

    Confirm();
    // A single entry of 2 is expected; two entries of 1 would mean that the pieces were mounted
    // one by one.
    EXPECT_EQ(mounted, std::vector<std::size_t>{2}) << "the confirmation mounts the two pieces at once";
    ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", "/v1/user/road").empty(); }, 600))
        << game->LogText();
    const auto request = game->RequestsTo("POST", "/v1/user/road").front();
    EXPECT_EQ(Header(request, "city-id"), "1");
    EXPECT_EQ(Parameter(request, "city_id"), "1");
    EXPECT_EQ(Parameter(request, "business_sector_id"), "1");
    EXPECT_EQ(Parameter(request, "building_id"), std::to_string(kRoad));
    // Compared as raw text, so the spacing inside the braces is part of what is checked.
    EXPECT_EQ(Parameter(request, "coordinates"), R"([{ "x": 12, "y": 30},{ "x": 13, "y": 30}])");
    // Both pieces are held from before their ids are known. The same objects must then receive
    // positive ids, rather than being replaced by new ones.
    const auto first = PieceAt(12, 30);
    const auto second = PieceAt(13, 30);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(
        game->RunUntil([&] { return first->MapID().Value() > 0 && second->MapID().Value() > 0; }, 600));
    EXPECT_GT(first->MapID().Value(), 0) << "the answer's ids are taken";
    EXPECT_GT(second->MapID().Value(), 0);
    const int firstId = first->MapID().Value();

    // The traffic follows the new roads: a rebuild, and the cars asked for again.
    ASSERT_TRUE(game->RunUntil([&] { return game->RequestCount("/v1/game/car") == 2; }, 600))
        << game->LogText();
    const auto traffic = game->Get<TrafficService>();
    ASSERT_TRUE(game->RunUntil([&] { return !traffic->HasPendingRebuild(); }, 600));
    // Looks for an island made of these two cells and nothing else. Had the new road been merged
    // with other roads, its island would have more than two tiles and would not match.
    bool newIsland = false;
    for (const auto& island : traffic->Islands()->GetIslandsOf(BusinessSectorsTypes::Town)) {
        const auto& tiles = island->Coords();
        newIsland = newIsland ||
                    (tiles.size() == 2 && std::count(tiles.begin(), tiles.end(), Vector2Int{12, 30}) == 1 &&
                     std::count(tiles.begin(), tiles.end(), Vector2Int{13, 30}) == 1);
    }
    EXPECT_TRUE(newIsland);

    // A blocked cell of the new road reaches the next rebuild, and so does its freeing.
    const auto islandsHolding = [&](Vector2Int cell) {
        // Adds up how often the cell occurs over all the Town's islands. A result of 1 therefore
        // means one entry in one island, and a cell listed twice would show as 2.
        std::size_t holding = 0;
        for (const auto& island : traffic->Islands()->GetIslandsOf(BusinessSectorsTypes::Town)) {
            const auto& tiles = island->Coords();
            holding += static_cast<std::size_t>(std::count(tiles.begin(), tiles.end(), cell));
        }
        return holding;
    };
    const auto blocker = game->Get<IGridBlockerService>();
    const Id<IBusinessSector> townId(static_cast<int>(BusinessSectorsTypes::Town));
    // Blocks first and frees second, so the cell ends as it began and the reload below starts from
    // an open road.
    for (const bool block : {true, false}) {
        blocker->SetBlockedState(townId, {13, 30}, BlockReason::UnmovableBlockPath, block);
        // The rebuild is asked for explicitly after each change, then waited for, so that the
        // islands and the navigation map read below are the new ones.
        traffic->UpdateRoads(BusinessSectorsTypes::Town);
        ASSERT_TRUE(game->RunUntil([&] { return !traffic->HasPendingRebuild(); }, 600));
        EXPECT_EQ(islandsHolding({13, 30}), block ? 0U : 1U) << (block ? "blocked" : "freed");
        // The navigation map covers several sectors in one grid: the sector's offset moves the
        // cell into common coordinates, and the origin makes it relative to the grid's corner.
        // With an offset of (100, 0) and an origin of (90, -5), for example, cell (13, 30) would
        // be looked up at (23, 35).
        const Vector2Int navigationCell = Vector2Int{13, 30} +
                                          traffic->Offsets().at(BusinessSectorsTypes::Town) -
                                          traffic->NavigationMap()->Origin();
        EXPECT_EQ(traffic->NavigationMap()->IsWalkable(navigationCell), !block);
    }

    // After a restart the pieces stand where they were drawn, under the server's ids.
    ASSERT_TRUE(game->Reload()) << game->LogText();
    game->RunFrames(60);
    const auto again = PieceAt(12, 30);
    ASSERT_NE(again, nullptr) << game->LogText();
    // The second piece is only checked for being there; the first must also have kept its id.
    EXPECT_EQ(again->MapID().Value(), firstId);
    EXPECT_NE(PieceAt(13, 30), nullptr);
}

// A road cell is refused only by an area over it that leaves the road out, by a locked sector and
// by the other cell rules: the Town's road is laid on cells that lie in no area, the layout road is
// refused in the block that lists houses and the Town's road only, and every road in the locked
// sector. A refused touch draws nothing and the confirmation sends nothing.
TEST_F(RoadConstructorGameTest,
       RoadsAreLaidOutsideEveryAreaAndRefusedWhereAnAreaOrALockedSectorHoldsThemOff) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    struct Case {
        const char* name;
        int style;
        std::vector<Vector2Int> cells;
        // Null marks a refused case, and the loop below chooses its checks by that.
        const char* coordinates;  // of the road request, in the order it lists them; none when refused
    };
    // The first case is swiped from x = 19 to x = 18, yet its request lists 18 first: the cells go
    // out in coordinate order, not in the order of the drawing.
    const std::vector<Case> cases = {
        {"the Town's road beside the block, in no area",
         kRoad,
         {{19, 19}, {18, 19}},
         R"([{ "x": 18, "y": 19},{ "x": 19, "y": 19}])"},
        {"the Town's road east of the block, in no area",
         kRoad,
         {{21, 21}, {22, 21}, {23, 21}},
         R"([{ "x": 21, "y": 21},{ "x": 22, "y": 21},{ "x": 23, "y": 21}])"},
        {"the layout road in the block, which does not list it", kLayoutRoad, {{12, 30}, {13, 30}}, nullptr},
        {"the Town's road in the locked sector", kRoad, {{32, 2}, {33, 2}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up over the cases of one game, so each case compares with the count it
        // started from.
        const std::size_t before = game->RequestsTo("POST", "/v1/user/road").size();
        LookAt(c.cells.front());
        ASSERT_TRUE(PickStyle(c.style)) << game->LogText();
        Swipe(c.cells);
        // A refused touch must leave no sketch at all, not a shorter one.
        EXPECT_EQ(roads->GetRoadsCount(), c.coordinates != nullptr ? static_cast<int>(c.cells.size()) : 0);
        Confirm();
        if (c.coordinates == nullptr) {
            // Leaves a request time to show up before the test claims that none was sent.
            game->RunFrames(60);
            EXPECT_EQ(game->RequestsTo("POST", "/v1/user/road").size(), before);
            for (const Vector2Int cell : c.cells) {
                const auto standing = PieceAt(cell.x, cell.y);
                // Something else may rightly stand on a refused cell, so only a road there is an
                // error.
                EXPECT_TRUE(standing == nullptr || standing->MapObjectType() != MapObjectintTypes::Road)
                    << "a road at (" << cell.x << ", " << cell.y << ")";
            }
            continue;
        }
        ASSERT_TRUE(
            game->RunUntil([&] { return game->RequestsTo("POST", "/v1/user/road").size() > before; }, 600))
            << game->LogText();
        // The newest request is this case's; earlier ones belong to the cases before it.
        const auto request = game->RequestsTo("POST", "/v1/user/road").back();
        EXPECT_EQ(request.status, 200) << request.body;
        EXPECT_EQ(Parameter(request, "building_id"), std::to_string(c.style));
        EXPECT_EQ(Parameter(request, "coordinates"), c.coordinates);
        for (const Vector2Int cell : c.cells) {
            const auto piece = PieceAt(cell.x, cell.y);
            ASSERT_NE(piece, nullptr) << "(" << cell.x << ", " << cell.y << ")";
            EXPECT_EQ(piece->ObjectTypeID().Value(), c.style);
            EXPECT_TRUE(game->RunUntil([&] { return piece->MapID().Value() > 0; }, 600))
                << "the answer's id at (" << cell.x << ", " << cell.y << ")";
        }
    }
}

// During a general tutorial step the drawing goes to the tutorial's road path with the same
// parameters and is laid under the server's ids; the ordinary request follows the step's finish
// once, and the server keeps one piece per cell under the first ids.
TEST_F(RoadConstructorGameTest, DuringATutorialStepTheRoadGoesToTheTutorialPathThenFollowsTheStep) {
    // Set before StartGame, which binds it in place of the game's own tutorial.
    tutorial = std::make_shared<StepUnderWay>();
    tutorial->underWay = true;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(PickStyle(kRoad)) << game->LogText();
    Swipe({{12, 30}, {13, 30}});
    ASSERT_EQ(roads->GetRoadsCount(), 2) << game->LogText();
    Confirm();
    ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", "/v1/tutorial/road").empty(); }, 600))
        << game->LogText();
    const auto request = game->RequestsTo("POST", "/v1/tutorial/road").front();
    EXPECT_EQ(Header(request, "city-id"), "1");
    EXPECT_EQ(Parameter(request, "city_id"), "1");
    EXPECT_EQ(Parameter(request, "business_sector_id"), "1");
    EXPECT_EQ(Parameter(request, "building_id"), std::to_string(kRoad));
    EXPECT_EQ(Parameter(request, "coordinates"), R"([{ "x": 12, "y": 30},{ "x": 13, "y": 30}])");
    const auto first = PieceAt(12, 30);
    ASSERT_NE(first, nullptr);
    // The ordinary road request has not gone out at this point, so the positive id can only come
    // from the tutorial path's answer.
    ASSERT_TRUE(game->RunUntil([&] { return first->MapID().Value() > 0; }, 600)) << game->LogText();
    const int firstId = first->MapID().Value();
    game->RunFrames(10);
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/road").empty()) << "held back until the step ends";

    // The step is over before its finish is announced, so a listener that asks the tutorial during
    // the signal already hears that none is active.
    tutorial->underWay = false;
    game->Get<CurrentTutorialStepFinishSignal>()->Dispatch(1);
    ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", "/v1/user/road").empty(); }, 600))
        << game->LogText();
    // A second finish must not send the road again. The drawing is owed to the server once, which
    // the count of 1 below checks.
    game->Get<CurrentTutorialStepFinishSignal>()->Dispatch(2);
    game->RunFrames(30);
    const auto ordinary = game->RequestsTo("POST", "/v1/user/road");
    ASSERT_EQ(ordinary.size(), 1U);
    EXPECT_EQ(Parameter(ordinary.front(), "coordinates"), R"([{ "x": 12, "y": 30},{ "x": 13, "y": 30}])");
    // The ordinary request names cells that already have pieces, and its answer must leave their
    // ids as they are.
    EXPECT_EQ(first->MapID().Value(), firstId);

    ASSERT_TRUE(game->Reload()) << game->LogText();
    game->RunFrames(60);
    const auto again = PieceAt(12, 30);
    ASSERT_NE(again, nullptr) << game->LogText();
    EXPECT_EQ(again->MapID().Value(), firstId);
    // Counts views instead of asking the grid: a lookup by cell gives back one object, so a second
    // piece on the same cell would stay hidden there.
    int piecesOnTheCell = 0;
    for (MapObjectView* view : game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town)->Objects()) {
        const auto model = view->MapObjectModel();
        piecesOnTheCell += model != nullptr && model->ObjectTypeID().Value() == kRoad &&
                                   model->MapPosition().intX() == 12 && model->MapPosition().intY() == 30
                               ? 1
                               : 0;
    }
    EXPECT_EQ(piecesOnTheCell, 1);
}

// Tiles and walls drawn and confirmed go to the adornment endpoint of their type, never to the
// road's; after a restart they stand where they were drawn, under the server's ids.
TEST_F(RoadConstructorGameTest, TilesAndWallsGoToTheirAdornmentEndpointAndStayAfterARestart) {
    struct Case {
        int type;
        // The two types use different rows, so their pieces cannot join or cover each other.
        int row;
    };
    const Case cases[] = {{kTile, 30}, {kWall, 32}};
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Row 31 lies between the two rows drawn on, which keeps both in view without moving the
    // camera again.
    LookAt({22, 31});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(PickStyle(c.type)) << game->LogText();
        Swipe({{22, c.row}, {23, c.row}});
        // The constructor's road count also covers tiles and walls.
        ASSERT_EQ(roads->GetRoadsCount(), 2) << game->LogText();
        Confirm();
        const std::string path = "/v1/user/adornment/" + std::to_string(c.type);
        ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", path).empty(); }, 600))
            << game->LogText();
        const auto request = game->RequestsTo("POST", path).front();
        EXPECT_EQ(request.status, 200) << request.body;
        EXPECT_EQ(Parameter(request, "sector_id"), "1");
        // With exceptions switched off, unreadable text gives a discarded value instead of
        // throwing.
        const nlohmann::json positions =
            nlohmann::json::parse(Parameter(request, "positions"), nullptr, false);
        std::vector<Vector2Int> cells;
        // Anything but an array is replaced by an empty one, and a missing coordinate reads as -1.
        // Bad input then fails the comparison of cells, which prints what was received.
        for (const nlohmann::json& position : positions.is_array() ? positions : nlohmann::json::array()) {
            cells.push_back(
                {static_cast<int>(position.value("x", -1.0)), static_cast<int>(position.value("y", -1.0))});
        }
        EXPECT_EQ(cells, (std::vector<Vector2Int>{{22, c.row}, {23, c.row}})) << positions.dump();
        game->RunFrames(30);
    }
    // Checked after both types, so it covers the tiles as well as the walls.
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/road").empty());

    ASSERT_TRUE(game->Reload()) << game->LogText();
    game->RunFrames(60);
    // `town` was taken before the reload, so the view is fetched again.
    CityMapView* reloaded = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(reloaded, nullptr);
    for (const Case& c : cases) {
        for (const int x : {22, 23}) {
            // Exactly one piece per cell is wanted: 0 means that it was lost in the restart, 2
            // that it was read back twice.
            int found = 0;
            for (MapObjectView* view : reloaded->Objects()) {
                const auto model = view->MapObjectModel();
                if (model != nullptr && model->ObjectTypeID().Value() == c.type &&
                    model->MapPosition().intX() == x && model->MapPosition().intY() == c.row) {
                    ++found;
                    EXPECT_GT(model->MapID().Value(), 0) << "under the server's id";
                }
            }
            EXPECT_EQ(found, 1) << c.type << " at " << x << ", " << c.row;
        }
    }
}

// Draws a second style over a laid road twice, first cancelled and then confirmed, so the same old
// road is seen both put back and replaced.
TEST_F(RoadConstructorGameTest, DrawingOverAnotherStyleCancelsBackAndConfirmsAsARemoval) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    LookAt({25, 30});
    ASSERT_TRUE(PickStyle(kRoad));
    Swipe({{25, 30}, {26, 30}});
    Confirm();
    ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", "/v1/user/road").empty(); }, 600));
    game->RunFrames(30);
    // Holding the pointer keeps the old object alive after it leaves the map, so the comparison
    // below cannot be fooled by a new object at a reused address.
    const auto old = PieceAt(25, 30);
    ASSERT_NE(old, nullptr);

    // Another style over it: cancelling puts the old road back.
    ASSERT_TRUE(PickStyle(kLayoutRoad)) << game->LogText();
    Swipe({{25, 30}});
    // Only the new piece counts; the road underneath is not part of the drawing.
    EXPECT_EQ(roads->GetRoadsCount(), 1) << game->LogText();
    controller->CancelChangeObject();
    game->RunFrames(5);
    EXPECT_NE(town->GetMapObjectById(old->MapID()), nullptr) << "the old road's view is back";
    // The very same object must be back on the grid, not an equal copy.
    EXPECT_EQ(PieceAt(25, 30), old);

    // Confirming deletes it and reports it as a removed building at its position.
    ASSERT_TRUE(PickStyle(kLayoutRoad));
    Swipe({{25, 30}});
    Confirm();
    game->RunFrames(30);
    const auto now = PieceAt(25, 30);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    EXPECT_EQ(now->ObjectTypeID().Value(), kLayoutRoad);
    const auto events = game->FirebaseEvents("buildingDeleted");
    // One event in the whole run also shows that the cancelled attempt above reported no removal.
    ASSERT_EQ(events.size(), 1U) << game->LogText();
    // The event's parameters are a list; as a map they can be read by name. A name that is missing
    // reads as an empty string and fails its check.
    std::map<std::string, std::string> parameters;
    for (const auto& parameter : events.front().parameters) {
        parameters[parameter.name] = analytics::ValueText(parameter.value);
    }
    EXPECT_EQ(parameters["building_id"], std::to_string(kRoad));
    EXPECT_EQ(parameters["count"], "1");
    EXPECT_NE(parameters["building_Positions"].find("25"), std::string::npos)
        << parameters["building_Positions"];
}

TEST_F(RoadConstructorGameTest, ASwipeRemovesTwoRoadsAndANewSelectionWorksAfterTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LayTwoRoads());

    ASSERT_NE(PieceAt(12, 30), nullptr);
    // Taken while the piece is still on the map: after the removal the cell is empty and the id
    // could not be read there.
    const int firstId = PieceAt(12, 30)->MapID().Value();
    std::vector<int> removedCounts;
    // Keeps the reported piece itself, to show that listeners still get a usable object although
    // it has left the map.
    std::vector<std::shared_ptr<IMapObject>> removedFirst;
    signals::ScopedConnection counted = game->Get<SignalRemoveAdornmentsCount>()->AddListener(
        [&](const std::shared_ptr<IMapObject>& first, int count) {
            removedFirst.push_back(first);
            removedCounts.push_back(count);
        });
    game->Get<RoadConstructSetActiveSignal>()->Dispatch(true);
    ASSERT_TRUE(controller->StartDeleteMapObject(Id_IMapObjectType(kRoad), kTown, Vector3::Zero()));
    EXPECT_TRUE(controller->IsDeleteRoad());
    Swipe({{12, 30}, {13, 30}});
    EXPECT_EQ(roads->GetRoadsCount(), 2) << game->LogText();
    controller->ConfirmChangeObject();
    // Waits for the removal report and not just for the request, since the checks below concern
    // the state after the answer.
    ASSERT_TRUE(game->RunUntil([&] { return !removedCounts.empty(); }, 600)) << game->LogText();
    const auto requests = game->RequestsTo("POST", "/v1/user/road/extra/4");
    ASSERT_EQ(requests.size(), 1U);
    // This list is spaced differently from the one that lays roads: there is no blank after the
    // opening brace.
    EXPECT_EQ(Parameter(requests.front(), "positions"), R"([{"x": 12, "y": 30},{"x": 13, "y": 30}])");
    EXPECT_EQ(removedCounts, std::vector<int>{2});
    ASSERT_EQ(removedFirst.size(), 1U);
    ASSERT_NE(removedFirst.front(), nullptr) << "the first removed piece, off the map by now";
    EXPECT_EQ(removedFirst.front()->MapID().Value(), firstId);
    EXPECT_EQ(PieceAt(12, 30), nullptr);
    EXPECT_FALSE(roads->IsWaitingServer());

    // After the answer a new drawing is laid and its road selected on the map view; the Farm
    // refuses roads.
    ASSERT_TRUE(PickStyle(kRoad));
    Swipe({{12, 30}});
    EXPECT_EQ(roads->GetRoadsCount(), 1);
    Confirm();
    // The first of the two requests is the one from LayTwoRoads.
    ASSERT_TRUE(game->RunUntil([&] { return game->RequestsTo("POST", "/v1/user/road").size() == 2; }, 600))
        << game->LogText();
    game->RunFrames(30);
    // The cast gives null for an empty cell or a view of another kind, so the check below covers
    // both.
    auto* laid = dynamic_cast<RoadMapObjectView*>(town->GetRoadElement(Vector2F(12, 30), false));
    ASSERT_NE(laid, nullptr);
    game->Get<RoadConstructSetActiveSignal>()->Dispatch(true);
    town->SelectRoad(*laid);
    EXPECT_TRUE(laid->IsSelected());
    // Ends the selection, so that the Farm's refusal is tested without an edit still open.
    controller->CancelChangeObject();
    EXPECT_FALSE(controller->CreateMapObject(Id_IMapObjectType(kRoad),
                                             static_cast<int>(BusinessSectorsTypes::Farm), Vector3::Zero(),
                                             BuildingSubCategories::None));
    EXPECT_TRUE(game->Logged("[Road Constructor] Invalid sector! ["));
}

// A removal whose first selected piece has no removal request removes nothing: no request and no
// removal report, every piece stays, no answer is awaited, and the map view's road selection works
// on. The cases hang road views of their own over the models: over the highway (a road of its own
// kind), and over a house (neither road nor adornment).
TEST_F(RoadConstructorGameTest, ARemovalThatMakesNoRequestRemovesNothingAndAwaitsNoAnswer) {
    // The map id of one building, not a type id: it is looked up with GetMapObjectById, as
    // kHighway is.
    constexpr int kHouse = 105;
    struct Case {
        const char* name;
        int modelId;
        // Chooses the class of the extra view: the highway's own kind, or a plain road view.
        bool highwayView;
        // Adds a removable road as the second selection. The first piece decides the outcome, so
        // this road has to stay as well.
        bool thenADrawnRoad;
    };
    const Case cases[] = {
        {"the highway's road view", kHighway, true, false},
        {"the highway's road view, then a drawn road", kHighway, true, true},
        {"a road view over a house", kHouse, false, false},
    };
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LayTwoRoads());
    auto* drawn = dynamic_cast<RoadMapObjectView*>(town->GetRoadElement(Vector2F(12, 30), false));
    ASSERT_NE(drawn, nullptr);
    auto* constructor = game->Get<RoadConstructor>().get();
    ICityMap* map = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    std::vector<int> removedCounts;
    signals::ScopedConnection counted = game->Get<SignalRemoveAdornmentsCount>()->AddListener(
        [&](const std::shared_ptr<IMapObject>&, int count) { removedCounts.push_back(count); });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = map->GetMapObjectById(Id_IMapObject(c.modelId));
        ASSERT_NE(model, nullptr);
        // A second view over a model that already has its own on the map. It is handed to the
        // constructor directly and is not reached by a touch.
        engine::GameObject& object = game->Engine().CreateGameObject("RoadViewOverAModel");
        RoadMapObjectView* view = c.highwayView ? &object.AddComponent<HighwayRoadObjectView>()
                                                : &object.AddComponent<RoadMapObjectView>();
        view->MapObjectModel(model);
        // Without this, the line looked for after the confirmation could be left over from an
        // earlier case.
        game->ClearLog();
        game->Get<RoadConstructSetActiveSignal>()->Dispatch(true);
        ASSERT_TRUE(controller->IsRoadBuildingMode());
        constructor->OnSelectMapObject(view, true);
        if (c.thenADrawnRoad) {
            // Puts the drawn road into its selected look, which the refused removal has to take
            // away again.
            drawn->SelectRoadSegment();
            constructor->OnSelectMapObject(drawn, true);
        }
        // Makes sure that the selection was accepted. Otherwise the confirmation would have
        // nothing to refuse and the checks below would prove little.
        ASSERT_EQ(constructor->ConstructorModel().RoadsSelectedToRemove.size(), c.thenADrawnRoad ? 2U : 1U);
        controller->ConfirmChangeObject();
        game->RunFrames(30);

        EXPECT_TRUE(game->Logged("cannot be removed through the server: nothing is removed"))
            << game->LogText();
        EXPECT_FALSE(roads->IsWaitingServer());
        // The selection is dropped even though nothing was removed, so these pieces cannot slip
        // into the next removal.
        EXPECT_TRUE(constructor->ConstructorModel().RoadsSelectedToRemove.empty());
        EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(c.modelId)), model) << "still on the map";
        EXPECT_NE(town->GetMapObjectById(Id_IMapObject(c.modelId)), nullptr);
        EXPECT_NE(PieceAt(12, 30), nullptr);
        EXPECT_FALSE(drawn->IsSelected()) << "out of the delete look";

        // A new edit selects a drawn road on the map view.
        game->Get<RoadConstructSetActiveSignal>()->Dispatch(true);
        town->SelectRoad(*drawn);
        EXPECT_TRUE(drawn->IsSelected());
        // Clears the selection, so the next case starts with an empty edit.
        controller->CancelChangeObject();
        game->RunFrames(5);
        // The extra view goes before the next case hangs its own, and a frame is run for its
        // removal.
        engine::Destroy(&object);
        game->RunFrames(1);
    }
    // Checked once after the loop, over the requests of all the cases. An adornment would be
    // removed by a DELETE on its own path, so that is ruled out as well.
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/road/extra/4").empty());
    for (const auto& request : game->Server().Requests()) {
        EXPECT_FALSE(request.method == "DELETE" && request.path.starts_with("/v1/user/adornment/"))
            << request.path;
    }
    EXPECT_TRUE(removedCounts.empty());
    EXPECT_TRUE(game->FirebaseEvents("buildingDeleted").empty());
}

// The cells of a drawing, straight from the constructor: the gap fill, the snapping and the
// drawing back, over the Town's free cells around (12, 30).
class RoadCellsGameTest : public RoadConstructorGameTest {
protected:
    // Starts the game, picks the road style and fills in what a first touch would otherwise leave
    // in the model. Its assertions only leave this function, so callers wrap it like StartGame.
    void Arm() {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(PickStyle(kRoad));
        constructor = game->Get<RoadConstructor>().get();
        RoadConstructorModel& model = constructor->ConstructorModel();
        model.LastCityMapView = town;
        // A cell is taken only if the drawing began in the same sector as the map view. Making the
        // two ids equal meets that rule, and the test of bad input breaks it on purpose.
        model.FirstRoadMapId = model.LastMapId;
    }
    // Skips the pointer and the camera, so cells out of view can be drawn too.
    void Draw(const std::vector<Vector2Int>& cells) {
        for (const Vector2Int cell : cells) {
            constructor->TryToBuildRoad(cell);
        }
    }
    // The cells come in drawing order, from the first one drawn to the last.
    std::vector<Vector2Int> Sketch() const {
        std::vector<Vector2Int> cells;
        for (const auto& piece : constructor->ConstructorModel().RoadSketch) {
            cells.push_back({piece->MapPosition().intX(), piece->MapPosition().intY()});
        }
        return cells;
    }
    RoadConstructor* constructor = nullptr;
};

TEST_F(RoadCellsGameTest, AGapIsFilledByTheShortestWayPreferringUpDownLeftRight) {
    struct Case {
        Vector2Int from;
        Vector2Int to;
        // The whole drawing, both ends included. Back from (14, 28), the cells (14, 29) and (13,
        // 28) are both three steps from (12, 30), and up wins; so does (14, 29) to (14, 30), and
        // only then does the way turn left. Back from (17, 30), (17, 29) and (16, 30) tie in the
        // same manner, and down wins.
        std::vector<Vector2Int> way;
    };
    // Walking back from the end, up wins over the equally near left, and down over left.
    const Case cases[] = {
        {{12, 30}, {14, 28}, {{12, 30}, {13, 30}, {14, 30}, {14, 29}, {14, 28}}},
        {{15, 28}, {17, 30}, {{15, 28}, {16, 28}, {17, 28}, {17, 29}, {17, 30}}},
    };
    ASSERT_NO_FATAL_FAILURE(Arm());
    for (const Case& c : cases) {
        // Empties the sketch of the case before. The style and the model's fields are then set
        // again, because the drawing starts over.
        constructor->CancelChangeObject();
        ASSERT_TRUE(PickStyle(kRoad));
        constructor->ConstructorModel().LastCityMapView = town;
        constructor->ConstructorModel().FirstRoadMapId = constructor->ConstructorModel().LastMapId;
        constructor->ConstructorModel().FromPoint = c.from;
        // Only the end is handed over; the cells before it must come from the gap fill, which
        // begins at FromPoint.
        Draw({c.to});
        EXPECT_EQ(Sketch(), c.way) << c.to.x << ", " << c.to.y;
        EXPECT_EQ(roads->GetRoadsCount(), 5);
    }
}

// Blocked cells leave the open rows 29 to 39 east of x = 12 one zigzag corridor, entered at
// (13, 39): from (12, 30) a cell 100 steps along is reached and drawn whole, one 101 steps along
// (or walled in) places nothing.
TEST_F(RoadCellsGameTest, AGapFartherThanAHundredStepsPlacesNothing) {
    ASSERT_NO_FATAL_FAILURE(Arm());
    constexpr Vector2Int kStart{12, 30};
    // Lies east of the blocked rectangle, so it needs walls of its own.
    constexpr Vector2Int kWalledIn{35, 29};
    const int side = 40;
    auto* blocker = game->Get<IGridBlockerService>().get();
    const Id<IBusinessSector> sector(kTown);
    RoadConstructorCheckers& checkers = game->Get<RoadConstructorContext>()->Checkers();
    // Six rows joined by single cells at alternating ends: 19 cells in row 39, 17 in each of the
    // other five, and 5 joints make 109. With column 12 open, (13, 39) is 10 steps from the start
    // and the corridor's end 118. The 100th step then falls on (31, 31) and the 101st on the joint
    // (31, 30).
    std::set<std::pair<int, int>> corridor;
    for (const int y : {39, 37, 35, 33, 31, 29}) {
        // Row 39 starts two cells further west than the others, which makes it the only one to
        // touch column 12.
        for (int x = y == 39 ? 13 : 15; x <= 31; ++x) {
            corridor.insert({x, y});
        }
    }
    corridor.insert({{31, 38}, {15, 36}, {31, 34}, {15, 32}, {31, 30}});
    // The sample's multi-level sector 14 (24..31, 32..37) lies across the rows: it is opened first.
    auto* unlock = game->Get<UnlockSectorService>().get();
    ASSERT_NE(unlock->GetLockedSectorById(14), nullptr);
    unlock->UnlockFreeSector(unlock->GetLockedSectorById(14));
    // The corridor crosses this sector, so its cells can be checked only after it is gone.
    ASSERT_TRUE(game->RunUntil([unlock] { return unlock->GetLockedSectorById(14) == nullptr; }));
    game->RunFrames(10);
    for (const auto& [x, y] : corridor) {
        // A single cell that cannot be built on would cut the corridor, and the far targets would
        // then be out of reach for the wrong reason.
        ASSERT_TRUE(checkers.IsPossibleToBuild({x, y})) << "open cell " << x << ", " << y;
    }
    // The walls run one cell past the corridor to x = 32 and two rows below it to y = 27, so no
    // way leads around. Column 12 stays untouched, since the start lies in it.
    for (int x = 13; x <= 32; ++x) {
        for (int y = 27; y < side; ++y) {
            if (!corridor.contains({x, y})) {
                blocker->SetBlockedState(sector, {x, y}, BlockReason::UnplayableArea, true);
            }
        }
    }
    // An open cell walled in on its four sides.
    ASSERT_TRUE(checkers.IsPossibleToBuild(kWalledIn));
    // Roads join only over the four sides, so diagonal neighbours need no wall.
    for (const Vector2Int side4 :
         {Vector2Int{0, 1}, Vector2Int{0, -1}, Vector2Int{-1, 0}, Vector2Int{1, 0}}) {
        blocker->SetBlockedState(sector, {kWalledIn.x + side4.x, kWalledIn.y + side4.y},
                                 BlockReason::UnplayableArea, true);
    }
    // The distances the drawing can walk, without a cap.
    std::map<std::pair<int, int>, int> distance{{{kStart.x, kStart.y}, 0}};
    std::vector<Vector2Int> queue{kStart};
    // A breadth-first walk whose list grows while it is read. The cell is copied and found by
    // index, because push_back may move the vector's storage and leave references or iterators
    // dangling.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const Vector2Int cell = queue[head];
        for (const Vector2Int step :
             {Vector2Int{0, 1}, Vector2Int{0, -1}, Vector2Int{-1, 0}, Vector2Int{1, 0}}) {
            const Vector2Int next{cell.x + step.x, cell.y + step.y};
            // emplace inserts a cell only the first time it is met. Cells are met in order of
            // distance, so that first value is the shortest, and a cell already known is not
            // queued again.
            if (checkers.IsPossibleToBuild(next) &&
                distance.emplace(std::pair{next.x, next.y}, distance[{cell.x, cell.y}] + 1).second) {
                queue.push_back(next);
            }
        }
    }
    const auto at = [&](int steps) -> std::optional<Vector2Int> {
        // Where several cells have the same distance, the first by x and then by y is taken. No
        // value means that nothing lies that far away.
        for (const auto& [cell, d] : distance) {
            if (d == steps) {
                return Vector2Int{cell.first, cell.second};
            }
        }
        return std::nullopt;
    };
    int farthest = 0;
    for (const auto& [cell, d] : distance) {
        farthest = std::max(farthest, d);
    }
    // The limit is tested only if cells exist on both sides of it.
    ASSERT_TRUE(at(100).has_value() && at(101).has_value())
        << "the walls make a way long enough: " << farthest << " steps, " << distance.size() << " cells";
    // Proves that the third target really is cut off and not merely far away.
    ASSERT_FALSE(distance.contains({kWalledIn.x, kWalledIn.y}));

    struct Case {
        const char* name;
        std::optional<Vector2Int> target;
        // One more than the number of steps, as the start cell is drawn too: 100 steps make 101
        // pieces. Zero means that not even part of the way is placed.
        std::size_t cells;
    };
    const Case cases[] = {
        {"100 steps", at(100), 101}, {"101 steps", at(101), 0}, {"walled in", kWalledIn, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.target.has_value());
        constructor->CancelChangeObject();
        ASSERT_TRUE(PickStyle(kRoad));
        RoadConstructorModel& model = constructor->ConstructorModel();
        model.LastCityMapView = town;
        model.FirstRoadMapId = model.LastMapId;
        model.FromPoint = kStart;
        Draw({*c.target});
        EXPECT_EQ(Sketch().size(), c.cells) << c.target->x << ", " << c.target->y;
        EXPECT_EQ(roads->GetRoadsCount(), static_cast<int>(c.cells));
        // An empty sketch has no front or back to read.
        if (c.cells > 0) {
            EXPECT_EQ(Sketch().front(), kStart);
            EXPECT_EQ(Sketch().back(), *c.target);
        }
    }
}

// A new drawing from the cell an earlier one started at searches the map as it is now: a cell
// blocked in between is walked around.
TEST_F(RoadCellsGameTest, ANewDrawingSearchesTheMapAsItIsNow) {
    ASSERT_NO_FATAL_FAILURE(Arm());
    // Starts over with the same start cell each time, so a search result kept from the earlier
    // drawing would show up as the old way.
    const auto drawFrom = [&](Vector2Int from, Vector2Int to) {
        constructor->CancelChangeObject();
        ASSERT_TRUE(PickStyle(kRoad));
        RoadConstructorModel& model = constructor->ConstructorModel();
        model.LastCityMapView = town;
        model.FirstRoadMapId = model.LastMapId;
        model.FromPoint = from;
        Draw({to});
    };
    ASSERT_NO_FATAL_FAILURE(drawFrom({12, 30}, {14, 30}));
    ASSERT_EQ(Sketch(), (std::vector<Vector2Int>{{12, 30}, {13, 30}, {14, 30}}));
    game->Get<IGridBlockerService>()->SetBlockedState(Id<IBusinessSector>(kTown), {13, 30},
                                                      BlockReason::UnplayableArea, true);
    ASSERT_NO_FATAL_FAILURE(drawFrom({12, 30}, {14, 30}));
    const std::vector<Vector2Int> way = Sketch();
    // With (13, 30) blocked, the shortest detour goes through a neighbouring row, for example (12,
    // 30), (12, 31), (13, 31), (14, 31), (14, 30). The test leaves open which side is taken.
    EXPECT_EQ(way.size(), 5U);
    EXPECT_EQ(std::count(way.begin(), way.end(), Vector2Int{13, 30}), 0) << "not over the blocked cell";
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.front(), (Vector2Int{12, 30}));
    EXPECT_EQ(way.back(), (Vector2Int{14, 30}));
}

TEST_F(RoadCellsGameTest, SlidingBackCutsTheDrawingAtTheTouchedCell) {
    struct Case {
        Vector2Int touched;
        // The touched cell itself stays. The run starts at x = 12, so touching x = 14 leaves 12,
        // 13 and 14, which is 3. Touching the last cell, x = 16, cuts nothing off.
        std::size_t left;
    };
    const Case cases[] = {{{15, 30}, 4}, {{14, 30}, 3}, {{13, 30}, 2}, {{16, 30}, 5}};
    ASSERT_NO_FATAL_FAILURE(Arm());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touched.x);
        constructor->CancelChangeObject();
        ASSERT_TRUE(PickStyle(kRoad));
        constructor->ConstructorModel().LastCityMapView = town;
        constructor->ConstructorModel().FirstRoadMapId = constructor->ConstructorModel().LastMapId;
        constructor->ConstructorModel().FromPoint = {12, 30};
        Draw({{12, 30}, {13, 30}, {14, 30}, {15, 30}, {16, 30}});
        ASSERT_EQ(Sketch().size(), 5U);
        constructor->TryToBuildRoad(c.touched);
        EXPECT_EQ(Sketch().size(), c.left);
        EXPECT_EQ(Sketch().back(), c.touched);
        EXPECT_EQ(roads->GetRoadsCount(), static_cast<int>(c.left));
    }
}

TEST_F(RoadCellsGameTest, SnappingHoldsTheRunUnlessTheFingerRests) {
    ASSERT_NO_FATAL_FAILURE(Arm());
    // Two cells along row 30 give the run a direction for the snapping to hold on to.
    constructor->ConstructorModel().FromPoint = {12, 30};
    Draw({{12, 30}, {13, 30}});
    EXPECT_EQ(constructor->ApplySnapping({14, 31}), (Vector2Int{14, 30})) << "one cell off stays on the run";
    EXPECT_EQ(constructor->ApplySnapping({14, 32}), (Vector2Int{14, 32})) << "two cells off turns";
    // No frame runs between these three calls, so the finger has not rested yet and the cell snaps
    // back to row 30.
    EXPECT_EQ(constructor->ApplySnapping({14, 31}), (Vector2Int{14, 30}));
    game->RunFrames(18);  // 0.3 s on the same cell
    EXPECT_EQ(constructor->ApplySnapping({14, 31}), (Vector2Int{14, 30}));
    // Together 22 frames, about 0.37 s, have passed on this cell. The call in between must not
    // restart the wait, or these four frames alone would fall far short of it.
    game->RunFrames(4);  // past 0.33 s
    EXPECT_EQ(constructor->ApplySnapping({14, 31}), (Vector2Int{14, 31}));
}

// A road drawn backwards from the sample roads at (5, 4) to the city entry at (0, 4): the pieces
// take the answer's ids in coordinate order (as a restart reads them back) and the house the road
// now joins to the main road hears that it is connected.
TEST_F(RoadCellsGameTest, TheMountAnswerGivesThePiecesTheirIdsAndConnectsTheJoinedHouse) {
    constexpr int kHouseBesideTheRoads = 105;
    ASSERT_NO_FATAL_FAILURE(Arm());
    ICityMap* map = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    const auto house = map->GetMapObjectById(Id_IMapObject(kHouseBesideTheRoads));
    ASSERT_NE(house, nullptr);
    // Unless the house starts unconnected, the check after the answer would say nothing about the
    // new road.
    ASSERT_FALSE(house->IsConnectedToGeneralRoad());
    constructor->ConstructorModel().FromPoint = {4, 4};
    Draw({{4, 4}, {3, 4}, {2, 4}, {1, 4}});
    // The sketch keeps the order of the drawing, right to left, while the request below lists the
    // same cells by rising x.
    ASSERT_EQ(Sketch(), (std::vector<Vector2Int>{{4, 4}, {3, 4}, {2, 4}, {1, 4}})) << game->LogText();
    Confirm();
    ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", "/v1/user/road").empty(); }, 600))
        << game->LogText();
    EXPECT_EQ(Parameter(game->RequestsTo("POST", "/v1/user/road").front(), "coordinates"),
              R"([{ "x": 1, "y": 4},{ "x": 2, "y": 4},{ "x": 3, "y": 4},{ "x": 4, "y": 4}])");
    // Collected by rising x, so the position in the list is x - 1; the ids kept below use the same
    // index.
    std::vector<std::shared_ptr<IMapObject>> pieces;
    for (int x = 1; x <= 4; ++x) {
        pieces.push_back(PieceAt(x, 4));
        ASSERT_NE(pieces.back(), nullptr) << x;
    }
    ASSERT_TRUE(game->RunUntil(
        [&] {
            return std::all_of(pieces.begin(), pieces.end(),
                               [](const auto& piece) { return piece->MapID().Value() > 0; });
        },
        600))
        << game->LogText();
    EXPECT_TRUE(house->IsConnectedToGeneralRoad());
    std::vector<int> ids;
    for (const auto& piece : pieces) {
        ids.push_back(piece->MapID().Value());
    }
    // Had the ids been dealt out in drawing order, (4, 4) would hold the lowest and this list
    // would fall instead of rise.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "the server numbers the cells as listed";

    ASSERT_TRUE(game->Reload()) << game->LogText();
    game->RunFrames(60);
    for (int x = 1; x <= 4; ++x) {
        const auto again = PieceAt(x, 4);
        ASSERT_NE(again, nullptr) << x;
        EXPECT_EQ(again->MapID().Value(), ids[static_cast<std::size_t>(x - 1)]) << x;
    }
    const auto houseAgain = game->Get<IGameManager>()
                                ->GetMap(BusinessSectorsTypes::Town)
                                ->GetMapObjectById(Id_IMapObject(kHouseBesideTheRoads));
    ASSERT_NE(houseAgain, nullptr);
    EXPECT_TRUE(houseAgain->IsConnectedToGeneralRoad()) << "the server keeps the connection";
}

// A style the catalogue lacks arms nothing, a shop item on a cell is refused with a log line, and
// cells outside the grid or of another sector than the drawing's take no road.
TEST_F(RoadCellsGameTest, BadInputIsRefusedAndArmsNothing) {
    ASSERT_NO_FATAL_FAILURE(Arm());
    // Drops the style that Arm picked; otherwise the check that nothing is armed would see that
    // one.
    constructor->CancelChangeObject();
    game->Get<RoadConstructSetActiveSignal>()->Dispatch(true);
    EXPECT_FALSE(controller->CreateMapObject(Id_IMapObjectType(9999), kTown, Vector3::Zero(),
                                             BuildingSubCategories::None));
    EXPECT_FALSE(controller->IsCreateRoad());
    EXPECT_TRUE(game->Logged("[Road Constructor] The catalogue has no road style 9999"));
    // Another overload, which takes a shop item and a cell. Roads are never placed this way, so
    // even a valid cell is refused.
    EXPECT_FALSE(controller->CreateMapObject(BuildingItemData{}, Vector2Int{12, 30}));
    EXPECT_TRUE(game->Logged("[Road Constructor] Roads are not placed from a shop item on a cell: refused"));

    ASSERT_TRUE(PickStyle(kRoad));
    RoadConstructorModel& model = constructor->ConstructorModel();
    model.LastCityMapView = town;
    model.FirstRoadMapId = model.LastMapId;
    // Column 39 is the grid's last, so (40, 30) is the first cell beyond it and a direct neighbour
    // of the start. The other target, (-1, 30), is off the opposite edge, and no part of the way
    // towards it may be drawn either.
    model.FromPoint = {39, 30};
    Draw({{40, 30}, {-1, 30}});
    EXPECT_TRUE(Sketch().empty()) << "outside the grid";
    // The map view is still the Town's, so the sector ids now disagree. The cell itself is free,
    // which leaves the mismatch as the only reason to refuse it.
    model.FirstRoadMapId = static_cast<int>(BusinessSectorsTypes::HeavyIndustry);
    model.FromPoint = {12, 30};
    Draw({{12, 30}});
    EXPECT_TRUE(Sketch().empty()) << "the drawing began in another sector";
}

// A tap on a drawn road plays the terrain road effect at its sprite and offers no terrain item
// (only walls do). Road pieces have no sprite collider and lie unturned.
TEST_F(RoadConstructorGameTest, ATapOnADrawnRoadPlaysTheTerrainRoadEffect) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LayTwoRoads());
    auto* road = dynamic_cast<RoadMapObjectView*>(town->GetRoadElement(Vector2F(12, 30), false));
    ASSERT_NE(road, nullptr);
    // A piece may have no collider or a disabled one; both keep it from being hit by its sprite.
    EXPECT_TRUE(road->MeshCollider() == nullptr || !road->MeshCollider()->IsEnabled());
    EXPECT_EQ(road->GetTransform().Rotation(), engine::Quaternion::Identity()) << "lies flat";
    auto* canvas = dynamic_cast<WorldSpaceCanvas*>(game->Get<IWorldSpaceCanvas>().get());
    ASSERT_NE(canvas, nullptr);
    // The count from before the tap, so that effects already playing do not matter.
    const std::size_t effects = canvas->TerrainRoadEffectsInUse();
    std::vector<MapObjectId> offered;
    signals::ScopedConnection heard =
        game->Get<SignalOnClickAdornmentItem>()->AddListener([&](MapObjectId id) { offered.push_back(id); });

    // The tap is announced directly, without the pointer, so this covers what follows a tap and
    // not how the view is found.
    game->Get<SignalOnMapObjectViewTap>()->Dispatch(road);
    EXPECT_EQ(canvas->TerrainRoadEffectsInUse(), effects + 1) << game->LogText();
    EXPECT_TRUE(offered.empty());
}

// In road removal mode a drawn road selects itself alone in the delete look; the city entry road
// (level 200) and the sample's level-1 roads are never selected.
TEST_F(RoadConstructorGameTest, RemovalSelectsTheTappedLevelZeroRoadAloneAndNeverTheCityEntry) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LayTwoRoads());
    game->Get<RoadConstructSetActiveSignal>()->Dispatch(true);
    ASSERT_TRUE(controller->StartDeleteMapObject(Id_IMapObjectType(kRoad), kTown, Vector3::Zero()));
    int edited = 0;
    signals::ScopedConnection heard = game->Get<TileOfRoadEditedSignal>()->AddListener([&] { ++edited; });

    auto* first = dynamic_cast<RoadMapObjectView*>(town->GetRoadElement(Vector2F(12, 30), false));
    auto* second = dynamic_cast<RoadMapObjectView*>(town->GetRoadElement(Vector2F(13, 30), false));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<RoadMapObjectView*> selected = first->SelectRoadSegment();
    // The neighbour at (13, 30) belongs to the same road and is still not selected along with the
    // tapped piece.
    EXPECT_EQ(selected, std::vector<RoadMapObjectView*>{first});
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_EQ(first->StateMaterial(), "DeleteMaterial");
    // One selection gives exactly one notice. The count is read before the loop below tries the
    // other roads.
    EXPECT_EQ(edited, 1);

    for (MapObjectView* view : town->Objects()) {
        auto* piece = dynamic_cast<RoadMapObjectView*>(view);
        // Skips views that are no roads, views without a model, and roads of level 0, which are
        // the drawn ones that may be removed.
        if (piece == nullptr || piece->MapObjectModel() == nullptr || piece->MapObjectModel()->Level() == 0) {
            continue;
        }
        EXPECT_FALSE(piece->IsSelectionAllowed());
        // Asks for the selection although it is not allowed: the call itself must refuse, return
        // no views and leave the look unchanged.
        EXPECT_TRUE(piece->SelectRoadSegment().empty());
        EXPECT_FALSE(piece->IsSelected());
    }
    controller->CancelChangeObject();
}

}  // namespace road_constructor_game_tests
}  // namespace fd::test
