#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/input/InputLayerChecker.h"
#include "city/mapobjects/rewards/MapObjectButtons.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/views/map/IMapObjectWorldButton.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerScript.h"
#include "platform/ioc/ServiceFinder.h"
#include "platform/ioc/TypeName.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/framework/UIPanelView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/kinds/GlobalBuildingKindViews.h"
#include "views/rendering/EnvironmentViews.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace input_layer_game_tests {

using engine::Vector2;
using engine::Vector3;
using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;

// The whole game started against the local server, with the pointer fed frame by frame by a
// script and the scene's main camera looking straight down on the city. The input signals are
// recorded by name with the frame time of their dispatch.
class InputLayerGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game.emplace(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
    }

    void StartToGameReady() {
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        ASSERT_EQ(game->Get<IGameLoadingModel>()->LoadingState().Value(), GameLoadingState::GameReady);
        // The panels that open once the game is ready end any touch: let them open first.
        game->RunFrames(120);
    }

    template <typename S, typename... Args>
    void Listen(const char* name) {
        connections += game->Get<S>()->AddListener([this, name](const Args&...) { Note(name); });
    }
    void Note(const char* name) {
        events.emplace_back(name);
        times.push_back(
            static_cast<int>(std::lround((game->Engine().Time().unscaledTime - pressedAt) * 1000.0)));
    }

    void Record() {
        connections.DisconnectAll();
        Listen<SignalOnBeginTouch>("BeginTouch");
        Listen<SignalMapObjectViewTouchDown, MapObjectView*, Vector3>("TouchDown");
        Listen<SignalOnStartLongTapMapObjectView, MapObjectView*, std::function<void()>>("LongTapStart");
        Listen<SignalOnLongTapMapObjectView, int, Vector3, MapObjectView*>("LongTap");
        Listen<SignalOnEndLongTapMapObjectView>("LongTapEnd");
        Listen<SignalOnMapObjectViewTap, MapObjectView*>("Tap");
        Listen<SignalOnGroundTap>("GroundTap");
        Listen<SignalOnUiTap, engine::GameObject*>("UiTap");
        Listen<SignalCameraSwipe, Vector3F>("CameraSwipe");
        Listen<SignalDragObject, Vector3>("DragObject");
        Listen<SignalOnTouchNotSwipeEnd>("NotSwipeEnd");
        connections += game->Get<SignalOnReleaseTouch>()->AddListener([this] {
            Note("Release");
            const auto checker = game->Get<InputLayerChecker>();
            clearedAtRelease = checker->StartedInputLayerType() == InputLayerType::None &&
                               checker->CurrentInputLayerType() == InputLayerType::None &&
                               checker->CurrentTouchDownBuildingView() == nullptr;
        });
        Listen<SignalOnAfterReleaseTouch>("AfterRelease");
        Listen<SignalOnSwipeEnd>("SwipeEnd");
        connections += game->Get<SignalOnShownPanel>()->AddListener(
            [this](UIPanelView* const& panel) { shownPanels.push_back(ioc::ShortTypeName(typeid(*panel))); });
    }

    // Runs the script frame by frame, and `after` frames more; the first frame is the press.
    void Run(input::PointerScript& script, int after = 2) {
        pressedAt = game->Engine().Time().unscaledTime + kFrame;
        for (int frame = 0; frame < 2000 && (!script.Done() || after-- > 0); ++frame) {
            script.Step();
            game->Tick(kFrame);
        }
    }

    // The main camera straight above `world`, and the screen point of a world point under it.
    void LookAt(const Vector3& world) {
        camera = &fd::testing::SceneMainCamera(game->Engine());
        camera->GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        camera->GetTransform().SetPosition(world + Vector3{0.0f, 100.0f, 0.0f});
        game->Platform().Pointer().SetScreenSize(camera->pixelWidth, camera->pixelHeight);
    }
    Vector2 Screen(const Vector3& world) const {
        const Vector3 point = camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    // A movable, unblocked, confirmed building view of the Town (not a road) and a screen point
    // whose nearest hit is one of its colliders.
    bool FindMovableBuilding() {
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        if (town == nullptr) {
            return false;
        }
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            // Buildings only: roads, walls and tiles belong to the road constructor.
            const bool road = model != nullptr && (model->MapObjectType() == MapObjectintTypes::Road ||
                                                   model->MapObjectType() == MapObjectintTypes::Walls ||
                                                   model->MapObjectType() == MapObjectintTypes::Tiles);
            // The warehouse's tap opens its panel, whose opening ends the touch.
            if (model == nullptr || model->MapID().Value() <= 0 || !view->IsMovable() || model->IsBlocked() ||
                road || dynamic_cast<RoadMapObjectView*>(view) != nullptr ||
                dynamic_cast<WarehouseBuildingView*>(view) != nullptr) {
                continue;
            }
            LookAt(view->GetTransform().Position());
            if (const std::optional<Vector2> point = PointOn(*view)) {
                building = view;
                buildingPoint = *point;
                return true;
            }
        }
        return false;
    }
    std::optional<Vector2> PointOn(const MapObjectView& view) const {
        return fd::testing::ScreenPointOn(*camera, view, 200, 10);
    }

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
    int TimeOf(const std::string& name) const {
        const auto found = std::find(events.begin(), events.end(), name);
        return found == events.end() ? -1 : times[static_cast<std::size_t>(found - events.begin())];
    }
    long Count(const std::string& name) const { return std::count(events.begin(), events.end(), name); }

    std::optional<WholeGame> game;
    input::Camera* camera = nullptr;
    MapObjectView* building = nullptr;
    Vector2 buildingPoint;
    signals::ConnectionGroup connections;
    std::vector<std::string> events;
    std::vector<int> times;
    double pressedAt = 0.0;
    bool clearedAtRelease = false;
    std::vector<std::string> shownPanels;
};

// While the game loads, touches reach no listener, taps included; once it is ready they do.
TEST_F(InputLayerGameTest, NothingIsDispatchedBeforeTheGameIsReady) {
    game->Start();
    ASSERT_TRUE(
        game->RunUntil([this] { return game->Find<InputLayerChecker>() != nullptr && game->Context(); }));
    const auto loading = game->Get<IGameLoadingModel>();
    ASSERT_NE(loading->LoadingState().Value(), GameLoadingState::GameReady);
    Record();
    input::PointerInput& pointer = game->Platform().Pointer();
    int touches = 0;
    for (int i = 0; i < 200 && loading->LoadingState().Value() != GameLoadingState::GameReady; ++i) {
        input::PointerScript script(pointer);
        script.Press({500.0f, 900.0f}).Hold(2).Release();
        while (script.Step() && loading->LoadingState().Value() != GameLoadingState::GameReady) {
            game->Tick(kFrame);
        }
        ++touches;
    }
    EXPECT_GT(touches, 0);
    EXPECT_TRUE(events.empty()) << events.front();

    ASSERT_TRUE(game->RunUntil([&] { return game->Logged(WholeGame::kGameReadyLine); })) << game->LogText();
    // The start-up panels that show once the game is ready end whatever touch runs: let them open.
    game->RunFrames(120);
    events.clear();
    input::PointerScript script(pointer);
    script.Press({500.0f, 900.0f}).Hold(2).Release();
    Run(script);
    EXPECT_EQ(Count("BeginTouch"), 1);
    EXPECT_EQ(Count("Release"), 1);
}

// A still press on a movable building of the sample city: the long-tap start at the progress
// delay, one long tap at the long-touch duration, and on release the long-tap end, the tap and
// the release signals with the touch's state already cleared.
TEST_F(InputLayerGameTest, AHeldPressOnABuildingLongTapsAndItsReleaseTaps) {
    StartToGameReady();
    ASSERT_TRUE(FindMovableBuilding()) << "a movable building of the Town under the camera";
    const auto settings = game->Get<IBuildSettings>();
    ASSERT_LT(settings->LongTouchProgressDelay(), settings->LongTouchDuration());
    Record();
    const int heldFrames = settings->LongTouchDuration() * 60 / 1000 + 10;
    input::PointerScript script(game->Platform().Pointer());
    script.Press(buildingPoint).Hold(heldFrames).Release();
    Run(script);

    EXPECT_EQ(Only({"LongTapStart", "LongTap", "LongTapEnd", "Tap", "NotSwipeEnd", "Release", "AfterRelease",
                    "SwipeEnd"}),
              (std::vector<std::string>{"LongTapStart", "LongTap", "LongTapEnd", "Tap", "NotSwipeEnd",
                                        "Release", "AfterRelease"}))
        << ::testing::PrintToString(shownPanels);
    const int frameMs = 17;
    EXPECT_GE(TimeOf("LongTapStart"), settings->LongTouchProgressDelay());
    EXPECT_LT(TimeOf("LongTapStart"), settings->LongTouchProgressDelay() + frameMs);
    EXPECT_GE(TimeOf("LongTap"), settings->LongTouchDuration());
    EXPECT_LT(TimeOf("LongTap"), settings->LongTouchDuration() + frameMs);
    EXPECT_EQ(Count("LongTap"), 1);
    EXPECT_TRUE(clearedAtRelease);
}

// A swipe from the ground pans the camera, and its release ends with the swipe end after the
// release signals.
TEST_F(InputLayerGameTest, ASwipeReleaseEndsWithTheSwipeEnd) {
    StartToGameReady();
    ASSERT_TRUE(FindMovableBuilding());
    Record();
    // Far beside the city: only the ground plane is under the finger.
    const Vector3 aside = building->GetTransform().Position() + Vector3{-500.0f, 0.0f, -500.0f};
    LookAt(aside);
    const Vector2 from = Screen(aside);
    input::PointerScript script(game->Platform().Pointer());
    script.Press(from)
        .DragAlong({from + Vector2{200.0f, 0.0f}, from + Vector2{300.0f, 150.0f}}, 10)
        .Release();
    Run(script);
    EXPECT_GT(Count("CameraSwipe"), 0);
    EXPECT_EQ(Only({"NotSwipeEnd", "Release", "AfterRelease", "SwipeEnd", "GroundTap"}),
              (std::vector<std::string>{"NotSwipeEnd", "Release", "AfterRelease", "SwipeEnd"}));
}

// One open and one info button in the pools of a canvas of the test's own.
class ButtonPoolCanvas final : public IWorldSpaceCanvas {
public:
    class Button final : public IMapObjectWorldButton {
    public:
        void Show(const MapObjectWorldButtonData& /*data*/) override { shown = true; }
        void Hide() override { shown = false; }
        bool shown = false;
    };
    using IWorldSpaceCanvas::ShowHint;
    void ShowHint(Vector3F, std::string_view, TypeHintText) override {}
    engine::GameObject* BuildingAttentionsParent() const override { return nullptr; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return {}; }
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView*) override {}
    IMapObjectWorldButton* PopRewardBoxButton() override { return &open; }
    IMapObjectWorldButton* PopMergeableWorldButton() override { return &info; }
    Button open;
    Button info;
};

// The world buttons beside map objects close on what the game's input dispatches: every closer
// is bound in the running game, and a tap on the ground made by a touch closes a shown pair.
TEST_F(InputLayerGameTest, TheGamesGroundTapClosesTheWorldButtonsOfMapObjects) {
    StartToGameReady();
    ASSERT_TRUE(FindMovableBuilding());
    const ioc::ServiceFinder finder(game->Context()->GetInjectionBinder());
    const MapObjectButtons::Closers closers = MapObjectButtons::Closers::Find(&finder);
    EXPECT_NE(closers.GroundTap, nullptr);
    EXPECT_NE(closers.CameraSwiped, nullptr);
    EXPECT_NE(closers.DragObject, nullptr);
    EXPECT_NE(closers.MapObjectTap, nullptr);
    EXPECT_NE(closers.WindowOpened, nullptr);
    EXPECT_NE(closers.BuildMode, nullptr);
    EXPECT_NE(closers.UiTap, nullptr);

    ButtonPoolCanvas canvas;
    MapObjectButtons buttons;
    const auto show = [&] {
        ASSERT_TRUE(buttons.ShowOpen(canvas, {}, closers));
        ASSERT_TRUE(buttons.ShowInfo(canvas, {}, closers));
    };
    // Far beside the city: only the ground plane is under the finger.
    const Vector3 aside = building->GetTransform().Position() + Vector3{-500.0f, 0.0f, -500.0f};
    LookAt(aside);
    const Vector2 from = Screen(aside);
    Record();
    show();
    input::PointerScript tap(game->Platform().Pointer());
    tap.Press(from).Hold(2).Release();
    Run(tap);
    ASSERT_EQ(Count("GroundTap"), 1);
    EXPECT_FALSE(buttons.IsOpenShown()) << "a ground tap";
    EXPECT_FALSE(buttons.IsInfoShown());
    EXPECT_FALSE(canvas.open.shown);
}

// A tap on the ground plane beside the city reaches the scene's ground interactor, which plays the
// terrain effect of the area under it (water in the plane's lower left quarter) where it was tapped.
TEST_F(InputLayerGameTest, AGroundTapPlaysTheTerrainEffectOfItsArea) {
    StartToGameReady();
    ASSERT_TRUE(FindMovableBuilding());
    auto* interactor = game->Find<MapInteractorObjectView>();
    ASSERT_NE(interactor, nullptr) << "the game scene's ground carries the interactor";
    const Vector3 aside = building->GetTransform().Position() + Vector3{-500.0f, 0.0f, -500.0f};
    ASSERT_LT(aside.x, 0.0f);
    ASSERT_LT(aside.z, 0.0f);
    LookAt(aside);
    Record();
    input::PointerScript tap(game->Platform().Pointer());
    tap.Press(Screen(aside)).Hold(2).Release();
    Run(tap);
    ASSERT_EQ(Count("GroundTap"), 1);
    ASSERT_NE(interactor->TerrainEffect, nullptr) << game->LogText();
    EXPECT_TRUE(interactor->TerrainEffect->IsPlaying());
    EXPECT_NEAR(interactor->_globalPoint.x, aside.x, 1.0f);
    EXPECT_NEAR(interactor->_globalPoint.z, aside.z, 1.0f);
}

struct CoverRow {
    const char* name;
    int covers;
    bool buildingTouched;
};

// Colliders of no kind the touch-down takes ("Cars") stacked between the camera and a building:
// four leave the building among the five nearest hits, five hide it.
TEST_F(InputLayerGameTest, OnlyTheFiveNearestCollidersCount) {
    StartToGameReady();
    ASSERT_TRUE(FindMovableBuilding());
    Record();
    const input::Ray ray = camera->ScreenPointToRay({buildingPoint.x, buildingPoint.y, 0.0f});
    input::RaycastHit onBuilding;
    ASSERT_TRUE(input::Physics::Raycast(ray, onBuilding, 1000.0f, input::LayerMask::kEverything));
    const std::vector<CoverRow> rows = {{"four covers", 4, true}, {"five covers", 5, false}};
    for (const CoverRow& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        std::vector<engine::GameObject*> covers;
        for (int i = 0; i < row.covers; ++i) {
            engine::GameObject& cover = game->Engine().CreateGameObject("Cover");
            cover.SetLayer(input::LayerMask::NameToLayer("Cars"));
            cover.GetTransform().SetPosition(
                ray.GetPoint(onBuilding.distance - 10.0f - 2.0f * static_cast<float>(i)));
            cover.AddComponent<input::BoxCollider>().size = {1.0f, 0.5f, 1.0f};
            covers.push_back(&cover);
        }
        game->RunFrames(1);
        input::PointerScript script(game->Platform().Pointer());
        script.Press(buildingPoint).Hold(2).Release();
        Run(script);
        EXPECT_EQ(Count("TouchDown"), row.buildingTouched ? 1 : 0);
        for (engine::GameObject* cover : covers) {
            engine::DestroyImmediate(cover);
        }
    }
}

}  // namespace input_layer_game_tests
}  // namespace fd::test
