// The camera view in the assembled game: the engine camera follows the camera service from the
// start, by pointer drags, automatic moves and zooms, and the screenshot and the grey look.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/CameraEffects.h"
#include "camera/CameraSignals.h"
#include "camera/CameraView.h"
#include "camera/GameCameraSettings.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "platform/input/RenderTexture.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace camera_view_game_tests {

using engine::Vector2;
using engine::Vector3;
using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;

class CameraViewGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        // The panels that open once the game is ready end any touch: let them open first.
        game->RunFrames(120);
        view = game->Find<CameraView>();
        ASSERT_NE(view, nullptr);
        camera = view->Camera();
        ASSERT_NE(camera, nullptr);
        state = game->Get<IGameCameraModel>();
        service = game->Get<IGameCamera>();
        connections +=
            game->Get<SignalOnCameraAutoSwipeStarted>()->AddListener([this] { events.push_back("started"); });
        connections +=
            game->Get<SignalOnCameraAutoSwipe>()->AddListener([this] { events.push_back("step"); });
        connections +=
            game->Get<SignalOnCameraAutoSwipeEnded>()->AddListener([this] { events.push_back("ended"); });
        connections +=
            game->Get<OnCameraAutoZoomedSignal>()->AddListener([this] { events.push_back("zoomed"); });
        connections +=
            game->Get<SignalOnCameraAutoZoomEnded>()->AddListener([this] { events.push_back("zoom ended"); });
    }

    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
    // The ground point at the centre of the screen.
    std::optional<Vector3> GroundAtCentre() const {
        input::RaycastHit hit;
        const input::Ray ray =
            camera->ScreenPointToRay({static_cast<float>(camera->pixelWidth) / 2.0f,
                                      static_cast<float>(camera->pixelHeight) / 2.0f, 0.0f});
        if (!input::Physics::Raycast(ray, hit, 10000.0f, input::LayerMask::GetMask({"Ground"}))) {
            return std::nullopt;
        }
        return hit.point;
    }
    // A screen point whose nearest hit is the open ground.
    std::optional<Vector2> GroundPoint() const {
        const int ground = input::LayerMask::NameToLayer("Ground");
        for (int y = 600; y <= 1400; y += 50) {
            for (int x = 200; x <= 880; x += 40) {
                input::RaycastHit hit;
                const input::Ray ray =
                    camera->ScreenPointToRay({static_cast<float>(x), static_cast<float>(y), 0.0f});
                if (input::Physics::Raycast(ray, hit, 10000.0f, ~0) && hit.collider != nullptr &&
                    hit.collider->GetGameObject().Layer() == ground) {
                    return Vector2{static_cast<float>(x), static_cast<float>(y)};
                }
            }
        }
        return std::nullopt;
    }
    long Count(const std::string& name) const { return std::count(events.begin(), events.end(), name); }
    // Frames until `done`, at most `limit`; the number of frames run.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            game->Tick(kFrame);
            ++frames;
        }
        return frames;
    }
    void Drag(Vector2 from, Vector2 to, int frames) {
        input::PointerScript script(game->Platform().Pointer());
        script.Press(from).DragAlong({to}, frames).Release().Idle(2);
        while (script.Step()) {
            game->Tick(kFrame);
        }
    }

    std::unique_ptr<WholeGame> game;
    CameraView* view = nullptr;
    input::Camera* camera = nullptr;
    std::shared_ptr<IGameCameraModel> state;
    std::shared_ptr<IGameCamera> service;
    std::vector<std::string> events;
    signals::ConnectionGroup connections;
};

// At GameReady the engine camera looks down on the Town at the default zoom: the ground under the
// screen's centre lies within the Town's grid.
TEST_F(CameraViewGameTest, AtGameReadyTheEngineCameraLooksAtTheTown) {
    EXPECT_FLOAT_EQ(camera->orthographicSize, game->Get<GameCameraSettings>()->DefaultZoom());
    const std::optional<Vector3> ground = GroundAtCentre();
    ASSERT_TRUE(ground.has_value()) << "the camera looks at the ground";
    const ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const ICityGrid& grid = town->CityGrid();
    const Vector2F first = grid.Cell(0, 0)->GlobalPosition;
    const Vector2F last = grid.Cell(grid.Width() - 1, grid.Height() - 1)->GlobalPosition;
    EXPECT_GE(ground->x, std::min(first.X, last.X));
    EXPECT_LE(ground->x, std::max(first.X, last.X));
    EXPECT_GE(ground->z, std::min(first.Y, last.Y));
    EXPECT_LE(ground->z, std::max(first.Y, last.Y));
}

// A finger dragged over the ground pans the engine camera; dragged on and on it stops at the
// border box.
TEST_F(CameraViewGameTest, APointerDragMovesTheEngineCameraClampedAtTheBorders) {
    const Vector3 before = CameraPosition();
    const std::optional<Vector2> ground = GroundPoint();
    ASSERT_TRUE(ground.has_value()) << "open ground on screen";
    const Vector2 centre = *ground;
    Drag(centre, centre + Vector2{0.0f, -300.0f}, 10);
    game->RunFrames(120);  // the inertia runs out
    const Vector3 moved = CameraPosition();
    EXPECT_GT((moved - before).Magnitude(), 0.5f) << "the drag moved the engine camera";

    Vector3 last = moved;
    bool stopped = false;
    for (int drag = 0; drag < 200 && !stopped; ++drag) {
        const std::optional<Vector2> from = GroundPoint();
        ASSERT_TRUE(from.has_value());
        Drag(*from, *from + Vector2{0.0f, -500.0f}, 4);
        game->RunFrames(30);
        stopped = (CameraPosition() - last).Magnitude() < 1e-3f;
        last = CameraPosition();
    }
    EXPECT_TRUE(stopped) << "the border box stops the camera";
    EXPECT_GT((CameraPosition() - moved).Magnitude(), 5.0f) << "it went across the Town first";
    EXPECT_NEAR(state->Position().x, CameraPosition().x, 1e-3) << "the state stops at the border too";
    EXPECT_NEAR(state->Position().z, CameraPosition().z, 1e-3);
}

// A jump is placed at once: started and ended in the same call and no step.
TEST_F(CameraViewGameTest, AJumpStartsAndEndsInOneCallWithoutASwipeStep) {
    const Vector3 start = CameraPosition();
    const Vector3F target{start.x + 3.0f, start.y, start.z - 2.0f};
    service->SwipeTo(target, CameraSwipeMode::Jump, std::nullopt, false);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "ended"}));
    EXPECT_NEAR(CameraPosition().x, target.X, 1e-3);
    EXPECT_NEAR(CameraPosition().z, target.Z, 1e-3);
}

// A fly takes its time: 15 units (across the Town from its middle) at the default automatic speed
// of 3 take 5 s; a soft request
// during it is dropped without a signal, a hard one restarts it toward the new target; a Time of
// 0 ends on its first step.
TEST_F(CameraViewGameTest, FliesTakeTheirTimeAndOnlyAHardRequestReplacesOne) {
    ASSERT_FLOAT_EQ(game->Get<GameCameraSettings>()->AutoSwipeSpeed(), 3.0f);
    const Vector3 start = CameraPosition();
    const Vector3F far{start.x + 15.0f, start.y, start.z};
    service->SwipeTo(far, CameraSwipeMode::Fly, std::nullopt, false);
    const int frames = FramesUntil([&] { return Count("ended") > 0; }, 1200);
    EXPECT_NEAR(frames * kFrame, 5.0f, 2.0f * kFrame) << "15 units at speed 3";
    EXPECT_NEAR(CameraPosition().x, far.X, 1e-3);

    events.clear();
    const Vector3F back{far.X - 15.0f, start.y, start.z};
    service->SwipeTo(back, CameraSwipeMode::Fly, std::nullopt, false);
    game->RunFrames(30);
    const Vector3 midway = CameraPosition();
    service->SwipeTo(Vector3F{far.X + 50.0f, start.y, start.z}, CameraSwipeMode::Fly, std::nullopt, false);
    EXPECT_EQ(Count("started"), 1) << "a soft move during a fly is dropped without a signal";
    game->Tick(kFrame);
    EXPECT_LT(CameraPosition().x, midway.x) << "the first fly goes on";

    const Vector3F other{midway.x, start.y, start.z + 12.0f};
    service->SwipeTo(other, CameraSwipeMode::Fly, CameraDuration::Time(0.5f), true);
    EXPECT_EQ(Count("started"), 2);
    FramesUntil([&] { return Count("ended") > 0; }, 600);
    EXPECT_NEAR(CameraPosition().z, other.Z, 1e-3) << "the hard move restarted the fly";
    EXPECT_EQ(Count("ended"), 1);

    events.clear();
    service->SwipeTo(far, CameraSwipeMode::Fly, CameraDuration::Time(0.0f), true);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "step", "ended"}))
        << "a fly of no time ends at once";
}

// A manual swipe step during a fly stops it where the camera is and writes that into the state.
TEST_F(CameraViewGameTest, AManualSwipeStopsAFlyWhereTheCameraIs) {
    const Vector3 start = CameraPosition();
    service->SwipeTo(Vector3F{start.x + 30.0f, start.y, start.z}, CameraSwipeMode::Fly, std::nullopt, false);
    game->RunFrames(60);
    game->Get<SignalOnManualSwipe>()->Dispatch();
    EXPECT_FALSE(view->IsFlying());
    EXPECT_NEAR(state->Position().x, CameraPosition().x, 1e-3);
    const Vector3 stopped = CameraPosition();
    game->RunFrames(30);
    EXPECT_NEAR(CameraPosition().x, stopped.x, 1e-3);
    EXPECT_EQ(Count("ended"), 0);
}

// An automatic zoom with a Speed of 10 lasts 10 s (the value is taken as seconds); a pinch during
// a zoom kills it where it is, without its completion signals.
TEST_F(CameraViewGameTest, AutomaticZoomsLastTheirValueAndAPinchKillsThem) {
    const float start = camera->orthographicSize;
    const float target = start > 6.0f ? 5.0f : 9.0f;
    game->Get<StartCameraAutoZoomSignal>()->Dispatch(target, CameraDuration::Speed(10.0f), false);
    EXPECT_TRUE(state->IsAutoZoomInProgress());
    EXPECT_FLOAT_EQ(state->AutoZoomTargetValue(), target);
    const int frames = FramesUntil([&] { return Count("zoom ended") > 0; }, 1200);
    EXPECT_NEAR(frames * kFrame, 10.0f, 2.0f * kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"zoomed", "zoom ended"}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, target);
    EXPECT_FLOAT_EQ(state->CurrentZoom(), target);
    EXPECT_FALSE(state->IsAutoZoomInProgress());

    events.clear();
    game->Get<StartCameraAutoZoomSignal>()->Dispatch(start, CameraDuration::Time(2.0f), false);
    game->RunFrames(30);
    game->Get<SignalOnManualZoom>()->Dispatch();
    const float killedAt = camera->orthographicSize;
    EXPECT_FALSE(state->IsAutoZoomInProgress());
    game->RunFrames(180);
    EXPECT_FLOAT_EQ(camera->orthographicSize, killedAt);
    EXPECT_TRUE(events.empty()) << "no completion after a kill";

    // Two fingers on the ground during a zoom: their pinch takes over from the tween.
    const std::optional<Vector2> ground = GroundPoint();
    ASSERT_TRUE(ground.has_value());
    game->Get<StartCameraAutoZoomSignal>()->Dispatch(target, CameraDuration::Time(2.0f), false);
    game->RunFrames(20);
    ASSERT_TRUE(state->IsAutoZoomInProgress());
    input::PointerScript pinch(game->Platform().Pointer());
    pinch.Pinch(*ground, 200.0f, 260.0f, 6).Idle(2);
    while (pinch.Step()) {
        game->Tick(kFrame);
    }
    EXPECT_FALSE(state->IsAutoZoomInProgress()) << "the pinch killed the tween";
    game->RunFrames(180);
    EXPECT_TRUE(events.empty()) << "no completion after a finger pinch";
    EXPECT_GT(std::fabs(camera->orthographicSize - target), 1e-3) << "the tween did not go on to its end";
}

// A screenshot: the callback gets the JSON text of the headless picture, which has no bytes; the
// screenshot camera is inactive again, its target reset and its render texture handed back.
TEST_F(CameraViewGameTest, AScreenshotAnswersAndLeavesNothingBehind) {
    ASSERT_NE(view->_screenshotCamera, nullptr);
    const int temporaries = input::RenderTexture::LiveTemporaries();
    const int textures = input::Texture2D::LiveTextures();
    const int renders = view->_screenshotCamera->Renders();
    std::vector<std::string> pictures;
    for (int shot = 0; shot < 2; ++shot) {
        game->Get<GetScreenshotSignal>()->Dispatch(
            [&pictures](const std::string& text) { pictures.push_back(text); });
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"\"\"", "\"\""}));
    EXPECT_EQ(view->_screenshotCamera->Renders(), renders + 2);
    EXPECT_FALSE(view->_screenshotCamera->GetGameObject().ActiveSelf());
    EXPECT_EQ(view->_screenshotCamera->targetTexture, nullptr);
    EXPECT_EQ(input::RenderTexture::LiveTemporaries(), temporaries);
    EXPECT_EQ(input::Texture2D::LiveTextures(), textures);
}

// The grey look: on, the camera draws with the grayscale shader and the building attentions, the
// HUD's bottom panel and its buttons are told false; off, the shader is reset and they hear true.
// The highlight tells them the same without the shader.
TEST_F(CameraViewGameTest, GrayscaleAndHighlightHideTheCityUi) {
    const auto* effects = game->Find<CameraEffects>();
    ASSERT_NE(effects, nullptr);
    std::vector<std::string> heard;
    signals::ConnectionGroup listening;
    listening += game->Get<SwitchBuildingAttentionsSignal>()->AddListener(
        [&heard](bool on) { heard.push_back(std::string("attentions ") + (on ? "on" : "off")); });
    listening += game->Get<OnHudBottomPanelIsVisibleSignal>()->AddListener(
        [&heard](bool on) { heard.push_back(std::string("bottom ") + (on ? "on" : "off")); });
    listening += game->Get<OnHudButtonsIsClickableSignal>()->AddListener(
        [&heard](bool on) { heard.push_back(std::string("buttons ") + (on ? "on" : "off")); });
    service->SetGrayscaleActive(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"attentions off", "bottom off", "buttons off"}));
    EXPECT_EQ(effects->ReplacementShader(), effects->_grayscalse);
    heard.clear();
    service->SetGrayscaleActive(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"attentions on", "bottom on", "buttons on"}));
    EXPECT_TRUE(effects->ReplacementShader().empty());
    heard.clear();
    service->SetHighlightActive(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"attentions off", "bottom off", "buttons off"}));
    EXPECT_TRUE(effects->ReplacementShader().empty());
    service->SetHighlightActive(false);
}

// Sizes that are no orthographic size are ignored: no NaN reaches the camera.
TEST_F(CameraViewGameTest, AZoomToNoSizeIsIgnored) {
    const float size = camera->orthographicSize;
    for (const float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        game->Get<ZoomCameraSignal>()->Dispatch(bad);
        view->OnAutoZoom(bad, std::nullopt);
        EXPECT_FLOAT_EQ(camera->orthographicSize, size) << bad;
    }
    EXPECT_FALSE(state->IsAutoZoomInProgress());
}

// The scene's camera view is the context's ICameraView, and a placement search "from the camera"
// starts at the Town cell under the screen's centre, wherever the camera has gone (the camera's
// box keeps that centre on the Town).
TEST_F(CameraViewGameTest, APlacementSearchFromTheCameraStartsUnderTheScreensCentre) {
    ASSERT_EQ(game->Get<ICameraView>().get(), static_cast<ICameraView*>(view));
    const auto placement = game->Get<IMapObjectPlacementService>();
    const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const SearchData search = placement->GetSearchData(BusinessSectorsTypes::Town, {1, 1});
    const engine::Vector2Int given{0, 0};

    struct Row {
        const char* name;
        float dx;  // the camera moved by this along x and z first
        float dz;
    };
    const Row rows[] = {{"at the start", 0.0f, 0.0f}, {"moved", 6.0f, -4.0f}, {"moved back", -6.0f, 4.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Vector3 at = CameraPosition();
        service->SwipeTo(Vector3F{at.x + row.dx, at.y, at.z + row.dz}, CameraSwipeMode::Jump, std::nullopt,
                         true);
        const std::optional<Vector3> ground = GroundAtCentre();
        ASSERT_TRUE(ground.has_value());
        ASSERT_TRUE(town->Contains(*ground));
        const engine::Vector2Int centre = town->ConvertToGridPos(*ground);
        EXPECT_EQ(view->GroundCellUnderCentre(BusinessSectorsTypes::Town), centre);
        ASSERT_NE(centre, given);
        const auto fromCentre = placement->GetFirstConstructablePosition(centre, search);
        ASSERT_TRUE(fromCentre.has_value());
        EXPECT_EQ(placement->GetConstructableCameraPosition(given, search), fromCentre);
        EXPECT_NE(placement->GetFirstConstructablePosition(given, search), fromCentre)
            << "the camera's start is not the given one";
    }

    // A jump far beyond the Town's grid is held on its far corner: the search starts there.
    service->SwipeTo(Vector2F{900.0f, 900.0f}, CameraSwipeMode::Jump, std::optional<CameraDuration>(), true);
    const std::optional<Vector3> ground = GroundAtCentre();
    ASSERT_TRUE(ground.has_value());
    ASSERT_TRUE(town->Contains(*ground)) << ground->x << ", " << ground->z;
    const engine::Vector2Int corner{town->MapWidth - 1, town->MapHeight - 1};
    EXPECT_EQ(view->GroundCellUnderCentre(BusinessSectorsTypes::Town), corner);
    EXPECT_EQ(placement->GetConstructableCameraPosition(given, search),
              placement->GetFirstConstructablePosition(corner, search));
    EXPECT_EQ(view->GroundCellUnderCentre(BusinessSectorsTypes::Unsupported), std::nullopt) << "no such map";
}

}  // namespace camera_view_game_tests
}  // namespace fd::test
