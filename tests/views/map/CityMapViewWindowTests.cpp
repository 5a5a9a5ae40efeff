#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "contracts/camera/ICameraView.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/ChangeWatch.h"
#include "platform/input/Camera.h"
#include "views/map/CityMapViewFixture.h"
#include "views/map/MapViewWindow.h"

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
// new view is announced; roads get their views wherever they lie and keep them. The views the
// camera leaves far behind go back, farthest first and within their own budget, each announced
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
    EXPECT_NE(view.GetShownMapObjectById(farRoad->MapID()), nullptr);
    EXPECT_EQ(view.WaitingCount(), 3U);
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
    MapObjectView* made = view.GetShownMapObjectById(farBehind->MapID());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GridPosition(), (engine::Vector2Int{146, 150}));
    EXPECT_EQ(made->MapObjectModel(), farBehind);
    EXPECT_EQ(returned, (std::vector<int>{1})) << "the house near the start went back";
    EXPECT_TRUE(view.IsWaitingForView(near->MapID()));
    EXPECT_EQ(view.GetShownMapObjectById(near->MapID()), nullptr);
    EXPECT_NE(view.GetShownMapObjectById(farRoad->MapID()), nullptr) << "a road keeps its view";
    EXPECT_EQ(view.ObjectCount(), 4U);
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
    EXPECT_EQ(view.WaitingCount(), 3U);
    EXPECT_EQ(view.ObjectCount(), 2U);
    EXPECT_EQ(view.Objects().size(), 2U);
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

}  // namespace
}  // namespace fd::test::city_map_view_fixture
