#include <memory>
#include <string>
#include <vector>

#include "MergeRoadScenarioFixture.h"
#include "camera/GameCameraSettings.h"
#include "camera/input/InputLayerChecker.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Quaternion.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"
#include "tutorial/guide/actions/MergeActions.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/steps/TutorialViewBase.h"

#include <gtest/gtest.h>

namespace fd::test::merge_road_scenario {
namespace {

using fd::testing::Parameter;

// A step the test writes with the builders.
class MergeLessonStep final : public TutorialViewBase {};

class TutorialMergeLessonGameTest : public MergeRoadScenarioGameTest {
protected:
    // The sample city with statue 111 a later instance of its type, so that its lesson starts with
    // the hold.
    void StartWithALaterInstance() {
        StartGame([](const std::filesystem::path& data) {
            Json map = ReadJson(data / "city" / "town.json");
            for (Json& building : map["map_buildings"]) {
                if (building.value("building_map_id", 0) == kDraggedStatue) {
                    building["instance_index"] = 2;
                }
            }
            WriteJson(data / "city" / "town.json", map);
        });
    }
    // The game's own camera, turned as the game turns it, over the two statues: the tutorial's
    // cut-out stands where the player sees the statue.
    void LookWithTheGameCamera() {
        camera = &fd::testing::SceneMainCamera(game->Engine());
        camera->GetTransform().SetRotation(engine::Quaternion::Euler(
            MapObjectGeometry::kCameraPitchDegrees, MapObjectGeometry::kCameraYawDegrees, 0.0f));
        const Vector3 middle =
            (dragged->GetCenteredWorldPosition() + target->GetCenteredWorldPosition()) * 0.5f;
        game->Get<IGameCamera>()->SwipeTo(Vector2F(middle.x, middle.z), CameraSwipeMode::Jump, std::nullopt,
                                          true);
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        game->RunFrames(5);
    }
    InputActionType CheckerInput() const {
        const auto* checker = game->Engine().FindObjectOfType<InputLayerChecker>();
        return checker != nullptr ? checker->CurrentInputState.CurrentState : InputActionType::None;
    }
};

// A step of one merge lesson played by a finger: the statue is a later instance, so the lesson
// holds first (long tap and drag); the long press on it lifts it and switches to the drag, the
// drop onto its twin merges them with one merge request, and the step completes.
TEST_F(TutorialMergeLessonGameTest, AMergeLessonHeldAndDraggedByAFingerCompletesWithOneMerge) {
    ASSERT_NO_FATAL_FAILURE(StartWithALaterInstance());
    ASSERT_EQ(draggedModel->InstanceIndex(), 2) << "the sample city's statue as edited";
    LookWithTheGameCamera();

    game->Context()->GetInjectionBinder().Bind<MergeLessonStep>().To<MergeLessonStep>();
    std::shared_ptr<MergeLessonStep> step = game->Get<MergeLessonStep>();
    step->BaseInit(false);
    std::shared_ptr<MergeMapObjectsTutorialAction> lesson = step->AddMergeMapObjects(dragged, target, false);
    ASSERT_NE(lesson, nullptr);
    int stepsDone = 0;
    signals::ScopedConnection done = game->Get<TutorialStepCompleteSignal>()->AddListener(
        [&](TutorialViewBase* completed) { stepsDone += completed == step.get() ? 1 : 0; });
    step->ProcessNextTutorialAction();
    game->RunFrames(5);
    ASSERT_EQ(lesson->CurrentStage(), MergeMapObjectsTutorialAction::Stage::Hold) << game->LogText();
    EXPECT_EQ(CheckerInput(), InputActionType::LongTap | InputActionType::Drag);
    EXPECT_FALSE(target->Interactable) << "only the statue to drag is interactable";
    EXPECT_TRUE(dragged->Interactable);

    MergeMapObjectsTutorialAction::Stage whileLifted = MergeMapObjectsTutorialAction::Stage::None;
    InputActionType inputWhileLifted = InputActionType::None;
    LongPressDragAndRelease(OntoTheTwin(), [&] {
        whileLifted = lesson->CurrentStage();
        inputWhileLifted = CheckerInput();
    });
    EXPECT_TRUE(liftedInBuildMode) << game->LogText();
    EXPECT_EQ(whileLifted, MergeMapObjectsTutorialAction::Stage::Drag) << "the long press switched stages";
    EXPECT_EQ(inputWhileLifted, InputActionType::Drag);

    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    game->RunFrames(120);
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().path, "/v1/user/building/" + std::to_string(kTwinStatue));
    EXPECT_EQ(Parameter(sent.front(), "action"), "merge");
    EXPECT_EQ(Parameter(sent.front(), "source_building_id"), std::to_string(kDraggedStatue));
    EXPECT_EQ(sent.front().status, 200);
    EXPECT_EQ(targetModel->Level(), 3);
    EXPECT_TRUE(lesson->IsCompleted) << game->LogText();
    EXPECT_EQ(stepsDone, 1) << "the step's completion";
    EXPECT_EQ(CheckerInput(), InputState::CreateDefault().CurrentState) << "the free game is back";
    EXPECT_TRUE(target->Interactable);
    EXPECT_TRUE(Errors().empty()) << game->LogText();
}

}  // namespace
}  // namespace fd::test::merge_road_scenario
