#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "camera/MGameCamera.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace camera_game_tests {

using fd::testing::WholeGame;

class CameraGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Camera;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
    }

    std::unique_ptr<WholeGame> game;
};

// The scene's camera object initialises the bound camera service when it registers, and the game
// manager's current camera is the bound state; a focus on a building of the sample city flies the
// engine camera and its state to the position that shows the building's view.
TEST_F(CameraGameTest, TheScenesCameraInitialisesTheServiceAndAFocusMovesTheStateToABuilding) {
    const auto camera = game->Get<IGameCamera>();
    const auto state = game->Get<IGameCameraModel>();
    const auto manager = game->Get<IGameManager>();
    ASSERT_NE(dynamic_cast<MGameCamera*>(camera.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<MGameCamera&>(*camera).IsInitialized());
    EXPECT_EQ(manager->CurrentGameCamera(), state.get());
    input::Camera* main = input::Camera::Main();
    ASSERT_NE(main, nullptr) << "the scene has a main camera";
    EXPECT_FLOAT_EQ(state->CurrentZoom(), main->orthographicSize);
    EXPECT_FLOAT_EQ(state->MinZoom(), game->Get<GameCameraSettings>()->MinZoom());
    EXPECT_FLOAT_EQ(state->MaxZoom(), game->Get<GameCameraSettings>()->MaxZoom());
    EXPECT_GT(state->Position().y, 0.0f);

    // A building of the Town that the scene shows.
    const ICityMap* town = manager->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    std::shared_ptr<IMapObject> building;
    const MapObjectView* view = nullptr;
    for (const std::shared_ptr<IMapObject>& candidate : town->GetMapObjects()) {
        const MapObjectView* shown = manager->GetMapObjectView(candidate);
        if (shown != nullptr && shown->GridDimensions().x > 1) {
            building = candidate;
            view = shown;
            break;
        }
    }
    ASSERT_NE(view, nullptr) << "the Town shows a building";
    std::vector<std::tuple<Vector3F, CameraSwipeMode, CameraDuration, bool>> flights;
    signals::ScopedConnection connection = game->Get<SignalOnAutoSwipeCamera>()->AddListener(
        [&flights](Vector3F position, CameraSwipeMode mode, CameraDuration duration, bool hard) {
            flights.emplace_back(position, mode, duration, hard);
        });
    state->PositionProperty()->SetValue({-300.0f, state->Position().y, -300.0f});

    int ended = 0;
    signals::ScopedConnection end =
        game->Get<SignalOnCameraAutoSwipeEnded>()->AddListener([&ended] { ++ended; });
    const CameraDuration duration = camera->FocusOnMapObject(building, std::nullopt, true);
    const Vector3F target = camera->Map2WorldPosition(camera->GetMapObjectPosition(*view));
    // The camera view flies there over the duration, writing where it is into the state.
    ASSERT_TRUE(game->RunUntil([&] { return ended > 0; })) << "the fly ends";
    EXPECT_NEAR(state->Position().x, target.X, 1e-3);
    EXPECT_NEAR(state->Position().z, target.Z, 1e-3);
    EXPECT_NEAR(main->GetTransform().Position().x, target.X, 1e-3) << "the engine camera is there";
    EXPECT_NEAR(main->GetTransform().Position().z, target.Z, 1e-3);
    ASSERT_EQ(flights.size(), 1U);
    EXPECT_EQ(std::get<1>(flights[0]), CameraSwipeMode::Fly);
    EXPECT_EQ(std::get<2>(flights[0]), duration);
    EXPECT_EQ(duration, CameraDuration::Time(2.0f)) << "a long way, clamped";
}

// Settings tuned and saved in one run are written to the preferences file and replace the shipped
// values at the next start, before the camera reads its zoom range.
TEST_F(CameraGameTest, CameraSettingsSavedInOneRunWinInTheNext) {
    const auto records = game->Get<IGameCameraDragSettings>();
    ASSERT_NE(records, nullptr);
    EXPECT_FLOAT_EQ(records->ZoomCameraSettings().MinZoom, 4.0f) << "the shipped value";
    records->ZoomCameraSettings().MinZoom = 3.0f;
    records->SaveSettings();

    engine::PlayerPrefs::DeleteAll();
    game->ReopenPreferences();
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("ZoomCameraSettings")) << "the store was written to disk";
    ASSERT_TRUE(game->Reload());
    EXPECT_FLOAT_EQ(game->Get<GameCameraSettings>()->MinZoom(), 3.0f);
    EXPECT_FLOAT_EQ(game->Get<IGameCameraModel>()->MinZoom(), 3.0f);
    EXPECT_TRUE(dynamic_cast<MGameCamera&>(*game->Get<IGameCamera>()).IsInitialized());
}

}  // namespace camera_game_tests
}  // namespace fd::test
