// Descriptions of the camera's state machine read as the game reads its own, run on an animator of
// the test's own over the running game: what the reader refuses, and the soak test state that the
// shipped description leaves out.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "camera/CameraSignals.h"
#include "camera/states/CameraMovementTestState.h"
#include "camera/states/CameraStateMachine.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/View.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace camera_state_machine_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

class CameraStateMachineGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Camera;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        game->RunFrames(120);
        connection = game->Get<SignalOnAutoSwipeCamera>()->AddListener(
            [this](Vector3F, CameraSwipeMode mode, CameraDuration, bool) { flights.push_back(mode); });
    }
    // An animator of the test's own on an object of the running scene, under the game context's
    // root as the camera's is, with the description.
    engine::Animator& Run(const Json& description) {
        engine::GameObject& object = game->Engine().CreateGameObject("TestCameraStates");
        for (ioc::ContextView* root : game->Engine().FindObjectsOfType<ioc::ContextView>()) {
            if (root->GetContext() != nullptr) {
                object.SetParent(&root->GetGameObject());
                break;
            }
        }
        engine::Animator& animator = object.AddComponent<engine::Animator>();
        animator.SetController(ReadCameraStateMachine(description));
        game->Tick(kFrame);
        return animator;
    }

    std::unique_ptr<WholeGame> game;
    std::vector<CameraSwipeMode> flights;
    signals::ScopedConnection connection;
};

// What the reader leaves out, each with a warning: a behaviour of no known type, a transition to
// a state that is not there, a condition of no known mode; the rest of the description stands.
TEST_F(CameraStateMachineGameTest, TheReaderLeavesOutWhatItCannotRun) {
    const Json description = Json::parse(R"({
        "defaultState": "A",
        "parameters": {"bools": {"go": true}, "ints": {"level": 2}},
        "states": [{"name": "A", "behaviours": [{"type": "NoSuchState"}, {"type": "CameraSystemState"}]},
                   {"name": "B"}, {"behaviours": []}],
        "transitions": [{"from": "A", "to": "C", "conditions": []},
                        {"from": "A", "to": "B", "conditions": [{"mode": "Sometimes", "parameter": "go"}]},
                        {"from": "A", "to": "B", "conditions": [{"mode": "Equals", "parameter": "level",
                                                                  "threshold": 2}]}]
    })");
    const auto controller = ReadCameraStateMachine(description);
    ASSERT_EQ(controller->states.size(), 2U) << "the state without a name";
    EXPECT_EQ(controller->states[0].behaviours.size(), 1U) << "the unknown behaviour";
    ASSERT_EQ(controller->transitions.size(), 1U);
    EXPECT_EQ(controller->transitions[0].conditions[0].mode, engine::AnimatorConditionMode::Equals);
    EXPECT_EQ(controller->ints.at("level"), 2);
    for (const char* warning : {"names no known behaviour: NoSuchState", "from A to C names a state",
                                "from A to B has a condition it cannot test", "A state without a name"}) {
        EXPECT_TRUE(game->Logged(warning)) << warning;
    }
    engine::Animator& animator = Run(description);
    game->Tick(kFrame);
    EXPECT_TRUE(animator.IsCurrentState("B"));
}

// The soak test state flies the camera to a random cell of its sectors' maps on entering; without
// actions it does nothing; leaving it cancels the next scheduled action.
TEST_F(CameraStateMachineGameTest, TheMovementTestFliesTheCameraAndStopsWhenLeft) {
    const Json idle = Json::parse(R"({"defaultState": "Test",
        "states": [{"name": "Test", "behaviours": [{"type": "CameraMovementTestState",
                    "fields": {"sectors": [1], "repeat": true}}]}]})");
    Run(idle);
    game->RunFrames(30);
    EXPECT_TRUE(flights.empty()) << "no action to pick";

    const Json moving = Json::parse(R"({"defaultState": "Test",
        "parameters": {"bools": {"stop": false}},
        "states": [{"name": "Test", "behaviours": [{"type": "CameraMovementTestState",
                    "fields": {"sectors": [1], "repeat": true, "interval": 0.5, "allowedActionTypes": [0]}}]},
                   {"name": "Done"}],
        "transitions": [{"from": "Test", "to": "Done", "conditions": [{"mode": "If", "parameter": "stop"}]}]})");
    engine::Animator& animator = Run(moving);
    ASSERT_EQ(flights.size(), 1U) << "one move on entering";
    EXPECT_EQ(flights[0], CameraSwipeMode::Fly);
    const std::vector<CameraMovementTestState*> tests = animator.GetBehaviours<CameraMovementTestState>();
    ASSERT_EQ(tests.size(), 1U);
    EXPECT_TRUE(tests[0]->registeredWithContext());
    game->RunFrames(200);
    EXPECT_GE(flights.size(), 2U) << "the next after the move and the interval";
    animator.SetBool("stop", true);
    game->Tick(kFrame);
    ASSERT_TRUE(animator.IsCurrentState("Done"));
    const std::size_t before = flights.size();
    game->RunFrames(300);
    EXPECT_EQ(flights.size(), before) << "leaving cancelled the schedule";
}

}  // namespace camera_state_machine_game_tests
}  // namespace fd::test
