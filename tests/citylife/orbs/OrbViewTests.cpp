/*
 * Flies a single OrbView through a real engine with fixed frames and checks its timing, its
 * visibility and its catch flight. SetUp builds the orb, Fly gives it a path and starts it, and
 * Run ticks the engine while counting the seconds. Arrivals are noted in reached by their time, so
 * a test can check both that the orb arrived and when.
 */
#include <memory>
#include <vector>

#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace orb_view_tests {

// One orb of no context in an engine of its own, ticked by hand.
class OrbViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = &engine.CreateGameObject("Spawner");
        engine::GameObject& object = engine.CreateGameObject("Orb", parent);
        object.CreateChild("Visualization");
        view = &object.AddComponent<OrbView>();
        engine.Tick(kFrame);
    }
    void Fly(const engine::Vector3& from, const engine::Vector3& to, float speed) {
        auto data = std::make_shared<OrbData>();
        data->Speed = speed;
        // The points, the respawn rule and the listener are all in place before Init starts the
        // flight.
        view->SpawnPoints = {from};
        view->DestinyPoints = {to};
        view->ShouldRespawn = [](OrbView&) { return false; };
        view->SignalOnReachFinalPosition.AddListener([this](OrbView*) { reached.push_back(seconds); })
            .Forget();
        view->Init(std::move(data));
    }
    void Run(float forSeconds) {
        for (float passed = 0.0f; passed < forSeconds; passed += kFrame) {
            engine.Tick(kFrame);
            // The time grows after the tick, so an arrival is stamped with the start of its frame.
            // It can therefore read up to one frame, 0.05 seconds, early, which the tolerance of
            // 0.06 in the timing test allows.
            seconds += kFrame;
        }
    }

    static constexpr float kFrame = 0.05f;
    engine::Engine engine;
    engine::GameObject* parent = nullptr;
    OrbView* view = nullptr;
    float seconds = 0.0f;
    std::vector<float> reached;
};

TEST_F(OrbViewTest, AtSpeedFourAPathOfFortyUnitsTakesTenSeconds) {
    Fly({0, 0, 0}, {40, 0, 0}, 4.0f);
    Run(9.9f);
    // The message is built only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(reached.empty()) << "arrived early, at " << reached.front();
    // After 9.9 seconds at speed 4 the orb should be near 39.6. A frame moves it 0.2 units, so the
    // tolerance covers about one frame more or less.
    EXPECT_NEAR(view->GetGameObject().GetTransform().Position().x, 39.5f, 0.3f);
    Run(0.2f);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_NEAR(reached.front(), 10.0f, 0.06f);
    EXPECT_EQ(view->GetGameObject().GetTransform().Position().x, 40.0f);
}

TEST_F(OrbViewTest, AVisibilityChangeWaitsUntilTheOrbIsInteractable) {
    Fly({0, 0, 0}, {40, 0, 0}, 4.0f);
    view->IsInteractable = false;
    view->Visible(false);
    EXPECT_TRUE(view->Visible()) << "a tapped orb keeps its visibility";
    view->IsInteractable = true;
    // The call made while the orb was not interactable changed nothing, so the test asks again.
    view->Visible(false);
    EXPECT_FALSE(view->Visible());
    EXPECT_FALSE(view->Locked()) << "without colliders an orb never reads locked";
}

// Each step of the catch flight reads the curve (a constant 2 units a step here); the step that
// would pass the target puts the orb on it, and the next one ends the flight.
TEST_F(OrbViewTest, TheCatchFlightEndsOnItsTargetAtTheStepThatWouldPassIt) {
    Fly({0, 0, 0}, {100, 0, 0}, 1.0f);
    // Both keys hold the same value, so the steps are equal whatever time the curve is read at.
    view->animationCurve = engine::AnimationCurve({{0.0f, 0.4f}, {10.0f, 0.4f}});
    int arrivals = 0;
    view->MoveToRewardPosition({5, 0, 0}, [&arrivals] { ++arrivals; }, {});
    EXPECT_TRUE(view->IsMovingToTarget);
    const float startX = view->GetGameObject().GetTransform().LocalPosition().x;
    // The expected steps need a start from 0 to below 1: two steps of 2 units then stay short of
    // the target at 5, and the third would pass it.
    ASSERT_LT(startX, 1.0f);
    std::vector<float> steps;
    // The limit of 10 frames turns a flight that never arrives into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 10 && arrivals == 0; ++frame) {
        engine.Tick(kFrame);
        steps.push_back(view->GetGameObject().GetTransform().LocalPosition().x);
    }
    EXPECT_EQ(arrivals, 1);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0], startX + 2.0f);
    EXPECT_FLOAT_EQ(steps[1], startX + 4.0f);
    EXPECT_FLOAT_EQ(steps[2], 5.0f) << "the step that would pass the target ends on it";
    EXPECT_FLOAT_EQ(steps.back(), 5.0f);
    EXPECT_TRUE(view->IsMovingToTarget) << "it stays caught to the end";
}

}  // namespace orb_view_tests
}  // namespace fd::test
