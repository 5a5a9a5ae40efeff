#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/camera/ICameraView.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/ChangeWatch.h"
#include "platform/input/Camera.h"
#include "views/map/CityMapViewFixture.h"
#include "views/map/MapViewWindow.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/RoadMapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test::city_map_view_fixture {
namespace {

constexpr float kYawDegrees = 45.0f;

// The scene's camera as the map views see it: an engine camera at the game's pitch and yaw that
// looks at a ground point from far enough above it.
class GroundCamera final : public ICameraView {
public:
    explicit GroundCamera(engine::Engine& engine) : m_object(engine.CreateGameObject("Main Camera")) {
        m_object.GetTransform().SetRotation(
            engine::Quaternion::Euler(MapObjectGeometry::kCameraPitchDegrees, kYawDegrees, 0.0f));
        m_camera = &m_object.AddComponent<input::Camera>();
    }

    engine::Transform* Transform() const override { return &m_object.GetTransform(); }
    input::Camera* Camera() const override { return m_camera; }
    std::optional<engine::Vector2Int> GroundCellUnderCentre(BusinessSectorsTypes /*sector*/) const override {
        return std::nullopt;
    }
    engine::ChangeSource* SizeChanges() override { return &m_sizes; }

    // Shows the ground point (x, 0, z) at the centre of the screen, `size` units to its top edge.
    void LookAt(float x, float z, float size) {
        if (m_camera->orthographicSize != size) {
            m_camera->orthographicSize = size;
            m_sizes.NotifyWatches();
        }
        const engine::Vector3 forward = m_object.GetTransform().Rotation() * engine::Vector3::Forward();
        m_object.GetTransform().SetPosition(engine::Vector3{x, 0.0f, z} - forward * 50.0f);
    }
    void LookUp() {
        m_object.GetTransform().SetRotation(engine::Quaternion::Euler(-30.0f, kYawDegrees, 0.0f));
    }

private:
    engine::GameObject& m_object;
    input::Camera* m_camera = nullptr;
    engine::ChangeSource m_sizes;
};

// --- The geometry ---

// The cells under the screen follow the camera's ground point and widen with its size; a camera
// that looks away from the ground shows none.
TEST(MapViewWindowTest, TheCellsUnderTheScreenFollowTheCameraAndItsZoom) {
    engine::Engine engine;
    GroundCamera camera(engine);
    struct Row {
        float x;
        float z;
        float size;
        int inside;   // cells from the centre along an axis still under the screen's rectangle
        int outside;  // cells from the centre along an axis beyond it
    };
    // At the default zoom of 8 (a 1080 x 1920 screen), the rectangle reaches about 14.5 cells from
    // its centre along each axis, half that at a zoom of 4.
    const Row rows[] = {{20.0f, 20.0f, 8.0f, 13, 16},
                        {20.0f, 20.0f, 4.0f, 6, 9},
                        {200.5f, 80.5f, 8.0f, 13, 16},
                        {-30.0f, 5.0f, 10.0f, 17, 20}};
    for (const Row& row : rows) {
        camera.LookAt(row.x, row.z, row.size);
        const std::optional<std::array<engine::Vector3, 4>> ground = GroundCornersOf(*camera.Camera(), 0.0f);
        ASSERT_TRUE(ground.has_value());
        const CellRect cells = CellsUnder(*ground, engine::Vector3{}, 1.0f);
        const engine::Vector2Int centre{static_cast<int>(std::floor(row.x)),
                                        static_cast<int>(std::floor(row.z))};
        SCOPED_TRACE(::testing::Message() << "camera at " << row.x << ", " << row.z << " size " << row.size);
        EXPECT_TRUE(cells.Contains(centre));
        for (const engine::Vector2Int step : {engine::Vector2Int{1, 0}, engine::Vector2Int{-1, 0},
                                              engine::Vector2Int{0, 1}, engine::Vector2Int{0, -1}}) {
            EXPECT_TRUE(cells.Contains({centre.x + step.x * row.inside, centre.y + step.y * row.inside}));
            EXPECT_FALSE(cells.Contains({centre.x + step.x * row.outside, centre.y + step.y * row.outside}));
        }
    }
    // Cells of two world units: half as many; a map standing elsewhere counts from its origin.
    camera.LookAt(20.0f, 20.0f, 8.0f);
    const std::array<engine::Vector3, 4> ground = *GroundCornersOf(*camera.Camera(), 0.0f);
    const CellRect unit = CellsUnder(ground, engine::Vector3{}, 1.0f);
    const CellRect doubled = CellsUnder(ground, engine::Vector3{}, 2.0f);
    EXPECT_NEAR(doubled.Width(), unit.Width() / 2, 1);
    const CellRect shifted = CellsUnder(ground, engine::Vector3{10.0f, 0.0f, -5.0f}, 1.0f);
    EXPECT_EQ(shifted.minX, unit.minX - 10);
    EXPECT_EQ(shifted.minY, unit.minY + 5);

    camera.LookUp();
    EXPECT_FALSE(GroundCornersOf(*camera.Camera(), 0.0f).has_value());
}

// The window moves only when the visible cells come within the hysteresis of its edge, or when a
// zoom in leaves it more than four times what they need; it is never narrower than its least
// half extent around their centre.
TEST(MapViewWindowTest, TheWindowMovesOnlyPastItsHysteresis) {
    MapViewWindow window(MapViewWindowSettings{0.5f, 0, 2, 48});
    EXPECT_TRUE(window.Kept().Empty()) << "nothing is kept before the window is known";
    struct Step {
        CellRect visible;
        bool moves;
        CellRect window;
    };
    const Step steps[] = {
        {{10, 10, 20, 20}, true, {5, 5, 25, 25}},    // the first: the visible cells and a margin of half
        {{12, 10, 22, 20}, false, {5, 5, 25, 25}},   // a small pan stays within the hysteresis
        {{14, 10, 24, 20}, true, {9, 5, 29, 25}},    // past it: around the new cells
        {{18, 14, 20, 16}, true, {17, 13, 21, 17}},  // zoomed in: the window needs far less
        {{18, 15, 20, 17}, true, {17, 14, 21, 18}},  // a window that small moves at each step
        {{0, 0, 40, 40}, true, {-20, -20, 60, 60}},  // zoomed out
        {{1, 1, 41, 41}, false, {-20, -20, 60, 60}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.visible.minX << ", " << step.visible.minY);
        EXPECT_EQ(window.Update(step.visible), step.moves);
        EXPECT_EQ(window.Cells(), step.window);
        EXPECT_EQ(window.Kept(), step.window.Grown(16)) << "views go back 16 cells beyond it";
    }

    const MapViewWindow wide(MapViewWindowSettings{0.5f, 48, 8, 48});
    EXPECT_EQ(wide.Around({10, 10, 20, 20}), (CellRect{-33, -33, 63, 63}));
    EXPECT_EQ(wide.Around({0, 0, 200, 100}), (CellRect{-100, -100, 300, 200}));
}

// --- The map view ---

class CityMapViewWindowTest : public CityMapViewFixture {
protected:
    CityMapViewWindowTest() {
        Binder().Bind<ICameraView>().ToValue(static_cast<ICameraView&>(camera));
        Binder().Bind<MapViewWindowSettings>().ToValue(windowSettings);
        camera.LookAt(5.5f, 5.5f, 4.0f);
    }

    std::shared_ptr<MapModel> Building(int mapId, engine::Vector2Int cell) {
        return Model(mapId, Kind::DwellingHouse, cell);
    }
    void Frame() { engine.Tick(1.0f / 60.0f); }

    GroundCamera camera{engine};
    // About 7 cells from the centre at a zoom of 4, and one more on every side; views go back four
    // cells beyond it, two a frame.
    MapViewWindowSettings windowSettings{0.0f, 0, 1, 2, 4, 2};
};

// Objects outside the window wait for their views (their completions run at once); as the camera
// pans to them, their views appear within the budget, nearest the camera's centre first, and each
// new view is announced; a road waits as well, standing in its grid's cell by its model. The views
// the camera leaves far behind go back, farthest first and within their own budget, each announced
// while it still shows its model, and their objects wait again; panning back makes them anew. A
// camera over another map takes nothing from this one.
TEST_F(CityMapViewWindowTest, ObjectsOutsideTheWindowGetTheirViewsAsTheCameraReachesThem) {
    CityMapView& view = MakeMapView(Sector::Town);
    const auto near = Building(1, {5, 5});
    const auto farAhead = Building(2, {152, 150});
    const auto farMiddle = Building(3, {150, 150});
    const auto farBehind = Building(4, {146, 150});
    const auto farRoad = Model(5, Kind::Road, {100, 20});
    Load(MakeMap(Sector::Town, 200, 200), {near, farAhead, farMiddle, farBehind, farRoad});
    EXPECT_EQ(completions, 5);
    EXPECT_NE(view.GetShownMapObjectById(near->MapID()), nullptr);
    EXPECT_EQ(view.GetShownMapObjectById(farRoad->MapID()), nullptr);
    EXPECT_EQ(view.RoadGrid()->GetModel({100, 20}), farRoad);
    EXPECT_EQ(view.WaitingCount(), 4U);
    EXPECT_TRUE(view.IsWaitingForView(farMiddle->MapID()));
    EXPECT_EQ(view.PlacedModels().size(), 5U);

    std::vector<int> announced;
    const signals::ScopedConnection listening = view.OnViewMadeLate().AddListener(
        [&](MapObjectView* made) { announced.push_back(made->MapObjectModel()->MapID().Value()); });
    std::vector<int> returned;
    const signals::ScopedConnection hearing = view.OnViewReturned().AddListener([&](MapObjectView* gone) {
        ASSERT_NE(gone->MapObjectModel(), nullptr) << "a view is announced while it shows its model";
        returned.push_back(gone->MapObjectModel()->MapID().Value());
    });
    camera.LookAt(150.5f, 150.5f, 4.0f);
    for (int frame = 0; frame < 5 && view.IsWaitingForView(farBehind->MapID()); ++frame) {
        const std::size_t before = announced.size();
        Frame();
        EXPECT_LE(announced.size() - before, 2U) << "the budget is two views a frame";
    }
    EXPECT_EQ(announced, (std::vector<int>{3, 2, 4}));
    EXPECT_TRUE(view.IsWaitingForView(farRoad->MapID())) << "the road lies far from the camera";
    MapObjectView* made = view.GetShownMapObjectById(farBehind->MapID());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GridPosition(), (engine::Vector2Int{146, 150}));
    EXPECT_EQ(made->MapObjectModel(), farBehind);
    EXPECT_EQ(returned, (std::vector<int>{1})) << "the house near the start went back";
    EXPECT_TRUE(view.IsWaitingForView(near->MapID()));
    EXPECT_EQ(view.GetShownMapObjectById(near->MapID()), nullptr);
    EXPECT_EQ(view.ObjectCount(), 3U);
    EXPECT_EQ(view.PlacedModels().size(), 5U);
    EXPECT_EQ(view.ReturnedCount(), 1U);

    // Back at the start: the three far views go back, two a frame, the farthest first.
    returned.clear();
    announced.clear();
    camera.LookAt(5.5f, 5.5f, 4.0f);
    Frame();
    EXPECT_EQ(returned.size(), 2U);
    Frame();
    EXPECT_EQ(returned, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(announced, (std::vector<int>{1}));
    MapObjectView* again = view.GetShownMapObjectById(near->MapID());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->MapObjectModel(), near);
    EXPECT_EQ(again->GridPosition(), (engine::Vector2Int{5, 5}));
    EXPECT_EQ(view.WaitingCount(), 4U);
    EXPECT_EQ(view.ObjectCount(), 1U);
    EXPECT_EQ(view.Objects().size(), 1U);
    EXPECT_EQ(view.ReturnedCount(), 4U);
    // A still camera hands back nothing more and runs no late update.
    Frame();
    EXPECT_EQ(view.ReturnedCount(), 4U);
    // Over another map (beyond this one's grid), this map keeps the views it has.
    camera.LookAt(400.5f, 400.5f, 4.0f);
    Frame();
    Frame();
    EXPECT_EQ(view.ReturnedCount(), 4U);
    EXPECT_EQ(view.GetShownMapObjectById(near->MapID()), again);
}

// A view that something holds stays where the window leaves it (here one flying under the
// player's hand: not interactable); while the player builds or edits, nothing goes back, and what
// was left behind then goes at the window's next move.
TEST_F(CityMapViewWindowTest, HeldViewsStayAndReturnsWaitWhileThePlayerBuilds) {
    CityMapView& view = MakeMapView(Sector::Town);
    const auto loose = Building(1, {5, 5});
    const auto held = Building(2, {7, 5});
    Load(MakeMap(Sector::Town, 200, 200), {loose, held});
    MapObjectView* heldView = view.GetShownMapObjectById(held->MapID());
    ASSERT_NE(heldView, nullptr);
    heldView->Interactable = false;

    controller.buildMode = true;
    camera.LookAt(150.5f, 150.5f, 4.0f);
    Frame();
    Frame();
    EXPECT_EQ(view.ReturnedCount(), 0U);
    controller.buildMode = false;
    Frame();
    EXPECT_EQ(view.ReturnedCount(), 0U) << "a still camera does not look again";
    editMode.enabled = true;
    camera.LookAt(152.5f, 150.5f, 4.0f);
    Frame();
    EXPECT_EQ(view.ReturnedCount(), 0U);
    editMode.enabled = false;

    camera.LookAt(150.5f, 150.5f, 4.0f);
    Frame();
    EXPECT_EQ(view.ReturnedCount(), 1U);
    EXPECT_TRUE(view.IsWaitingForView(loose->MapID()));
    EXPECT_EQ(view.GetShownMapObjectById(held->MapID()), heldView);
    EXPECT_EQ(heldView->MapObjectModel(), held);

    heldView->Interactable = true;
    camera.LookAt(152.5f, 150.5f, 4.0f);
    Frame();
    EXPECT_TRUE(view.IsWaitingForView(held->MapID()));
    // Asked for by id, it is made again at once, on its cell.
    MapObjectView* asked = view.GetMapObjectById(held->MapID());
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->MapObjectModel(), held);
    EXPECT_EQ(asked->GridPosition(), (engine::Vector2Int{7, 5}));
}

// A view asked for by id is made at once and stays; the lookup of views that exist makes none.
// A waiting object removed from the map is forgotten, one moved into the window gets its view on
// its new cell, one moved elsewhere keeps waiting there, and one given a new id waits under it.
TEST_F(CityMapViewWindowTest, WaitingObjectsAreMadeWhenAskedForAndFollowedWhileTheyWait) {
    CityMapView& view = MakeMapView(Sector::Town);
    const auto asked = Building(10, {120, 120});
    const auto removed = Building(11, {130, 130});
    const auto movedIn = Building(12, {140, 130});
    const auto movedFar = Building(13, {150, 130});
    const auto renamed = Building(14, {160, 130});
    const auto map = MakeMap(Sector::Town, 200, 200);
    Load(map, {asked, removed, movedIn, movedFar, renamed});
    ASSERT_EQ(view.WaitingCount(), 5U);

    EXPECT_EQ(view.GetShownMapObjectById(asked->MapID()), nullptr);
    MapObjectView* made = view.GetMapObjectById(asked->MapID());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GridPosition(), (engine::Vector2Int{120, 120}));
    EXPECT_EQ(view.GetShownMapObjectById(asked->MapID()), made);
    EXPECT_FALSE(view.IsWaitingForView(asked->MapID()));

    Get<SignalOnMapObjectRemoved>().Dispatch(removed);
    EXPECT_FALSE(view.IsWaitingForView(removed->MapID()));
    EXPECT_EQ(view.GetMapObjectById(removed->MapID()), nullptr);

    int moved = 0;
    Get<SignalMoveMapObjectView>().Dispatch({6, 6}, movedIn, [&moved] { ++moved; });
    Get<SignalMoveMapObjectView>().Dispatch({180, 20}, movedFar, [&moved] { ++moved; });
    EXPECT_EQ(moved, 2);
    MapObjectView* movedView = view.GetShownMapObjectById(movedIn->MapID());
    ASSERT_NE(movedView, nullptr);
    EXPECT_EQ(movedView->GridPosition(), (engine::Vector2Int{6, 6}));
    EXPECT_TRUE(view.IsWaitingForView(movedFar->MapID()));
    EXPECT_EQ(view.GetMapObjectById(movedFar->MapID())->GridPosition(), (engine::Vector2Int{180, 20}));

    Get<SignalChangeBuildingMapId>().Dispatch(14, 1014);
    renamed->MapID(Id_IMapObject(1014));
    EXPECT_FALSE(view.IsWaitingForView(Id_IMapObject(14)));
    EXPECT_TRUE(view.IsWaitingForView(Id_IMapObject(1014)));
    EXPECT_NE(view.GetMapObjectById(Id_IMapObject(1014)), nullptr);

    // Nothing waits after a clear.
    const auto again = Building(15, {170, 170});
    Add(again);
    EXPECT_TRUE(view.IsWaitingForView(again->MapID()));
    Get<SignalOnFullClearMap>().Dispatch(map);
    EXPECT_EQ(view.WaitingCount(), 0U);
    EXPECT_EQ(view.ObjectCount(), 0U);
}

// --- Roads that wait ---

// What the road grids of a map view answer per cell: the model there (kind, type, cell), and for a
// road with a view its mask and the cells of the direct neighbours it names.
struct CellAnswer {
    bool occupied = false;
    Kind kind = Kind::None;
    int typeId = 0;
    bool hasView = false;
    std::uint32_t mask = 0;
    std::array<std::optional<engine::Vector2Int>, 4> adjacent{};
    friend bool operator==(const CellAnswer&, const CellAnswer&) = default;
};

CellAnswer AnswerAt(const RoadViewGrid& grid, engine::Vector2Int cell) {
    CellAnswer answer;
    if (const std::shared_ptr<IMapObject> model = grid.GetModel(cell)) {
        answer.occupied = true;
        answer.kind = model->MapObjectType();
        answer.typeId = model->ObjectTypeID().Value();
    }
    if (const auto* road = dynamic_cast<const RoadMapObjectView*>(grid.GetRoad(cell))) {
        answer.hasView = true;
        answer.mask = road->NewRoadTileType();
        for (std::size_t k = 0; k < road->Adjacent().size(); ++k) {
            if (const RoadMapObjectView* next = road->Adjacent()[k]) {
                answer.adjacent[k] = next->GridPosition();
            }
        }
    }
    return answer;
}

class WaitingRoadsTest : public CityMapViewWindowTest {
protected:
    struct Piece {
        int mapId;
        Kind kind;
        engine::Vector2Int cell;
        int typeId;
        int level = 1;
        Vector2F size{1.0f, 1.0f};
    };
    // The same pieces on the Town, which has the window, and on the Farm, which has none (every
    // piece gets its view there): the Farm is what the Town must answer.
    void LoadBoth(const std::vector<Piece>& pieces) {
        windowed = &MakeMapView(Sector::Town);
        whole = &MakeMapView(Sector::Farm);
        whole->UsesViewWindow = false;
        std::vector<std::shared_ptr<MapModel>> townModels;
        std::vector<std::shared_ptr<MapModel>> farmModels;
        for (const Piece& piece : pieces) {
            townModels.push_back(Made(piece, Sector::Town));
            farmModels.push_back(Made(piece, Sector::Farm));
        }
        Load(MakeMap(Sector::Town, 200, 200), townModels);
        Load(MakeMap(Sector::Farm, 200, 200), farmModels);
    }
    std::shared_ptr<MapModel> Made(const Piece& piece, Sector sector) {
        const int offset = sector == Sector::Farm ? kFarmIds : 0;
        auto model = Model(piece.mapId + offset, piece.kind, piece.cell, piece.typeId, sector);
        model->level = piece.level;
        model->dimensions = piece.size;
        models[piece.mapId + offset] = model;
        return model;
    }
    void AddBoth(const Piece& piece) {
        Add(Made(piece, Sector::Town));
        Add(Made(piece, Sector::Farm));
    }
    void RemoveBoth(int mapId) {
        Get<SignalOnMapObjectRemoved>().Dispatch(models.at(mapId));
        Get<SignalOnMapObjectRemoved>().Dispatch(models.at(mapId + kFarmIds));
    }
    // Every cell of both grids answers alike; a road without its view in the Town is expected to
    // show none, and its neighbours name no view there.
    void ExpectSameAnswers(const char* when) {
        SCOPED_TRACE(when);
        for (const bool tiles : {false, true}) {
            const RoadViewGrid& town = tiles ? *windowed->TileGrid() : *windowed->RoadGrid();
            const RoadViewGrid& farm = tiles ? *whole->TileGrid() : *whole->RoadGrid();
            EXPECT_EQ(town.DrivableCells(), farm.DrivableCells());
            EXPECT_EQ(town.EntryRoadCells(), farm.EntryRoadCells());
            for (int x = 0; x < town.Width(); ++x) {
                for (int y = 0; y < town.Height(); ++y) {
                    CellAnswer expected = AnswerAt(farm, {x, y});
                    const CellAnswer answered = AnswerAt(town, {x, y});
                    if (expected.hasView && !answered.hasView) {
                        expected = CellAnswer{expected.occupied, expected.kind, expected.typeId};
                    }
                    for (std::optional<engine::Vector2Int>& next : expected.adjacent) {
                        if (next.has_value() && town.GetRoad(*next) == nullptr) {
                            next.reset();
                        }
                    }
                    ASSERT_EQ(answered, expected) << (tiles ? "tile" : "road") << " cell " << x << ", " << y;
                }
            }
        }
    }

    static constexpr int kFarmIds = 1000;
    CityMapView* windowed = nullptr;
    CityMapView* whole = nullptr;
    std::map<int, std::shared_ptr<MapModel>> models;
};

// Roads, walls and tiles outside the window wait in their grids' cells: the grids answer for them
// (models, drivable cells, entry roads, their neighbours' masks) as a map where every piece has its
// view answers, also after pieces placed and removed beside them while they wait; the views made
// late, by a pan, by id or by a lookup by cell, show the masks their cells have then and name their
// neighbours' views, and the neighbours name them.
TEST_F(WaitingRoadsTest, WaitingRoadsAnswerAsRoadsWithViewsAndTakeTheirCellsMasksLate) {
    constexpr int kRoadType = 6;
    constexpr int kWallType = 8;
    constexpr int kOtherWallType = 9;
    constexpr int kTileType = 7;
    std::vector<Piece> pieces;
    int id = 1;
    // A road from the window's middle to far outside it, with a branch out there.
    for (int x = 2; x <= 30; ++x) {
        pieces.push_back({id++, Kind::Road, {x, 5}, kRoadType});
    }
    for (int y = 6; y <= 9; ++y) {
        pieces.push_back({id++, Kind::Road, {25, y}, kRoadType});
    }
    // Walls of two types side by side (their rules join only their own type), tiles under them.
    const int farTile = id + 4;  // the tile at (61, 41)
    for (int x = 60; x <= 65; ++x) {
        pieces.push_back({id++, Kind::Walls, {x, 40}, x < 63 ? kWallType : kOtherWallType});
        pieces.push_back({id++, Kind::Tiles, {x, 41}, kTileType});
        pieces.push_back({id++, Kind::Tiles, {x, 42}, kTileType});
    }
    // The city entry on the map's edge and the road from it; an intercity road; a piece covering
    // two cells; a blocked road.
    pieces.push_back({id++, Kind::Road, {0, 150}, kRoadType, 200});
    pieces.push_back({id++, Kind::Road, {1, 150}, kRoadType});
    pieces.push_back({id++, Kind::IntercityRoad, {2, 150}, kRoadType});
    pieces.push_back({id++, Kind::Road, {80, 80}, kRoadType, 1, {2.0f, 1.0f}});
    const int blocked = id;
    pieces.push_back({id++, Kind::Road, {3, 150}, kRoadType});
    LoadBoth(pieces);
    models.at(blocked)->blocked = true;
    models.at(blocked + kFarmIds)->blocked = true;

    ASSERT_NE(windowed->RoadGrid()->GetRoad({3, 5}), nullptr) << "inside the window";
    ASSERT_EQ(windowed->RoadGrid()->GetRoad({30, 5}), nullptr) << "outside it";
    EXPECT_GT(windowed->RoadGrid()->WaitingRoadCount(), 25U);
    EXPECT_GT(windowed->TileGrid()->WaitingRoadCount(), 10U);
    EXPECT_EQ(whole->WaitingCount(), 0U);
    ExpectSameAnswers("after the load");

    // While they wait: a road joins the far branch, another leaves the long road, a wall stands
    // beside the walls of the other type, a tile leaves.
    AddBoth({id++, Kind::Road, {26, 9}, kRoadType});
    RemoveBoth(20);
    AddBoth({id++, Kind::Walls, {66, 40}, kWallType});
    RemoveBoth(farTile);
    ExpectSameAnswers("after changes beside waiting pieces");

    // The far branch by a pan, the walls and tiles by a lookup by cell, the rest by id.
    camera.LookAt(25.5f, 8.5f, 4.0f);
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_NE(windowed->RoadGrid()->GetRoad({25, 8}), nullptr) << "the pan reached the branch";
    ExpectSameAnswers("after the pan");
    const MapObjectView* madeByCell = windowed->RoadViewAt({64, 40}, false);
    EXPECT_NE(madeByCell, nullptr);
    EXPECT_EQ(madeByCell, windowed->RoadGrid()->GetRoad({64, 40}));
    EXPECT_NE(windowed->GetRoadElement(Vector2F(61.0f, 42.0f), true), nullptr);
    EXPECT_EQ(windowed->RoadViewAt({64, 39}, false), nullptr) << "an empty cell makes nothing";
    for (const auto& [mapId, model] : models) {
        if (mapId < kFarmIds) {
            windowed->GetMapObjectById(model->MapID());
        }
    }
    EXPECT_EQ(windowed->WaitingCount(), 0U);
    EXPECT_EQ(windowed->RoadGrid()->WaitingRoadCount() + windowed->TileGrid()->WaitingRoadCount(), 0U);
    ExpectSameAnswers("with every view made");
}

}  // namespace
}  // namespace fd::test::city_map_view_fixture
