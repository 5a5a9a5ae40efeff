/*
 * Plays scripted finger movements into the real input layer checker and compares the signals it
 * sends, by name and order. A pointer script sets the pointer for a frame, the engine's tick lets
 * the touch controller and the checker react, and listeners append what arrives to shared lists.
 * The checker runs in a context that joins the real camera bindings with small doubles, whose
 * public fields a test sets to choose the selection, the loading state or the panel rule. State
 * carries over between the rows of a table, so a row has to end its touch and clear the lists it
 * reads.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "camera/CameraBindings.h"
#include "camera/CameraSignals.h"
#include "camera/input/IShownPanelTouchRule.h"
#include "camera/input/InputLayerChecker.h"
#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "core/clock/IClockEnvironment.h"
#include "core/input/TouchInputController.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerScript.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/WorldSpaceCanvasStub.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/ICropBuildingView.h"
#include "views/mapobjects/kinds/IDebrisBuildingView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace input_layer_checker_tests {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 0.05f;  // 50 ms frames
// These times are whole multiples of the 50 ms frame (4, 10, 6 and 16 frames), so a threshold
// falls on a frame and the measured times can be compared exactly. The three touch durations
// differ, which shows which one the checker picked.
constexpr int kProgressDelay = 200;
constexpr int kLongTouch = 500;
constexpr int kCropTouch = 300;
constexpr int kDebrisTouch = 800;

// Both readings come from one number, which Run moves on by a frame's length together with the
// engine's own time.
class Clock final : public IClockEnvironment {
public:
    double RealtimeSinceStartup() const override { return utc; }
    double UtcNowSeconds() const override { return utc; }
    void SetTimeScale(float /*scale*/) override {}
    double utc = 1000.0;
};

// Starts out ready, because the checker sends nothing before that state; one test sets an earlier
// state.
class LoadingModel final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return state; }
    rx::ReactiveProperty<GameLoadingState> state{GameLoadingState::GameReady};
};

// Supplies the current selection; a null model means that nothing is selected.
class Controller final : public fd::testing::ConstructionControllerStub {
public:
    std::shared_ptr<IMapObject> SelectedModel() const override { return selected; }
    bool IsRoadBuildingMode() const override { return roadMode; }
    std::shared_ptr<IMapObject> selected;
    bool roadMode = false;
};

// A building whose answers are fixed at construction. The using declarations keep other overloads
// of the three names reachable, which the overrides would otherwise hide.
class Building final : public StubMapBuilding {
public:
    Building(int id, bool movable, bool blocked) : m_id(id), m_movable(movable), m_blocked(blocked) {}
    using StubMapBuilding::IsBlocked;
    using StubMapBuilding::IsMovable;
    using StubMapBuilding::MapID;
    Id_IMapObject MapID() const override { return Id_IMapObject(m_id); }
    bool IsMovable() const override { return m_movable; }
    bool IsBlocked() const override { return m_blocked; }

private:
    int m_id;
    bool m_movable;
    bool m_blocked;
};

// The kind of a view shows in the interface it adds: this one long-taps after 300 ms and the
// debris view after 800 ms, while a plain view takes 500 ms.
class CropView final : public MapObjectView, public ICropBuildingView {};
class DebrisView final : public MapObjectView, public IDebrisBuildingView {};

// Answers the same for whatever panel is shown and does not look at the pointer.
class PanelRule final : public IShownPanelTouchRule {
public:
    ShownPanelTouch RuleFor(UIPanelView* /*panel*/) const override { return rule; }
    ShownPanelTouch rule = ShownPanelTouch::Release;
};

// The doubles the checker's context serves, then the real camera group (its signals and the input
// layer's binding function).
class InputContext final : public ioc::Context {
public:
    // Keeps references, so the arguments have to outlive the context.
    InputContext(engine::Engine& engine, input::PointerInput& pointer, Clock& clock, LoadingModel& loading,
                 BuildSettings& settings, Controller& controller)
        : m_engine(engine),
          m_pointer(pointer),
          m_clock(clock),
          m_loading(loading),
          m_settings(settings),
          m_controller(controller) {}

protected:
    void MapBindings() override {
        // ToValue binds objects that exist already, so the checker and the test see the same
        // instances, and a field changed in a test takes effect at once.
        ioc::InjectionBinder& binder = GetInjectionBinder();
        binder.Bind<input::PointerInput>().ToValue(m_pointer);
        binder.Bind<IClockEnvironment>().ToValue(m_clock);
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(m_engine));
        binder.Bind<IGameLoadingModel>().ToValue(m_loading);
        binder.Bind<IBuildSettings>().ToValue(m_settings);
        binder.Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(m_controller));
        // The game manager, the canvas and the panels' rule, which the game's own groups bind.
        binder.Bind<IGameManager>().ToValue(std::make_shared<fd::testing::GameManagerStub>());
        binder.Bind<IWorldSpaceCanvas>().ToValue(std::make_shared<fd::testing::WorldSpaceCanvasStub>());
        binder.Bind<IShownPanelTouchRule>().ToValue(std::make_shared<PanelRule>());
        ioc::BindSignalOnce<OrbTappedSignal>(binder);  // the city life unit binds it in the game
        BindingCamera(*this);
    }

private:
    engine::Engine& m_engine;
    input::PointerInput& m_pointer;
    Clock& m_clock;
    LoadingModel& m_loading;
    BuildSettings& m_settings;
    Controller& m_controller;
};

// A scene seen from above by the main camera (1 world unit = 96 pixels): a ground plane and
// building views on the named layers, the touch controller fed by a pointer script, and the
// checker of a context with the camera group's bindings. Every input signal is recorded by name.
class InputLayerCheckerTest : public ::testing::Test {
public:
    // These numbers have to agree with the names registered in SetUp, since the checker's view of
    // a layer depends on its name.
    static constexpr int kBuildings = 8;
    static constexpr int kGround = 9;
    static constexpr int kCars = 16;

    void SetUp() override {
        const std::pair<int, const char*> layers[] = {{8, "Buildings"},
                                                      {9, "Ground"},
                                                      {10, "GroundBlock"},
                                                      {11, "LockedSubSector"},
                                                      {12, "NonPlayableBuild"},
                                                      {13, "Arrow"},
                                                      {14, "Orb"},
                                                      {15, "Character"},
                                                      {16, "Cars"},
                                                      {17, "Ships"},
                                                      {18, "Bubble"}};
        // The names are registered before the scene and the checker are made, so that a lookup by
        // name finds them.
        for (const auto& [layer, name] : layers) {
            input::LayerMask::SetLayerName(layer, name);
        }
        pointer.SetScreenSize(1080, 1920);
        // Values from the constants above replace the settings' own, so the expected times do not
        // depend on the defaults.
        settings.LongTouchProgressDelay(kProgressDelay);
        settings.LongTouchDuration(kLongTouch);
        settings.LongTouchCropDuration(kCropTouch);
        settings.LongTouchDebrisDuration(kDebrisTouch);

        engine::GameObject& cameraObject = engine.CreateGameObject("Main Camera");
        cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
        // Turned by 90 degrees about x the camera looks straight down: world x runs along the
        // screen's width and world z along its height.
        cameraObject.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        cameraObject.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
        camera = &cameraObject.AddComponent<input::Camera>();
        // Half the view's height in units: 20 units fill 1920 pixels, which gives the 96 pixels
        // per unit. The width shows 1080 / 96 = 11.25 units, so the view at x = 6 is pressed at
        // pixel 1116, beyond the screen's edge, and is still hit.
        camera->orthographicSize = 10.0f;
        engine::GameObject& ground = engine.CreateGameObject("Ground");
        ground.SetLayer(kGround);
        // Reaches 20 units to either side of the origin, so the point (30, 30) in the touch-down
        // table misses it.
        ground.AddComponent<input::BoxCollider>().size = {40.0f, 0.02f, 40.0f};

        // The views wake before any context exists: they stay plain scene objects.
        house = &AddView<MapObjectView>("House", {0.0f, 0.0f}, movableHouse);
        crop = &AddView<CropView>("Crop", {3.0f, 0.0f}, cropModel);
        debris = &AddView<DebrisView>("Debris", {6.0f, 0.0f}, debrisModel);
        fixed = &AddView<MapObjectView>("Fixed", {-3.0f, 0.0f}, fixedModel);
        blocked = &AddView<MapObjectView>("Blocked", {-6.0f, 0.0f}, blockedModel);
        AddView<MapObjectView>("Covered4", {0.0f, 5.0f}, cover4Model);
        // Four covers here and five below stand on either side of the number of nearer hits at
        // which a building is no longer found.
        AddCovers({0.0f, 5.0f}, 4);
        AddView<MapObjectView>("Covered5", {4.0f, 5.0f}, cover5Model);
        AddCovers({4.0f, 5.0f}, 5);

        context = std::make_unique<InputContext>(engine, pointer, clock, loading, settings, controller);
        context->Start();
        ioc::InjectionBinder& binder = context->GetInjectionBinder();
        touch = &engine.CreateGameObject("Input").AddComponent<TouchInputController>();
        // Bound before the checker is created, so that it is there when the checker needs its
        // touch controller.
        binder.Bind<IInputController>().ToValue(static_cast<IInputController&>(*touch));
        checkerObject = &engine.CreateGameObject("InputLayerChecker");
        checker = &checkerObject->AddComponent<InputLayerChecker>();
        Record();
        // One idle frame passes before a test's first press.
        engine.Tick(kFrame);
    }

    // The layer names are static and would otherwise carry over into other tests.
    void TearDown() override { input::LayerMask::ResetNames(); }

    // Builds a pressable view. The box is raised by half a unit, which places it nearer to the
    // camera than the ground below it, so a ray from above meets the building first.
    template <typename View>
    View& AddView(const char* name, Vector2 at, const std::shared_ptr<IMapObject>& model) {
        engine::GameObject& object = engine.CreateGameObject(name);
        object.SetLayer(kBuildings);
        object.GetTransform().SetPosition({at.x, 0.0f, at.y});
        object.AddComponent<input::BoxCollider>().center = {0.0f, 0.5f, 0.0f};
        View& view = object.AddComponent<View>();
        view.MapObjectModel(model);
        return view;
    }

    // Colliders on the "Cars" layer stacked over a point, nearer the camera than a building there.
    void AddCovers(Vector2 at, int count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject& cover = engine.CreateGameObject("Cover");
            cover.SetLayer(kCars);
            // The covers stand at heights 2, 3, 4 and so on and are half a unit thick, so they do
            // not overlap and a ray from above meets them one after another.
            cover.GetTransform().SetPosition({at.x, 2.0f + static_cast<float>(i), at.y});
            cover.AddComponent<input::BoxCollider>().size = {1.0f, 0.5f, 1.0f};
        }
    }

    // Takes a ground point as (x, z) and gives its pixel. Since the camera looks straight down,
    // the same pixel also fits things above that point.
    Vector2 Screen(Vector2 world) const {
        const Vector3 point = camera->WorldToScreenPoint({world.x, 0.0f, world.y});
        return {point.x, point.y};
    }
    // Reads the view's position at the moment of the call rather than the one it was created with.
    Vector2 ScreenOf(const MapObjectView& view) const {
        const Vector3 p = view.GetTransform().Position();
        return Screen({p.x, p.z});
    }

    // The signal's parameter types have to be listed after it, because the listener is built from
    // them; the values themselves are dropped.
    template <typename S, typename... Args>
    void Listen(const char* name) {
        connections += Get<S>().AddListener([this, name](const Args&...) {
            events.push_back(name);
            // Time since the press in milliseconds, rounded because engine time is a sum of 0.05 s
            // steps that floats do not hold exactly.
            times.push_back(static_cast<int>(std::lround((engine.Time().unscaledTime - pressedAt) * 1000.0)));
        });
    }

    template <typename S>
    S& Get() {
        return context->GetInjectionBinder().Get<S>();
    }

    // Most signals need their name and time alone. The ones written out below also keep an
    // argument or read the checker's state; where they store a time of 0, it merely keeps times in
    // step with events.
    void Record() {
        Listen<SignalOnBeginTouch>("BeginTouch");
        Listen<SignalOnTouchGround>("TouchGround");
        Listen<SignalMapObjectViewTouchDown, MapObjectView*, Vector3>("TouchDown");
        Listen<BuildingDragBegin>("DragBegin");
        Listen<SignalOnStartLongTapMapObjectView, MapObjectView*, std::function<void()>>("LongTapStart");
        connections += Get<SignalOnLongTapMapObjectView>().AddListener([this](const int& ms, const Vector3&,
                                                                              MapObjectView* const& view) {
            events.push_back("LongTap");
            times.push_back(static_cast<int>(std::lround((engine.Time().unscaledTime - pressedAt) * 1000.0)));
            // Keeps the duration and the view that were sent, to be compared with the kind of
            // building pressed.
            longTapMs.push_back(ms);
            longTapViews.push_back(view);
        });
        Listen<SignalOnEndLongTapMapObjectView>("LongTapEnd");
        connections += Get<SignalOnMapObjectViewTap>().AddListener([this](MapObjectView* const& view) {
            events.push_back("Tap");
            times.push_back(0);
            tapped.push_back(view);
        });
        Listen<SignalOnGroundTap>("GroundTap");
        Listen<SignalOnTerrainTap, input::RaycastHit>("TerrainTap");
        Listen<SignalOnUiTap, engine::GameObject*>("UiTap");
        Listen<SignalCameraSwipe, Vector3F>("CameraSwipe");
        Listen<SignalOnSwipe, Vector3F>("RoadSwipe");
        Listen<SignalDragObject, Vector3>("DragObject");
        Listen<SignalMapObjectViewDrag, MapObjectView*, Vector3>("ViewDrag");
        Listen<SignalOnManualZoom>("ManualZoom");
        Listen<SignalOnPinch, float>("Pinch");
        Listen<SignalOnPinchEnd>("PinchEnd");
        connections += Get<SignalOnTouchNotSwipeEnd>().AddListener([this] {
            events.push_back("NotSwipeEnd");
            times.push_back(0);
        });
        connections += Get<SignalOnReleaseTouch>().AddListener([this] {
            events.push_back("Release");
            times.push_back(0);
            // Evaluated inside the listener on purpose: a look at the checker after the frame
            // could not tell whether it had been cleared before or after the signal.
            clearedAtRelease = checker->StartedInputLayerType() == InputLayerType::None &&
                               checker->CurrentInputLayerType() == InputLayerType::None &&
                               checker->CurrentTouchDownBuildingView() == nullptr;
        });
        Listen<SignalOnAfterReleaseTouch>("AfterRelease");
        Listen<SignalOnSwipeEnd>("SwipeEnd");
    }

    // Runs the script frame by frame (and `extra` frames after it) with 50 ms frames.
    void Run(input::PointerScript& script, int extra = 1) {
        // Extra frames are used up once the script is done, since the right-hand side is not
        // evaluated before that. With extra at 0 a script without a release leaves the finger
        // down, so a test can examine the touch in progress. The limit of 1000 frames stops a
        // script that does not finish.
        for (int frame = 0; frame < 1000 && (!script.Done() || extra-- > 0); ++frame) {
            clock.utc += kFrame;
            if (script.FramesLeft() > 0 && events.empty() && !pressStarted) {
                // The tick below first moves the time on by one frame, so the press is seen at
                // that later time, which becomes the zero of the recorded times. This happens
                // once, until a test resets pressStarted; the event list has to be empty as well.
                pressedAt = engine.Time().unscaledTime + kFrame;
                pressStarted = true;
            }
            // The pointer moves before the tick, so the checker reacts to it in the same frame.
            script.Step();
            engine.Tick(kFrame);
        }
    }

    // Keeps order and repeats, so comparing the result with a list also proves that a signal did
    // not come twice.
    std::vector<std::string> Only(std::initializer_list<const char*> names) const {
        std::vector<std::string> kept;
        for (const std::string& event : events) {
            if (std::find_if(names.begin(), names.end(), [&](const char* n) { return event == n; }) !=
                names.end()) {
                kept.push_back(event);
            }
        }
        return kept;
    }
    // The time of the first signal of that name, or -1 when there was none, which no expected time
    // equals.
    int TimeOf(const std::string& name) const {
        const auto found = std::find(events.begin(), events.end(), name);
        return found == events.end() ? -1 : times[static_cast<std::size_t>(found - events.begin())];
    }
    bool Has(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    input::PointerInput pointer{&engine};
    Clock clock;
    LoadingModel loading;
    BuildSettings settings;
    Controller controller;
    // The numbers are map ids; the flags are movable, then blocked. The blocked model is movable,
    // so a refused drag on it is due to the block alone.
    std::shared_ptr<IMapObject> movableHouse = std::make_shared<Building>(1, true, false);
    std::shared_ptr<IMapObject> cropModel = std::make_shared<Building>(2, true, false);
    std::shared_ptr<IMapObject> debrisModel = std::make_shared<Building>(3, true, false);
    std::shared_ptr<IMapObject> fixedModel = std::make_shared<Building>(4, false, false);
    std::shared_ptr<IMapObject> blockedModel = std::make_shared<Building>(5, true, true);
    std::shared_ptr<IMapObject> cover4Model = std::make_shared<Building>(6, true, false);
    std::shared_ptr<IMapObject> cover5Model = std::make_shared<Building>(7, true, false);
    // Borrowed pointers: the engine's scene owns the camera and the views, and SetUp fills them
    // in.
    input::Camera* camera = nullptr;
    MapObjectView* house = nullptr;
    MapObjectView* crop = nullptr;
    MapObjectView* debris = nullptr;
    MapObjectView* fixed = nullptr;
    MapObjectView* blocked = nullptr;
    // Declared after the doubles it refers to and therefore destroyed before them.
    std::unique_ptr<InputContext> context;
    TouchInputController* touch = nullptr;
    engine::GameObject* checkerObject = nullptr;
    InputLayerChecker* checker = nullptr;

    signals::ConnectionGroup connections;
    std::vector<std::string> events;
    std::vector<int> times;
    std::vector<int> longTapMs;
    std::vector<MapObjectView*> longTapViews;
    std::vector<MapObjectView*> tapped;
    double pressedAt = 0.0;
    bool pressStarted = false;
    bool clearedAtRelease = false;
};

// One touch-down case. The point is in world units on the ground; selectHouse takes precedence
// over selectOther, and with neither set nothing is selected.
struct TouchDownRow {
    const char* name;
    Vector2 world;
    bool overUi;
    bool selectHouse;
    bool selectOther;
    InputLayerType started;
    fd::InputCurrentAction action;
    std::vector<std::string> signals;
};

// Where a touch goes down decides its layers, its first action and its first signals; five
// nearer colliders hide a building, four do not.
TEST_F(InputLayerCheckerTest, ATouchDownIsClassifiedByWhatLiesUnderTheFinger) {
    using A = fd::InputCurrentAction;
    // The first three rows press the same building and differ in the selection: none leaves the
    // action open, the building itself starts a drag at once, and another one lets the finger
    // scroll the map. The UI row presses that point too, so the UI has to win over the building
    // beneath it.
    const std::vector<TouchDownRow> rows = {
        {"unselected building",
         {0, 0},
         false,
         false,
         false,
         InputLayerType::Building,
         A::None,
         {"BeginTouch", "TouchDown"}},
        {"the selected building",
         {0, 0},
         false,
         true,
         false,
         InputLayerType::Building,
         A::DragObject,
         {"BeginTouch", "TouchDown", "DragBegin"}},
        {"a building while another is selected",
         {0, 0},
         false,
         false,
         true,
         InputLayerType::Building,
         A::ScrollMap,
         {"BeginTouch", "TouchDown"}},
        {"ground",
         {10, -10},
         false,
         false,
         false,
         InputLayerType::Ground,
         A::ScrollMap,
         {"BeginTouch", "TouchGround"}},
        {"nothing", {30, 30}, false, false, false, InputLayerType::None, A::None, {"BeginTouch"}},
        {"over the UI", {0, 0}, true, false, false, InputLayerType::UI, A::None, {"BeginTouch"}},
        {"building under four covers",
         {0, 5},
         false,
         false,
         false,
         InputLayerType::Building,
         A::None,
         {"BeginTouch", "TouchDown"}},
        {"building under five covers",
         {4, 5},
         false,
         false,
         false,
         InputLayerType::None,
         A::None,
         {"BeginTouch"}},
    };
    // The object that the UI element refers to; it outlives the rows that use it.
    engine::GameObject& panel = engine.CreateGameObject("Panel");
    for (const TouchDownRow& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        controller.selected = row.selectHouse ? movableHouse : row.selectOther ? fixedModel : nullptr;
        const Vector2 at = Screen(row.world);
        // A square of 10 by 10 pixels around the finger stands for the UI; an empty list means
        // that the finger is over no UI.
        pointer.SetUiElements(
            row.overUi ? std::vector<input::UiElement>{{at - Vector2{5, 5}, at + Vector2{5, 5},
                                                        engine::ObjectRef<engine::GameObject>(&panel)}}
                       : std::vector<input::UiElement>{});
        input::PointerScript script(pointer);
        script.Press(at);
        // No extra frame: the finger is still down when the layer and the action are read, which a
        // release would clear.
        Run(script, 0);
        EXPECT_EQ(events, row.signals);
        EXPECT_EQ(checker->StartedInputLayerType(), row.started);
        EXPECT_EQ(checker->InputCurrentAction(), row.action);
        input::PointerScript release(pointer);
        release.Press(at).Release();  // ends the touch: the controller sees a fresh press first
        Run(release);
        // Removes the UI before the next row, which presses the open scene.
        pointer.SetUiElements({});
    }
}

// The view is a pointer to a member, resolved through the fixture when the row runs, so the row
// names which view it wants without holding its address.
struct HoldRow {
    const char* name;
    MapObjectView* InputLayerCheckerTest::*view;
    int duration;
};

// A still press on a movable building: the long-tap start at the progress delay, one long tap at
// the kind's duration, and on release the long-tap end, the tap, then the release signals.
TEST_F(InputLayerCheckerTest, AHeldPressLongTapsAtItsKindsDurationAndItsReleaseStillTaps) {
    const std::vector<HoldRow> rows = {{"house", &InputLayerCheckerTest::house, kLongTouch},
                                       {"crop", &InputLayerCheckerTest::crop, kCropTouch},
                                       {"debris", &InputLayerCheckerTest::debris, kDebrisTouch}};
    for (const HoldRow& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        times.clear();
        longTapMs.clear();
        tapped.clear();
        // Lets the next press set a new zero for the times; without it the later rows would be
        // measured from the first press.
        pressStarted = false;
        MapObjectView* view = this->*row.view;
        input::PointerScript script(pointer);
        // Twenty frames are 1000 ms, longer than the slowest kind's 800 ms, so each of the three
        // kinds reaches its long tap.
        script.Press(ScreenOf(*view)).Hold(20).Release();
        Run(script);
        // SwipeEnd is in the filter but not in the expected list, so its absence is checked as
        // well.
        EXPECT_EQ(Only({"LongTapStart", "LongTap", "LongTapEnd", "Tap", "NotSwipeEnd", "Release",
                        "AfterRelease", "SwipeEnd"}),
                  (std::vector<std::string>{"LongTapStart", "LongTap", "LongTapEnd", "Tap", "NotSwipeEnd",
                                            "Release", "AfterRelease"}));
        // The start comes at the same delay for the three kinds; what depends on the kind is the
        // long tap itself.
        EXPECT_EQ(TimeOf("LongTapStart"), kProgressDelay);
        EXPECT_EQ(TimeOf("LongTap"), row.duration);
        // Held well past its duration, the press still gives a single long tap.
        ASSERT_EQ(longTapMs.size(), 1u);
        EXPECT_EQ(longTapMs[0], row.duration);
        ASSERT_EQ(tapped.size(), 1u);
        EXPECT_EQ(tapped[0], view);
        EXPECT_TRUE(clearedAtRelease) << "release listeners see the cleared state";
        EXPECT_EQ(checker->InputCurrentAction(), fd::InputCurrentAction::None);
    }
}

// A tap on an orb's collider (on the "Orb" layer, below the orb's own object) dispatches
// OrbTappedSignal with the orb's view, and no map object tap; a locked orb is not hit at all.
TEST_F(InputLayerCheckerTest, ATapOnAnOrbDispatchesTheOrbTapWithItsView) {
    engine::GameObject& object = engine.CreateGameObject("Orb");
    // The tap below aims at the ground point under the orb. Seen from straight above, its height
    // of 3 does not shift the pixel.
    object.GetTransform().SetPosition({-10.0f, 3.0f, 10.0f});
    engine::GameObject& visualization = object.CreateChild("Visualization");
    // The collider and the layer are on the child while the view sits on the parent, so the view
    // has to be found upwards from what was hit.
    visualization.SetLayer(input::LayerMask::NameToLayer("Orb"));
    visualization.AddComponent<input::SphereCollider>().radius = 1.0f;
    auto& orb = object.AddComponent<OrbView>();
    engine.Tick(kFrame);
    std::vector<OrbView*> orbs;
    connections += Get<OrbTappedSignal>().AddListener([&orbs](OrbView* view) { orbs.push_back(view); });
    const auto tapAt = [&] {
        tapped.clear();
        input::PointerScript script(pointer);
        script.Press(Screen({-10.0f, 10.0f})).Release();
        Run(script);
    };
    tapAt();
    // The whole list is compared: one signal, carrying the view of this very orb.
    EXPECT_EQ(orbs, std::vector<OrbView*>{&orb});
    EXPECT_TRUE(tapped.empty()) << "an orb is no map object";
    orb.Locked(true);
    // The same tap once more, with the lock as the one difference.
    tapAt();
    EXPECT_EQ(orbs.size(), 1u) << "a locked orb's colliders are off";
}

// A lifted building moved in steps that each stay below the swipe tolerance never makes the
// touch a swipe; its release is still a drop, so nothing under the finger is tapped.
TEST_F(InputLayerCheckerTest, ALiftedBuildingCreptAlongIsDroppedNotTapped) {
    events.clear();
    tapped.clear();
    const Vector2 from = ScreenOf(*house);
    input::PointerScript script(pointer);
    // The hold of 1000 ms passes the 500 ms at which the house is lifted. The drag then covers 100
    // pixels in 40 steps, 2.5 pixels at a time.
    script.Press(from).Hold(20).DragAlong({from + Vector2{100, 0}}, 40).Release();
    Run(script);
    EXPECT_TRUE(Has("LongTap"));
    EXPECT_TRUE(Has("ViewDrag")) << "the building followed the finger";
    EXPECT_FALSE(Has("SwipeEnd")) << "no step passed the tolerance";
    EXPECT_FALSE(Has("Tap"));
    EXPECT_TRUE(tapped.empty());
    EXPECT_TRUE(Has("Release"));

    // The next still press on it taps again.
    events.clear();
    input::PointerScript again(pointer);
    // Two frames of holding stay below the 200 ms progress delay, so this is a plain tap; it shows
    // that the drop before it left nothing behind that suppresses taps.
    again.Press(ScreenOf(*house)).Hold(2).Release();
    Run(again);
    EXPECT_TRUE(Has("Tap"));
}

// A drag over one target, with signals that must come and signals that must not; their order is
// left open, apart from the last one.
struct SwipeRow {
    const char* name;
    MapObjectView* InputLayerCheckerTest::*view;  // null: the ground
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// A finger moved beyond the tolerance drags a movable, unblocked building at once and scrolls the
// map over an immovable or blocked one or the ground; the release then ends with the swipe end.
TEST_F(InputLayerCheckerTest, AMovingFingerDragsMovableBuildingsAndScrollsOverTheRest) {
    // The movable row expects a long tap although the finger did not rest: the swipe itself lifts
    // the building. The blocked model is movable, so its row shows that the block is checked
    // separately.
    const std::vector<SwipeRow> rows = {
        {"movable",
         &InputLayerCheckerTest::house,
         {"LongTap", "DragObject", "ViewDrag"},
         {"CameraSwipe", "Tap"}},
        {"immovable", &InputLayerCheckerTest::fixed, {"CameraSwipe"}, {"DragObject", "LongTap", "Tap"}},
        {"blocked", &InputLayerCheckerTest::blocked, {"CameraSwipe"}, {"DragObject", "LongTap", "Tap"}},
        {"ground", nullptr, {"CameraSwipe"}, {"DragObject", "GroundTap"}},
    };
    for (const SwipeRow& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        const Vector2 from = row.view != nullptr ? ScreenOf(*(this->*row.view)) : Screen({10, -10});
        input::PointerScript script(pointer);
        script.Press(from).DragAlong({from + Vector2{150, 0}, from + Vector2{300, 80}}, 6).Release();
        Run(script);
        for (const std::string& name : row.present) {
            EXPECT_TRUE(Has(name)) << name;
        }
        for (const std::string& name : row.absent) {
            EXPECT_FALSE(Has(name)) << name;
        }
        // Asserted first, because back() on an empty vector is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "SwipeEnd");
    }
}

// The first drag step of a building goes from where the finger went down.
TEST_F(InputLayerCheckerTest, TheFirstDragStepStartsAtTheTouchDownPoint) {
    // Declared before the scoped connection and so destroyed after it; the listener holds a
    // reference to this list.
    std::vector<Vector3> points;
    signals::ScopedConnection drags =
        Get<SignalDragObject>().AddListener([&](const Vector3& point) { points.push_back(point); });
    const Vector2 from = ScreenOf(*house);
    input::PointerScript script(pointer);
    script.Press(from).DragAlong({from + Vector2{192, 0}}, 4).Release();
    Run(script);
    // The first and the last point are compared below, and they have to be two different ones.
    ASSERT_GE(points.size(), 2u);
    // The drag advances 48 pixels, half a unit, at a time. A first point taken from the moved
    // finger would be near 0.5, far outside the tolerance of 0.01.
    EXPECT_NEAR(points[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(points[0].z, 0.0f, 0.01f);
    EXPECT_NEAR(points.back().x, 2.0f, 0.01f) << "192 pixels are two world units";
}

// A pinch zooms through its frames and ends; the long tap cannot come back before a new touch.
TEST_F(InputLayerCheckerTest, APinchZoomsAndEnds) {
    input::PointerScript script(pointer);
    // The fingers close in from 300 to 100 pixels over the open ground; the idle frame after it
    // gives the checker time to see that they are gone.
    script.Pinch(Screen({10, -10}), 300.0f, 100.0f, 5).Idle(1);
    Run(script);
    EXPECT_EQ(Only({"ManualZoom", "Pinch", "PinchEnd"}).front(), "ManualZoom");
    EXPECT_EQ(Only({"ManualZoom", "Pinch", "PinchEnd"}).back(), "PinchEnd");
    // Five finger distances have four changes between them, so at least four pinch steps are
    // expected.
    EXPECT_GE(std::count(events.begin(), events.end(), "Pinch"), 4);
    EXPECT_EQ(checker->InputCurrentAction(), fd::InputCurrentAction::None);
}

// One set of allowed actions with one of two gestures; hold chooses the gesture that can show what
// the set blocks.
struct MaskRow {
    const char* name;
    InputActionType allowed;
    bool hold;  // hold long on the house, else drag the immovable building
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// The allowed actions gate what a touch dispatches: without taps no building tap, without long
// taps no long tap (its start still comes and the touch still drags), without drags no pan.
TEST_F(InputLayerCheckerTest, TheAllowedActionsGateTapsLongTapsAndDrags) {
    using T = InputActionType;
    // The flags are combined by bits. The first and the last row allow the three actions and serve
    // as the counter-check: the same gestures do give the signals that the other rows miss.
    const std::vector<MaskRow> rows = {
        {"all", T::Tap | T::LongTap | T::Drag, true, {"LongTapStart", "LongTap", "Tap"}, {}},
        {"no tap", T::LongTap | T::Drag, true, {"LongTap"}, {"Tap"}},
        {"no long tap", T::Tap | T::Drag, true, {"LongTapStart", "Tap"}, {"LongTap"}},
        {"no drag", T::Tap | T::LongTap, false, {}, {"CameraSwipe"}},
        {"drag", T::Tap | T::LongTap | T::Drag, false, {"CameraSwipe"}, {}},
    };
    for (const MaskRow& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        // Stays in the checker from one row to the next, so a row sets it before its press.
        checker->CurrentInputState.CurrentState = row.allowed;
        input::PointerScript script(pointer);
        if (row.hold) {
            // Twelve frames are 600 ms, past the house's 500 ms.
            script.Press(ScreenOf(*house)).Hold(12);
            Run(script, 0);
            // Holds in the row without long taps too: the signal is withheld, yet the building is
            // still lifted.
            EXPECT_EQ(checker->InputCurrentAction(), fd::InputCurrentAction::DragObject);
            input::PointerScript release(pointer);
            // Begins with At instead of Press, so the finger that is already down carries on and
            // then lifts.
            release.At(ScreenOf(*house)).Hold(1).Release();
            Run(release);
        } else {
            const Vector2 from = ScreenOf(*fixed);
            script.Press(from).DragAlong({from + Vector2{300, 0}}, 5).Release();
            Run(script);
        }
        for (const std::string& name : row.present) {
            EXPECT_TRUE(Has(name)) << name;
        }
        for (const std::string& name : row.absent) {
            EXPECT_FALSE(Has(name)) << name;
        }
    }
}

// One answer of the panel rule and whether it ends the touch in progress.
struct PanelRow {
    const char* name;
    ShownPanelTouch rule;
    bool releases;
};

// A panel shown during a touch ends it with every release signal and the swipe end, unless the
// UI's rule keeps the touch.
TEST_F(InputLayerCheckerTest, APanelShownDuringATouchEndsItUnlessItsRuleKeepsIt) {
    PanelRule rule;
    // Remembered so that it can be put back: the checker holds a plain pointer and lives on after
    // the local rule of this test is gone.
    IShownPanelTouchRule* const bound = checker->jShownPanelRule;
    const std::vector<PanelRow> rows = {
        {"release", ShownPanelTouch::Release, true},
        {"keep", ShownPanelTouch::Keep, false},
        {"particular reset", ShownPanelTouch::KeepWithParticularReset, false},
    };
    for (const PanelRow& row : rows) {
        SCOPED_TRACE(row.name);
        checker->jShownPanelRule = &rule;
        rule.rule = row.rule;
        input::PointerScript script(pointer);
        // Presses the immovable building and rests for two frames, so neither a drag nor a long
        // tap is under way when the panel appears.
        script.Press(ScreenOf(*fixed)).Hold(2);
        Run(script, 0);
        // Drops the signals of the press; what remains comes from the panel alone.
        events.clear();
        // The rule double never reads the panel: any address stands for one.
        Get<SignalOnShownPanel>().Dispatch(reinterpret_cast<UIPanelView*>(&rule));  // NOLINT
        const std::vector<std::string> released{"NotSwipeEnd", "Release", "AfterRelease", "SwipeEnd"};
        // No frame runs between the dispatch and this check, so the touch has to end within the
        // dispatch, and in this order.
        EXPECT_EQ(events, row.releases ? released : std::vector<std::string>{});
        EXPECT_EQ(checker->StartedInputLayerType(),
                  row.releases ? InputLayerType::None : InputLayerType::Building);
        input::PointerScript release(pointer);
        // Under the two keeping rules the finger is still down and the touch still runs; this ends
        // it, so the next row starts with a new press.
        release.At(ScreenOf(*fixed)).Release();
        Run(release);
    }
    // Has to happen before the local rule is destroyed.
    checker->jShownPanelRule = bound;
}

// A simulated long touch makes the view the dragged one at once; the touch's swipes drag it.
TEST_F(InputLayerCheckerTest, ASimulatedLongTouchDragsTheView) {
    const Vector2 at = ScreenOf(*house);
    input::PointerScript script(pointer);
    // The finger rests on the ground, away from the house, so the house can become the dragged
    // view through the simulated signal alone.
    script.Press(Screen({10, -10})).Hold(1);
    Run(script, 0);
    events.clear();
    // The position is given in screen pixels with a z of 0, not in world units.
    Get<SignalSimulateLongTap>().Dispatch(house, Vector3{at.x, at.y, 0.0f});
    // Sent within the dispatch itself, without a frame in between.
    EXPECT_EQ(events, (std::vector<std::string>{"DragBegin", "TouchDown", "LongTap"}));
    ASSERT_EQ(longTapViews.size(), 1u);
    EXPECT_EQ(longTapViews[0], house);
    // A simulated long touch reports twice the normal duration: 1000 ms.
    EXPECT_EQ(longTapMs[0], 2 * kLongTouch);
    EXPECT_EQ(checker->InputCurrentAction(), fd::InputCurrentAction::DragObject);
    input::PointerScript drag(pointer);
    // Carries on the touch from its resting place; its swipes now go to the house instead of
    // scrolling the map.
    drag.At(Screen({10, -10})).DragAlong({at + Vector2{100, 0}}, 3).Release();
    Run(drag);
    EXPECT_TRUE(Has("ViewDrag"));
}

// Before the game is ready a touch gives nothing at all, its tap included.
TEST_F(InputLayerCheckerTest, NothingIsDispatchedBeforeTheGameIsReady) {
    // Set after the checker has woken, so the state has to be looked at when the touch happens and
    // not just at the start.
    loading.state.SetValue(GameLoadingState::PostLoadingActions);
    input::PointerScript script(pointer);
    // Held for 600 ms and then released, this would give a touch-down, a long tap and a tap in a
    // game that is ready.
    script.Press(ScreenOf(*house)).Hold(12).Release();
    Run(script);
    // The message is evaluated when the check fails, and then the list has a first element.
    EXPECT_TRUE(events.empty()) << events.front();
}

// Once the checker is destroyed, none of the signals it listened to reaches it.
TEST_F(InputLayerCheckerTest, ADestroyedCheckerHearsNothing) {
    ioc::InjectionBinder& binder = context->GetInjectionBinder();
    ASSERT_TRUE(binder.HasBinding<InputLayerChecker>());
    // The binder holds the very component that was added to the scene, not a second instance.
    EXPECT_EQ(&binder.Get<InputLayerChecker>(), checker);
    // Destroys at once rather than at the end of a frame, so the next lines already run without
    // the checker.
    engine::DestroyImmediate(checkerObject);
    // The component is gone; the fixture's pointer must not be used again.
    checker = nullptr;
    // The binding has to go with the component, or the binder would hand out a destroyed object.
    EXPECT_FALSE(binder.HasBinding<InputLayerChecker>());

    // From here on, signals the checker listened to are sent one by one; a connection left behind
    // would call into the destroyed object.
    Get<SignalSimulateLongTap>().Dispatch(house, Vector3{1.0f, 1.0f, 0.0f});
    Get<SignalOnShownPanel>().Dispatch(nullptr);
    Get<SignalOnMapMovedUnderTouch>().Dispatch();
    Get<OnItemDragStartedSignal>().Dispatch();
    // The touch controller sits on an object of its own and is still alive, so its tap signal can
    // still be sent.
    touch->OnTapSignal().Dispatch(10.0f, nullptr);
    input::PointerScript script(pointer);
    // A real touch as well: the controller keeps handling the pointer, but nothing turns it into
    // input signals any more.
    script.Press(ScreenOf(*house)).Hold(12).Release();
    Run(script);
    EXPECT_TRUE(events.empty()) << events.front();
}

}  // namespace input_layer_checker_tests
}  // namespace fd::test
