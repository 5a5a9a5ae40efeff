#include <cmath>
#include <memory>

#include "platform/engine/FrameTime.h"
#include "platform/engine/Vector3.h"
#include "views/map/StaticPositions.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace static_positions_tests {

using engine::Vector3;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(StaticPositionTest, FixedPointAndOffsetOverAMovingPoint) {
    StaticPosition fixed({1.0f, 2.0f, 3.0f});
    PositionWithOffset offset(fixed, {0.5f, 0.0f, -1.0f});
    EXPECT_EQ(offset.GetPosition(), (Vector3{1.5f, 2.0f, 2.0f}));
    fixed.SetPosition({-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(fixed.GetPosition(), (Vector3{-1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(offset.GetPosition(), (Vector3{-0.5f, 0.0f, -1.0f}));

    // Over a sliding point it follows each update.
    InterpolatedStaticPosition sliding(0.5f, {});
    PositionWithOffset above(sliding, Vector3::Up());
    sliding.SetPosition({4.0f, 0.0f, 0.0f});
    sliding.Update(1.0f);
    EXPECT_EQ(above.GetPosition(), (Vector3{2.0f, 1.0f, 0.0f}));
}

TEST(StaticPositionTest, InterpolatedPointCoversItsShareOfTheWayLeft) {
    InterpolatedStaticPosition point(10.0f, {1.0f, 1.0f, 1.0f});
    point.SetPosition({5.0f, -3.0f, 9.0f});
    EXPECT_EQ(point.GetPosition(), (Vector3{1.0f, 1.0f, 1.0f})) << "SetPosition moves the target only";
    point.Update(0.0f);
    EXPECT_EQ(point.GetPosition(), (Vector3{1.0f, 1.0f, 1.0f})) << "no time, no move";
    point.Update(0.2f);  // 10 x 0.2 clamps to the whole way
    EXPECT_EQ(point.GetPosition(), (Vector3{5.0f, -3.0f, 9.0f}));

    InterpolatedStaticPosition slow(2.0f, {});
    slow.SetPosition({8.0f, 0.0f, -8.0f});
    slow.Update(0.25f);  // half the way, then half of what is left
    ExpectNear(slow.GetPosition(), {4.0f, 0.0f, -4.0f});
    slow.Update(0.25f);
    ExpectNear(slow.GetPosition(), {6.0f, 0.0f, -6.0f});
    slow.Update(-1.0f);  // a negative step clamps to no move
    ExpectNear(slow.GetPosition(), {6.0f, 0.0f, -6.0f});
}

template <typename Sliding>
void ExpectOneTargetObject(Sliding& point) {
    point.SetPosition({1.0f, 2.0f, 3.0f});
    const std::shared_ptr<StaticPosition> first = point.TargetAsStaticPosition();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
    point.SetPosition({7.0f, 0.0f, 0.0f});
    EXPECT_EQ(first->GetPosition(), (Vector3{1.0f, 2.0f, 3.0f})) << "changes only when asked again";
    const std::shared_ptr<StaticPosition> second = point.TargetAsStaticPosition();
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetPosition(), (Vector3{7.0f, 0.0f, 0.0f}));
}

TEST(StaticPositionTest, TargetAsStaticPositionIsOneObjectRefreshedOnEachCall) {
    InterpolatedStaticPosition interpolated(1.0f, {});
    ExpectOneTargetObject(interpolated);
    engine::ManualFrameHooks frames;
    SmoothDampStaticPosition damped(1.0f, {}, frames);
    ExpectOneTargetObject(damped);
}

class SmoothDampTest : public ::testing::Test {
protected:
    // Frames of `step` seconds, each followed by the owner's Update with `dt`.
    void Run(SmoothDampStaticPosition& point, int frames, float step, float dt) {
        for (int i = 0; i < frames; ++i) {
            hooks.Tick(step);
            point.Update(dt);
        }
    }

    engine::ManualFrameHooks hooks;
};

// A critically damped spring with smoothing time T closes the gap d to d (1 + 2t/T) e^(-2t/T) from
// rest; at t = T that is 3 / e^2 of the gap, and it never overshoots.
TEST_F(SmoothDampTest, FollowsTheCriticallyDampedCurveWithSmoothnessTimesDt) {
    constexpr float kStep = 1.0f / 600.0f;
    SmoothDampStaticPosition point(300.0f, {}, hooks);  // 300 x 1/600 s: smoothing time 0.5 s
    point.SetPosition({10.0f, 0.0f, -10.0f});
    EXPECT_EQ(point.GetPosition(), Vector3{}) << "SetPosition moves the target only";
    Run(point, 300, kStep, kStep);
    const float remaining = 10.0f * 3.0f / std::exp(2.0f);
    EXPECT_NEAR(point.GetPosition().x, 10.0f - remaining, 0.02f);
    EXPECT_NEAR(point.GetPosition().z, -(10.0f - remaining), 0.02f);
    float last = point.GetPosition().x;
    for (int i = 0; i < 3000; ++i) {
        Run(point, 1, kStep, kStep);
        ASSERT_LE(point.GetPosition().x, 10.0f) << "overshot at step " << i;
        ASSERT_GE(point.GetPosition().x, last) << "went back at step " << i;
        last = point.GetPosition().x;
    }
    ExpectNear(point.GetPosition(), {10.0f, 0.0f, -10.0f}, 1e-3f);

    // The smoothing time is the factor times the passed dt: twice the dt, twice as slow.
    SmoothDampStaticPosition quick(300.0f, {}, hooks);
    SmoothDampStaticPosition slow(300.0f, {}, hooks);
    quick.SetPosition({10.0f, 0.0f, 0.0f});
    slow.SetPosition({10.0f, 0.0f, 0.0f});
    for (int i = 0; i < 300; ++i) {
        hooks.Tick(kStep);
        quick.Update(kStep);
        slow.Update(2.0f * kStep);
    }
    EXPECT_LT(slow.GetPosition().x, quick.GetPosition().x - 1.0f);
}

// With dt 0 the smoothing time is 0: nothing moves, nothing becomes NaN, and the velocity it had is
// kept for the next step with time.
TEST_F(SmoothDampTest, AStepOfNoTimeMovesNothing) {
    SmoothDampStaticPosition point(10.0f, {}, hooks);
    point.SetPosition({5.0f, 5.0f, 5.0f});
    point.Update(0.0f);
    EXPECT_EQ(point.GetPosition(), Vector3{}) << "before any frame the engine's frame time is 0";
    Run(point, 3, 0.1f, 0.1f);
    const Vector3 moving = point.GetPosition();
    const Vector3 velocity = point.Velocity();
    ASSERT_TRUE(IsFinite(moving));
    ASSERT_GT(moving.x, 0.0f);
    for (const float dt : {0.0f, -0.1f}) {
        Run(point, 1, 0.1f, dt);
        EXPECT_EQ(point.GetPosition(), moving) << "dt " << dt;
        EXPECT_EQ(point.Velocity(), velocity) << "dt " << dt;
    }
    Run(point, 1, 0.0f, 0.1f);  // a frame of no time (the game paused)
    EXPECT_EQ(point.GetPosition(), moving);
    Run(point, 1, 0.1f, 0.1f);
    EXPECT_TRUE(IsFinite(point.GetPosition()));
    EXPECT_GT(point.GetPosition().x, moving.x);

    // No smoothing while time passes: on the target at once.
    SmoothDampStaticPosition snapping(0.0f, {}, hooks);
    snapping.SetPosition({1.0f, 2.0f, 3.0f});
    snapping.Update(0.1f);
    EXPECT_EQ(snapping.GetPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(snapping.Velocity(), Vector3{});
}

}  // namespace static_positions_tests
}  // namespace fd::test
