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
#include "camera/IGameCameraDragSettings.h"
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
#include "contracts/city/merge/IMergeService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectDrag.h"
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
constexpr int kWarehouse = 104;
constexpr int kBuiltHouse = 110;
constexpr int kDebris = 181;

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
        camera = &fd::testing::SceneMainCamera(game->Engine());
        // The state machine runs on the main camera's object (other objects have animators too).
        machine = camera->GetGameObject().GetComponent<engine::Animator>();
        ASSERT_NE(machine, nullptr);
        ASSERT_NE(machine->Controller(), nullptr);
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
                const Vector2 at{static_cast<float>(x), static_cast<float>(y)};
                if (input::Physics::Raycast(ray, hit, 10000.0f, ~0) && hit.collider != nullptr &&
                    hit.collider->GetGameObject().Layer() == ground &&
                    game->Platform().Pointer().RaycastUi(at).empty()) {
                    return at;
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

    // Jumps the camera so that the view stands at the screen's centre, and taps it there with the
    // finger; whether the camera selected something.
    bool TapSelects(MapObjectView& view) {
        game->Get<IGameCamera>()->SwipeTo(game->Get<IGameCamera>()->GetMapObjectPosition(view),
                                          CameraSwipeMode::Jump, std::optional<CameraDuration>(), true);
        game->RunFrames(2);
        const std::optional<Vector2> at = fd::testing::ScreenPointOn(*camera, view, 120, 6);
        EXPECT_TRUE(at.has_value()) << "the view is on screen";
        if (!at.has_value()) {
            return false;
        }
        // The selected id is never cleared, while the selection of a building whose select
        // component stays off ends within the frame.
        machine->SetInteger("selectedMapObjectId", 0);
        input::PointerScript tap(game->Platform().Pointer());
        tap.Press(*at).Hold(2).Release().Idle(5);
        while (tap.Step()) {
            game->Tick(kFrame);
        }
        const bool selected = machine->GetInteger("selectedMapObjectId") != 0;
        // A panel the tap opened would take the next touches.
        const auto panels = game->Get<IUIManager>();
        for (int close = 0; close < 5 && panels->IsNotDefaultViewVisible(); ++close) {
            panels->HideLastActivePanel();
            game->RunFrames(40);
        }
        return selected;
    }
    // `v` without its part along the camera's view axis: its length on the camera's plane.
    Vector3 InPlane(const Vector3& v) const {
        const Vector3 forward = camera->GetTransform().Rotation() * Vector3::Forward();
        return v - forward * Vector3::Dot(v, forward);
    }
    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
    static bool Finite(const Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    // The lifted statue's follow state, its position heard as dragged `distance` along the
    // camera's right from the statue.
    void DragBeside(CameraMoveBuildingState& follow, MapObjectView& statue, float distance) {
        follow.InitPosition();
        const Vector3 right = camera->GetTransform().Rotation() * Vector3::Right();
        game->Get<SignalDragObject>()->Dispatch(statue.GetTransform().Position() + right * distance);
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

// A still camera in free play costs an idle frame nothing: its state machine rests until a finger
// rests on the ground, counts the hold while it lasts and rests again once it is released.
TEST_F(CameraStatesGameTest, TheFreePlayMachineRestsWhileNoFingerIsHeld) {
    ASSERT_EQ(Current(), "Player");
    EXPECT_TRUE(machine->IsResting());
    const std::optional<Vector2> ground = GroundPoint();
    ASSERT_TRUE(ground.has_value());
    input::PointerScript press(game->Platform().Pointer());
    press.Press(*ground).Hold(5);
    Run(press);
    EXPECT_FALSE(machine->IsResting()) << "a finger held on the ground";
    input::PointerScript release(game->Platform().Pointer());
    release.At(*ground).Release().Idle(5);
    Run(release);
    EXPECT_EQ(Current(), "Player");
    EXPECT_TRUE(machine->IsResting());
}

// The hold tolerates a finger that drifts a little: it enters the overview as long as the squared
// length of the swipes summed since the press stays within 0.01, and not once it goes beyond. The
// offsets run from a pixel to many, so both sides of the threshold are crossed; each hold starts on
// the ground anew, since the last one moved the camera.
TEST_F(CameraStatesGameTest, AGroundHoldToleratesADriftUpToItsSquaredThreshold) {
    Vector3F drift{};
    signals::ScopedConnection listening =
        game->Get<SignalCameraSwipe>()->AddListener([&drift](Vector3F delta) { drift = drift + delta; });
    int touches = 0;
    signals::ScopedConnection touching =
        game->Get<SignalOnTouchGround>()->AddListener([&touches] { ++touches; });
    bool within = false;
    bool beyond = false;
    for (const float pixels : {1.0f, 4.0f, 16.0f, 32.0f, 64.0f}) {
        const std::optional<Vector2> ground = GroundPoint();
        ASSERT_TRUE(ground.has_value()) << pixels << " px";
        drift = Vector3F{};
        input::PointerScript hold(game->Platform().Pointer());
        hold.Press(*ground).DragAlong({*ground + Vector2{pixels, 0.0f}}, 3).Hold(30);
        touches = 0;
        Run(hold);
        ASSERT_EQ(touches, 1) << pixels << " px: the press is on the ground";
        const float squared = drift.SqrMagnitude();
        const bool expected = squared <= 0.01f;
        (expected ? within : beyond) = true;
        EXPECT_EQ(Current() == "TouchBackground", expected)
            << pixels << " px drifted " << squared << " squared, in " << Current();

        input::PointerScript release(game->Platform().Pointer());
        release.At(*ground + Vector2{pixels, 0.0f}).Release().Idle(5);
        Run(release);
        ASSERT_TRUE(ReachState("Player")) << pixels << " px";
        game->RunFrames(150);
        // The lift may land on the warehouse beside the ground, whose panel would take the next
        // hold.
        game->Get<HideWindowSignal>()->Dispatch(typeid(IWarehouseView));
        game->RunFrames(30);
    }
    EXPECT_TRUE(within) << "no offset stayed within the threshold";
    EXPECT_TRUE(beyond) << "no offset went beyond the threshold";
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
// at the largest drag distance (18 at the default zoom); near merge, the merge's start and
// completion signals take the camera to the merge and back to free play. A reset of the balance
// counters ends the near merge.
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

// Taps by the finger: a house is selected; collectable debris, a kind the camera does not select
// (a warehouse) and a building whose map id is negative (not confirmed by the server) are not.
TEST_F(CameraStatesGameTest, FingerTapsSelectAHouseAndNothingTheCameraMayNotSelect) {
    ASSERT_TRUE(ReachState("Player"));
    struct Row {
        const char* name;
        int mapId;
        int renamedTo;  // 0: the id stays
        bool selected;
    };
    // The house last: its panel covers the city.
    const Row rows[] = {{"collectable debris", kDebris, 0, false},
                        {"a warehouse", kWarehouse, 0, false},
                        {"a negative map id", kBuiltHouse, -7, false},
                        {"a house", kHouse, 0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MapObjectView* view = View(row.mapId);
        ASSERT_NE(view, nullptr);
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        ASSERT_NE(model, nullptr);
        if (row.renamedTo != 0) {
            model->MapID(Id_IMapObject(row.renamedTo));
        }
        machine->SetBool("isSelectingBuilding", false);
        ASSERT_TRUE(ReachState("Player"));
        EXPECT_EQ(TapSelects(*view), row.selected);
        if (row.selected) {
            EXPECT_EQ(machine->GetInteger("selectedMapObjectId"), row.mapId);
        }
        if (row.renamedTo != 0) {
            model->MapID(Id_IMapObject(row.mapId));
        }
        // The warehouse's tap opens its panel, which covers the city too.
        game->Get<HideWindowSignal>()->Dispatch(typeid(IWarehouseView));
        game->RunFrames(30);
    }
}

// The follow of a lifted statue, step by step: a dragged position closer to the follow point than
// MinDistanceToDrag (10 x zoom / default zoom) moves neither the camera nor the point; between it
// and MaxDistanceToDrag (18 x that ratio) the camera moves and the point follows at a speed linear
// in the distance; beyond, the point is first pulled to MaxDistanceToDrag.
TEST_F(CameraStatesGameTest, TheFollowMovesTheCameraOnlyBeyondTheLeastDistanceAndFasterFarther) {
    MapObjectView* statue = View(kStatue);
    ASSERT_NE(statue, nullptr);
    game->Get<IConstructionController>()->ActivateBuildingMode(*statue);
    ASSERT_TRUE(ReachState("MoveBuilding"));
    auto& follow = Behaviour<CameraMoveBuildingNearState>();
    const float scale = state->CurrentZoom() / state->DefaultZoom();
    ASSERT_NEAR(follow.MinDistanceToDrag(), 10.0f * scale, 1e-4);
    ASSERT_NEAR(follow.MaxDistanceToDrag(), 18.0f * scale, 1e-4);
    // The follow point's step of a frame at full speed: the drag record's 18 x the ratio, per second.
    const float fullStep = 18.0f * scale * game->Engine().Time().deltaTime;
    ASSERT_GT(fullStep, 0.0f);

    struct Row {
        float distance;  // in units of the ratio
        bool cameraMoves;
        float k;  // the share of the full speed
    };
    const Row rows[] = {{5.0f, false, 0.0f}, {10.0f, false, 0.0f}, {12.0f, true, 0.25f},
                        {14.0f, true, 0.5f}, {16.0f, true, 0.75f}, {30.0f, true, 1.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        DragBeside(follow, *statue, row.distance * scale);
        const Vector3 centre = follow.CenterPos();
        ASSERT_NEAR(InPlane(follow.DraggedPosition() - centre).Magnitude(), row.distance * scale, 1e-3)
            << "the drag was heard";
        const Vector3 before = CameraPosition();
        follow.MoveCameraByMinMaxThresholds();
        EXPECT_EQ((CameraPosition() - before).Magnitude() > 1e-4f, row.cameraMoves);
        const float pulled = std::max(0.0f, row.distance - 18.0f) * scale;
        EXPECT_NEAR(InPlane(follow.CenterPos() - centre).Magnitude(), pulled + row.k * fullStep, 1e-3);
    }
    game->Get<IConstructionController>()->CancelChangeObject();
}

// The statue dragged onto its twin: near merge, the release merges them (the merge starts and
// completes in that call, while the camera is near merge), and the completed merge lets the next
// follow that zooms on entry skip its zoom wait, once.
TEST_F(CameraStatesGameTest, AMergeByTheDragLetsTheNextZoomingFollowSkipItsWaitOnce) {
    MapObjectView* statue = View(kStatue);
    MapObjectView* twin = View(kTwin);
    ASSERT_NE(statue, nullptr);
    ASSERT_NE(twin, nullptr);
    const auto controller = game->Get<IConstructionController>();
    std::vector<std::string> visited;
    const auto note = [&] {
        if (visited.empty() || visited.back() != Current()) {
            visited.push_back(Current());
        }
    };
    controller->ActivateBuildingMode(*statue);
    ASSERT_TRUE(ReachState("MoveBuilding"));
    MapObjectDrag* drag = statue->DragComponent();
    ASSERT_NE(drag, nullptr);
    drag->MoveToCell(twin->GridPosition());
    game->RunFrames(2);
    ASSERT_TRUE(game->Get<IMergeService>()->IsMergeServiceActive());
    // The shipped content shows the statues with plain views, which have no lift animation and so
    // no merge preview: the preview's near merge is set as the preview would set it.
    machine->SetBool("isNearMergeBuilding", true);
    ASSERT_TRUE(ReachState("NearMerge"));
    EXPECT_TRUE(machine->GetBool("isNearMergeBuilding"));
    note();
    game->Get<SignalOnReleaseTouch>()->Dispatch();
    for (int frame = 0; frame < 120 && Current() != "Player"; ++frame) {
        game->Tick(kFrame);
        note();
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"NearMerge", "Player"}))
        << "the merge ended within the release, before the state machine's next step";
    EXPECT_EQ(twin->MapObjectModel()->Level(), 3) << "merged";
    EXPECT_FALSE(machine->GetBool("isMergingBuilding"));
    EXPECT_TRUE(machine->GetBool("skipMoveBuildingZoom")) << "the completed merge";

    // The follow zooms on entry from now on.
    auto& follow = Behaviour<CameraMoveBuildingNearState>();
    follow.zoomCamera = true;
    for (const bool skips : {true, false}) {
        SCOPED_TRACE(skips ? "the first follow after the merge" : "the next one");
        controller->ActivateBuildingMode(*twin);
        ASSERT_TRUE(ReachState("MoveBuilding"));
        EXPECT_EQ(follow.DidFinishInitialZoom(), skips);
        EXPECT_FALSE(machine->GetBool("skipMoveBuildingZoom"));
        controller->CancelChangeObject();
        ASSERT_TRUE(ReachState("Player"));
    }
    follow.zoomCamera = false;
}

// Road drawing is not in the game yet: the road state is entered by its parameter and its frame
// step is driven with the touch's action and the finger. A finger in the border zone scrolls the
// camera only while roads are drawn or deleted; without a finger nothing scrolls.
TEST_F(CameraStatesGameTest, TheRoadStateScrollsAtTheBorderOnlyWhileDrawing) {
    machine->SetBool("isBuildingRoad", true);
    ASSERT_TRUE(ReachState("BuildingRoad"));
    auto& road = Behaviour<CameraBuildingRoadState>();
    const Vector3 outside{540.0f, 960.0f, 0.0f};
    const Vector3 zone{1000.0f, 960.0f, 0.0f};
    const Vector3 deeper{1060.0f, 960.0f, 0.0f};
    ASSERT_GT(game->Get<IGameCamera>()->ScreenToViewportPoint(zone).x,
              game->Get<GameCameraSettings>()->MaxSwipeObjectBorder().x);
    struct Row {
        const char* name;
        InputCurrentAction action;
        bool fingerDown;
        bool scrolls;
    };
    const Row rows[] = {{"no touch", InputCurrentAction::None, true, false},
                        {"panning", InputCurrentAction::ScrollMap, true, false},
                        {"dragging a building", InputCurrentAction::DragObject, true, false},
                        {"zooming", InputCurrentAction::ZoomMap, true, false},
                        {"drawing roads", InputCurrentAction::RoadConstruction, true, true},
                        {"deleting roads", InputCurrentAction::RoadDeletion, true, true},
                        {"drawing, the finger lifted", InputCurrentAction::RoadConstruction, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        road.ScrollAtBorder(row.action, outside);
        road.ScrollAtBorder(row.action, row.fingerDown ? zone : Vector3{});
        const Vector3 before = CameraPosition();
        road.ScrollAtBorder(row.action, row.fingerDown ? deeper : Vector3{});
        road.ScrollAtBorder(row.action, row.fingerDown ? deeper : Vector3{});
        EXPECT_EQ((CameraPosition() - before).Magnitude() > 1e-4f, row.scrolls);
    }
    machine->SetBool("isBuildingRoad", false);
    EXPECT_TRUE(ReachState("Player"));
}

// Settings that give no sizes: zoom limits that are equal or both 0, a default zoom of 0, a safe
// zone whose half-axes are 0. Pinches and the overview leave the camera a real size, and the
// follow of a lifted statue moves the camera nowhere and computes nothing that is not a number.
TEST_F(CameraStatesGameTest, SettingsWithoutSizesMoveNothingAndGiveNoNaN) {
    rx::ReactiveProperty<float>& min = *state->MinZoomProperty();
    rx::ReactiveProperty<float>& max = *state->MaxZoomProperty();
    rx::ReactiveProperty<float>& current = *state->CurrentZoomProperty();
    const float size = camera->orthographicSize;
    const float savedMin = min.Value();
    const float savedMax = max.Value();
    const std::optional<Vector2> ground = GroundPoint();
    ASSERT_TRUE(ground.has_value());

    struct ZoomRow {
        const char* name;
        float limit;  // both limits
        float expected;
    };
    const ZoomRow zooms[] = {{"equal limits", size, size}, {"limits of 0", 0.0f, size}};
    for (const ZoomRow& row : zooms) {
        SCOPED_TRACE(row.name);
        min.SetValue(row.limit);
        max.SetValue(row.limit);
        input::PointerScript pinch(game->Platform().Pointer());
        pinch.Pinch(*ground, 300.0f, 100.0f, 10).Idle(30);
        pinch.Pinch(*ground, 100.0f, 400.0f, 10).Idle(30);
        Run(pinch);
        EXPECT_TRUE(std::isfinite(camera->orthographicSize));
        EXPECT_FLOAT_EQ(camera->orthographicSize, row.expected);
        input::PointerScript hold(game->Platform().Pointer());
        hold.Press(*ground).Hold(30);
        Run(hold);
        EXPECT_EQ(Current(), "TouchBackground");
        game->RunFrames(150);
        EXPECT_FLOAT_EQ(camera->orthographicSize, row.expected) << "the overview";
        input::PointerScript release(game->Platform().Pointer());
        release.At(*ground).Release().Idle(150);
        Run(release);
        EXPECT_FLOAT_EQ(camera->orthographicSize, row.expected) << "after the overview";
        EXPECT_TRUE(std::isfinite(state->CurrentZoomPercent()));
        min.SetValue(savedMin);
        max.SetValue(savedMax);
        current.SetValue(size);
    }
    ASSERT_TRUE(ReachState("Player"));

    MapObjectView* statue = View(kStatue);
    ASSERT_NE(statue, nullptr);
    game->Get<IConstructionController>()->ActivateBuildingMode(*statue);
    ASSERT_TRUE(ReachState("MoveBuilding"));
    auto& follow = Behaviour<CameraMoveBuildingNearState>();
    ObjectDragSettings* record =
        game->Get<IGameCameraDragSettings>()->ObjectDragCameraSettings().ObjectDragSettings.get();
    ASSERT_NE(record, nullptr);
    rx::ReactiveProperty<float>& defaultZoom = *state->DefaultZoomProperty();
    const float savedDefault = defaultZoom.Value();
    const float savedRadius = record->OuterEllipseRadius;
    const float savedLeast = record->MoveObjectMinDistToDrag;
    const float savedMost = record->MoveObjectMaxDistToDrag;
    struct FollowRow {
        const char* name;
        float defaultZoom;
        float radius;
        float least;  // the drag distances: a drag nearer than `least` leaves the thresholds' step still
        float most;
        bool byThresholds;  // the thresholds' step too, not only the safe zone's
    };
    const FollowRow follows[] = {{"a default zoom of 0", 0.0f, savedRadius, savedLeast, savedMost, true},
                                 {"a safe zone of no size", savedDefault, 0.0f, 1000.0f, 2000.0f, false}};
    for (const FollowRow& row : follows) {
        SCOPED_TRACE(row.name);
        defaultZoom.SetValue(row.defaultZoom);
        record->OuterEllipseRadius = row.radius;
        record->MoveObjectMinDistToDrag = row.least;
        record->MoveObjectMaxDistToDrag = row.most;
        DragBeside(follow, *statue, 200.0f);
        const Vector3 before = CameraPosition();
        const Vector3 centre = follow.CenterPos();
        if (row.byThresholds) {
            follow.MoveCameraByMinMaxThresholds();
        }
        follow.MoveCameraIfOutsideSafeZone(true);
        game->RunFrames(10);
        EXPECT_LT((CameraPosition() - before).Magnitude(), 1e-4f) << "the camera stays";
        EXPECT_TRUE(Finite(follow.CenterPos()));
        EXPECT_TRUE(Finite(CameraPosition()));
        if (!row.byThresholds) {
            EXPECT_LT(InPlane(follow.CenterPos() - centre).Magnitude(), 1e-4f) << "the point stays";
        }
    }
    defaultZoom.SetValue(savedDefault);
    record->OuterEllipseRadius = savedRadius;
    record->MoveObjectMinDistToDrag = savedLeast;
    record->MoveObjectMaxDistToDrag = savedMost;
    game->Get<IConstructionController>()->CancelChangeObject();
}

}  // namespace camera_states_game_tests
}  // namespace fd::test
