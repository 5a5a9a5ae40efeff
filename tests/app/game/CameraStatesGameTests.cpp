// The camera's modes in the assembled game: the state machine of the shipped description on the
// camera object, driven by the pointer and by the game's own signals.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "camera/states/CameraBuildingStates.h"
#include "camera/states/CameraFreeStates.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectStatus.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BuildingSource.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace camera_states_game_tests {

using engine::Vector2;
using engine::Vector3;
using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStatue = 111;
constexpr int kTwin = 112;
constexpr int kHouse = 105;
constexpr int kSeaport = 11;

// A general tutorial that holds the camera.
class CameraTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool /*value*/) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool /*value*/) override {}
    using IGeneralTutorial::IsCameraControlledByTutorial;
    bool IsCameraControlledByTutorial() const override { return true; }
};

class CameraStatesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Tutorial;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);
        machine = game->Find<engine::Animator>();
        ASSERT_NE(machine, nullptr);
        ASSERT_NE(machine->Controller(), nullptr);
        camera = &fd::testing::SceneMainCamera(game->Engine());
        state = game->Get<IGameCameraModel>();
        manager = game->Get<IGameManager>();
    }

    std::string Current() const { return machine->CurrentStateName(); }
    template <typename T>
    T& Behaviour() const {
        const std::vector<T*> found = machine->GetBehaviours<T>();
        EXPECT_FALSE(found.empty());
        return *found.front();
    }
    std::shared_ptr<IMapObject> Object(int id) const {
        return manager->GetMapObjectByMapId<IMapObject>(Id_IMapObject(id));
    }
    MapObjectView* View(int id) const { return manager->GetMapObjectView(Object(id)); }
    void Run(input::PointerScript& script) {
        while (script.Step()) {
            game->Tick(kFrame);
        }
    }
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
    // Runs frames until the machine is in `name`, at most `limit`.
    bool ReachState(const std::string& name, int limit = 120) {
        for (int frame = 0; frame < limit && Current() != name; ++frame) {
            game->Tick(kFrame);
        }
        return Current() == name;
    }

    std::unique_ptr<WholeGame> game;
    engine::Animator* machine = nullptr;
    input::Camera* camera = nullptr;
    std::shared_ptr<IGameCameraModel> state;
    std::shared_ptr<IGameManager> manager;
};

// The loading state is left when the application's initialisation ends: free play at GameReady.
TEST_F(CameraStatesGameTest, FreePlayFollowsTheLoadingState) {
    EXPECT_EQ(Current(), "Player");
    EXPECT_FALSE(machine->GetBool("isGameLoading"));
    EXPECT_TRUE(Behaviour<CameraPlayerState>().registeredWithContext());
}

// A finger held still on the ground for more than 0.25 s enters the overview, zoomed out by a
// quarter of the zoom range; the release leaves it and the zoom goes back in 0.5 to 2 s. A shorter
// hold, or one that moves, does not.
TEST_F(CameraStatesGameTest, AGroundHoldEntersTheOverviewAndItsEndRestoresTheZoom) {
    const std::optional<Vector2> ground = GroundPoint();
    ASSERT_TRUE(ground.has_value());
    const float zoom = camera->orthographicSize;
    const float range = state->MaxZoom() - state->MinZoom();

    input::PointerScript brief(game->Platform().Pointer());
    brief.Press(*ground).Hold(10).Release().Idle(5);
    Run(brief);
    EXPECT_EQ(Current(), "Player") << "a hold of 1/6 s";

    input::PointerScript hold(game->Platform().Pointer());
    hold.Press(*ground).Hold(30);
    Run(hold);
    ASSERT_EQ(Current(), "TouchBackground");
    game->RunFrames(150);
    EXPECT_NEAR(camera->orthographicSize, std::min(zoom + range * 0.25f, state->MaxZoom()), 1e-3);

    input::PointerScript release(game->Platform().Pointer());
    release.At(*ground).Release();
    Run(release);
    ASSERT_TRUE(ReachState("Player"));
    int frames = 0;
    while (std::fabs(camera->orthographicSize - zoom) > 1e-3f && frames < 200) {
        game->Tick(kFrame);
        ++frames;
    }
    EXPECT_NEAR(camera->orthographicSize, zoom, 1e-3);
    EXPECT_GE(frames * kFrame, 0.5f - kFrame);
    EXPECT_LE(frames * kFrame, 2.0f + kFrame);

    input::PointerScript moving(game->Platform().Pointer());
    moving.Press(*ground).DragAlong({*ground + Vector2{60.0f, 0.0f}}, 30).Release();
    Run(moving);
    EXPECT_NE(Current(), "TouchBackground") << "a finger that moves pans instead";
}

// What a tap selects: a house; never a seaport; nothing while the tutorial holds the camera,
// which is logged.
TEST_F(CameraStatesGameTest, TapsSelectOnlyWhatTheCameraMaySelect) {
    CameraPlayerState& player = Behaviour<CameraPlayerState>();
    ASSERT_NE(View(kHouse), nullptr);
    EXPECT_TRUE(player.CanSelect(Object(kHouse)));
    ASSERT_NE(Object(kSeaport), nullptr);
    EXPECT_FALSE(player.CanSelect(Object(kSeaport))) << "a seaport";
    EXPECT_FALSE(player.CanSelect(nullptr));

    player.OnMapObjectViewTap(View(kHouse));
    EXPECT_TRUE(machine->GetBool("isSelectingBuilding"));
    EXPECT_EQ(machine->GetInteger("selectedMapObjectId"), kHouse);
    machine->SetBool("isSelectingBuilding", false);

    CameraTutorial tutorial;
    IGeneralTutorial* own = player.jGeneralTutorial;
    player.jGeneralTutorial = &tutorial;
    player.OnMapObjectViewTap(View(kHouse));
    player.jGeneralTutorial = own;
    EXPECT_FALSE(machine->GetBool("isSelectingBuilding"));
    EXPECT_TRUE(game->Logged("Cancelled selecting " + std::to_string(kHouse)));
}

// A building bought by a tooltip click is selected a second after its auto-select, unless the
// camera is swiped or starts an automatic move first; any other source selects at once.
TEST_F(CameraStatesGameTest, ATooltipBoughtBuildingIsSelectedAfterASecondUnlessTheCameraMoves) {
    const std::shared_ptr<IMapObject> house = Object(kHouse);
    auto* status = dynamic_cast<IMapObjectStatus*>(house.get());
    ASSERT_NE(status, nullptr);
    auto& autoSelect = *game->Get<SignalOnBuildingAutoSelect>();
    struct Row {
        const char* name;
        BuildingSource source;
        int cancelAfterFrames;  // -1: nothing cancels
        bool cancelBySwipe;
        bool selectedAtOnce;
        bool selectedAfterASecond;
    };
    const std::vector<Row> rows = {
        {"another source", BuildingSource::None, -1, false, true, true},
        {"tooltip click", BuildingSource::BuyMenuTooltipClick, -1, false, false, true},
        {"tooltip click, then a swipe", BuildingSource::BuyMenuTooltipClick, 20, true, false, false},
        {"tooltip click, then an automatic move", BuildingSource::BuyMenuTooltipClick, 20, false, false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        machine->SetBool("isSelectingBuilding", false);
        machine->SetInteger("selectedMapObjectId", 0);
        ASSERT_TRUE(ReachState("Player"));
        status->Source(row.source);
        autoSelect.Dispatch(house);
        EXPECT_EQ(machine->GetBool("isSelectingBuilding"), row.selectedAtOnce);
        for (int frame = 0; frame < 70; ++frame) {
            if (frame == row.cancelAfterFrames) {
                if (row.cancelBySwipe) {
                    game->Get<SignalOnCameraSwiped>()->Dispatch(
                        Vector3F::ConverterVect3(camera->GetTransform().Position()));
                } else {
                    game->Get<SignalOnCameraAutoSwipeStarted>()->Dispatch();
                }
            }
            if (machine->GetBool("isSelectingBuilding")) {
                break;
            }
            game->Tick(kFrame);
        }
        EXPECT_EQ(machine->GetBool("isSelectingBuilding"), row.selectedAfterASecond);
        if (row.selectedAfterASecond) {
            EXPECT_EQ(machine->GetInteger("selectedMapObjectId"), kHouse);
        }
    }
    status->Source(BuildingSource::None);
}

// A lifted statue is followed: a dragged position far from the follow point drags the point along
// at the largest drag distance (18 at the default zoom); over its twin the camera goes near merge,
// then merge, and a completed merge makes the next follow skip its zoom wait. A reset of the
// balance counters ends the near merge.
TEST_F(CameraStatesGameTest, ALiftedStatueIsFollowedIntoNearMergeAndMerge) {
    MapObjectView* statue = View(kStatue);
    ASSERT_NE(statue, nullptr);
    // Lifted as a long press lifts it: build mode starts, and free play goes to the move state.
    game->Get<IConstructionController>()->ActivateBuildingMode(*statue);
    ASSERT_TRUE(ReachState("MoveBuilding"));
    EXPECT_EQ(machine->GetInteger("selectedMapObjectId"), kStatue);
    auto& follow = Behaviour<CameraMoveBuildingNearState>();
    ASSERT_GT(state->DefaultZoom(), 0.0f);
    const float max = follow.MaxDistanceToDrag();
    EXPECT_NEAR(max, 18.0f * state->CurrentZoom() / state->DefaultZoom(), 1e-3);

    // The finger's ground point far beside the held statue.
    follow.InitPosition();
    game->Get<SignalDragObject>()->Dispatch(statue->GetTransform().Position() + Vector3{60.0f, 0.0f, -60.0f});
    ASSERT_GT((follow.DraggedPosition() - follow.CenterPos()).Magnitude(), max) << "the drag was heard";
    follow.MoveCameraByMinMaxThresholds();
    const float trailing = (follow.DraggedPosition() - follow.CenterPos()).Magnitude();
    EXPECT_LE(trailing, max + 1e-3f);
    EXPECT_GE(trailing, max - 1.0f) << "the point trails at the largest distance";

    machine->SetBool("isNearMergeBuilding", true);
    ASSERT_TRUE(ReachState("NearMerge"));
    game->Get<ResetBalanceCountersSignal>()->Dispatch(false, false);
    EXPECT_FALSE(machine->GetBool("isNearMergeBuilding"));
    ASSERT_TRUE(ReachState("MoveBuilding"));

    machine->SetBool("isNearMergeBuilding", true);
    ASSERT_TRUE(ReachState("NearMerge"));
    game->Get<SignalMergeStarted>()->Dispatch(View(kTwin), {statue});
    EXPECT_TRUE(machine->GetBool("isMergingBuilding"));
    EXPECT_FALSE(machine->GetBool("isMovingBuilding"));
    EXPECT_EQ(machine->GetInteger("selectedMapObjectId"), kTwin);
    ASSERT_TRUE(ReachState("Merge"));
    game->Get<SignalMergeCompleted>()->Dispatch(nullptr);
    EXPECT_FALSE(machine->GetBool("isMergingBuilding"));
    EXPECT_TRUE(ReachState("Player"));
}

// A building moved by the border scroll that stops on a new cell has the camera fly back to it;
// one that stops where it started does not.
TEST_F(CameraStatesGameTest, ABorderScrollStopOnANewCellFliesBack) {
    MapObjectView* statue = View(kStatue);
    ASSERT_NE(statue, nullptr);
    const auto controller = game->Get<IConstructionController>();
    controller->ActivateBuildingMode(*statue);
    ASSERT_TRUE(ReachState("MoveBuilding"));
    std::vector<CameraSwipeMode> flights;
    signals::ScopedConnection listening = game->Get<SignalOnAutoSwipeCamera>()->AddListener(
        [&flights](Vector3F, CameraSwipeMode mode, CameraDuration, bool) { flights.push_back(mode); });
    auto& moved = *game->Get<SignalMoveObjectEnd>();
    moved.Dispatch(statue->GridPosition());
    EXPECT_TRUE(flights.empty()) << "the starting cell";
    const engine::Vector2Int cell = statue->GridPosition();
    controller->PlaceMapObject({cell.x, cell.y - 3});
    ASSERT_NE(statue->GridPosition(), cell) << "the held view moved";
    moved.Dispatch(statue->GridPosition());
    ASSERT_EQ(flights.size(), 1U);
    EXPECT_EQ(flights[0], CameraSwipeMode::Fly);
    controller->CancelChangeObject();
}

}  // namespace camera_states_game_tests
}  // namespace fd::test
