/*
 * Drives the camera service through its interface and checks two results: the shared state it
 * writes and the signals it sends, which the fixture records in autoZooms, autoSwipes, zooms,
 * swipes and inertiaSteps. Init hands the service the scene's camera; before it, pinches and drags
 * do nothing. Pinches and drags act at once, while their inertia goes on with the engine's ticks.
 * The recorded lists keep growing, so tests clear them or remember their size before the step they
 * examine.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "camera/CameraFixture.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/ShaderGlobals.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace game_camera_tests {

using GameCameraTest = CameraFixture;

// Both interfaces have to resolve to the same objects the fixture holds. A second state instance
// would leave its readers with values the service does not write.
TEST_F(GameCameraTest, TheGroupBindsOneServiceAndOneStateThatTheServiceWrites) {
    EXPECT_EQ(&Camera(), &Get<IGameCamera>());
    EXPECT_EQ(&State(), &Get<IGameCameraModel>());
    ASSERT_NE(dynamic_cast<MGameCamera*>(&Camera()), nullptr);
    // The zoom range holds before the scene's camera initialises the service.
    EXPECT_FLOAT_EQ(State().MinZoom(), 4.0f);
    EXPECT_FLOAT_EQ(State().MaxZoom(), 10.0f);

    Init(8.0f);
    EXPECT_TRUE(dynamic_cast<MGameCamera&>(Camera()).IsInitialized());
    EXPECT_FLOAT_EQ(State().CurrentZoom(), 8.0f);
    EXPECT_FLOAT_EQ(State().AngleDegrees(), kPitch);
    EXPECT_FLOAT_EQ(State().Position().y, kHeight);
    // The percentage is the place within the range: 4 above the minimum of 4, in a range 6 wide,
    // gives about 0.667.
    EXPECT_FLOAT_EQ(State().CurrentZoomPercent(), (8.0f - 4.0f) / 6.0f);
}

// An automatic move without a duration takes the longer of the zoom change and the distance
// times their ratios (0.05 s per unit), each kept within 0.5..2 s.
TEST_F(GameCameraTest, AnAutomaticMoveWithoutADurationTakesItsTimeFromTheZoomChangeAndTheDistance) {
    struct Row {
        const char* name;
        float startZoom;
        float targetZoom;
        float distance;
        float seconds;
    };
    // Traced at 0.05 s per unit: a zoom change of 10 gives 0.5 s; a distance of 100 gives 5 s, cut
    // to 2; a distance of 2 gives 0.1 s, raised to 0.5; a distance of 30 gives 1.5 s. In the last
    // row the zoom's 0.2 s is raised to 0.5, and the distance's 1.0 s wins.
    const Row rows[] = {
        {"a zoom change of 10 in place", 10.0f, 0.0f, 0.0f, 0.5f},
        {"a distance of 100 (5 s clamped)", 8.0f, 8.0f, 100.0f, 2.0f},
        {"a distance of 2", 8.0f, 8.0f, 2.0f, 0.5f},
        {"a distance of 30 within the range", 8.0f, 8.0f, 30.0f, 1.5f},
        {"the longer of a zoom change of 4 and a distance of 20", 4.0f, 8.0f, 20.0f, 1.0f},
    };
    Init(8.0f);
    // The camera looks at a ground point that lies this far from its own position in x and z. A
    // target of (distance + g, g) therefore moves the camera by exactly the distance along x and
    // by nothing along z.
    const float g = GroundOffset();
    for (const Row& row : rows) {
        // The start is written straight into the state, because the previous row's move has left
        // the state at its own target.
        State().CurrentZoomProperty()->SetValue(row.startZoom);
        State().PositionProperty()->SetValue({0.0f, kHeight, 0.0f});
        autoZooms.clear();
        autoSwipes.clear();
        Camera().ZoomTo(Vector2F(row.distance + g, g), CameraSwipeMode::Fly, row.targetZoom, std::nullopt,
                        true, true);
        ASSERT_EQ(autoZooms.size(), 1U) << row.name;
        ASSERT_EQ(autoSwipes.size(), 1U) << row.name;
        EXPECT_EQ(autoZooms[0].duration.Mode(), CameraDurationMode::Time) << row.name;
        EXPECT_NEAR(autoZooms[0].duration.Value(), row.seconds, 1e-5) << row.name;
        // Zoom and move share one duration, so they end together.
        EXPECT_EQ(autoSwipes[0].duration, autoZooms[0].duration) << row.name;
        // The requested zoom is passed on as given: the first row asks for 0, below the range's
        // minimum of 4, and the signal carries 0.
        EXPECT_FLOAT_EQ(autoZooms[0].zoom, row.targetZoom) << row.name;
        EXPECT_FALSE(autoZooms[0].hard) << row.name;
        EXPECT_TRUE(autoSwipes[0].hard) << row.name;
        EXPECT_NEAR(State().Position().x, row.distance, 1e-3)
            << row.name << ": the state is at the target at once";
    }
}

TEST_F(GameCameraTest, AMoveToAMapObjectDoesNotZoomAndAGivenDurationIsKept) {
    Init(8.0f);
    Camera().ZoomTo(std::shared_ptr<IMapObject>(), CameraSwipeMode::Jump, 3.0f, CameraDuration::Speed(4.0f),
                    false);
    // The target zoom of 3 differs from the current 8, and still no zoom is sent.
    EXPECT_TRUE(autoZooms.empty());
    ASSERT_EQ(autoSwipes.size(), 1U);
    // Compares the kind of duration as well as its number: a speed of 4 must not be turned into a
    // time.
    EXPECT_EQ(autoSwipes[0].duration, CameraDuration::Speed(4.0f));
    EXPECT_EQ(autoSwipes[0].mode, CameraSwipeMode::Jump);
    // No object: the camera shows the map's origin.
    EXPECT_FLOAT_EQ(autoSwipes[0].position.X, -GroundOffset());
}

// Without a zoom the focus keeps a zoom inside the settings' range and brings one outside back to
// its nearer limit.
TEST_F(GameCameraTest, AFocusWithoutAZoomKeepsAZoomInsideTheRangeAndBringsBackOneOutside) {
    struct Row {
        const char* name;
        float current;
        std::optional<float> target;
    };
    const Row rows[] = {
        {"6 in 4..10 stays", 6.0f, std::nullopt},
        {"12 goes to 10", 12.0f, 10.0f},
        {"2 goes to 4", 2.0f, 4.0f},
    };
    Init(8.0f);
    for (const Row& row : rows) {
        // The property takes values outside 4..10 unclamped, which is what lets the rows start at
        // 12 and at 2.
        State().CurrentZoomProperty()->SetValue(row.current);
        autoZooms.clear();
        autoSwipes.clear();
        // The returned duration is the one the move signal carries, so a caller can wait for the
        // end of the move.
        const CameraDuration used = Camera().FocusOnMapObject(Vector2F(5.0f, 5.0f), std::nullopt, false);
        if (row.target.has_value()) {
            ASSERT_EQ(autoZooms.size(), 1U) << row.name;
            EXPECT_FLOAT_EQ(autoZooms[0].zoom, *row.target) << row.name;
            EXPECT_TRUE(autoZooms[0].hard) << row.name;
        } else {
            EXPECT_TRUE(autoZooms.empty()) << row.name;
        }
        ASSERT_EQ(autoSwipes.size(), 1U) << row.name;
        EXPECT_EQ(autoSwipes[0].mode, CameraSwipeMode::Fly) << row.name;
        EXPECT_EQ(autoSwipes[0].duration, used) << row.name;
        // The limits of an automatic duration apply to a focus as well.
        EXPECT_GE(used.Value(), 0.5f) << row.name;
        EXPECT_LE(used.Value(), 2.0f) << row.name;
    }
}

TEST_F(GameCameraTest, AFocusedMapObjectWithoutAViewIsShownAsOneCellByOne) {
    Init(8.0f);
    Camera().FocusOnMapObject(std::shared_ptr<IMapObject>(), std::nullopt, true);
    ASSERT_EQ(autoZooms.size(), 1U);
    // With the shipped minimum of 4 this is a zoom of 6, which differs from the current 8 and so
    // is sent.
    EXPECT_FLOAT_EQ(autoZooms[0].zoom, settings->MinZoom() + 2.0f);

    autoZooms.clear();
    Camera().FocusOnMapObject(std::shared_ptr<IMapObject>(), 20.0f, false);
    EXPECT_TRUE(autoZooms.empty()) << "a given zoom without activeZoom only times the move";
}

TEST_F(GameCameraTest, APinchStepZoomsWithinTheRangeAndReclampsThePosition) {
    struct Row {
        const char* name;
        bool elastic;
        float strength;
        float expected;
    };
    // A pinch unit changes the zoom by 1.2, starting from 8. Strength 5 asks for 14, which is cut
    // to 10, or kept when the zoom is elastic; strength -5 asks for 2 and gets 4; strength 10 asks
    // for 20 and stops at the elastic limit of 15.
    const Row rows[] = {
        {"one unit of pinch", false, 1.0f, 8.0f + 1.2f},    {"past the largest zoom", false, 5.0f, 10.0f},
        {"past the smallest zoom", false, -5.0f, 4.0f},     {"elastic, into the overflow", true, 5.0f, 14.0f},
        {"elastic, past the overflow", true, 10.0f, 15.0f},
    };
    for (const Row& row : rows) {
        settings->IsZoomElastic(row.elastic);
        // Repeating Init brings the zoom back to 8 for the next row.
        Init(8.0f);
        zooms.clear();
        swipes.clear();
        Camera().Zoom(row.strength);
        EXPECT_FLOAT_EQ(State().CurrentZoom(), row.expected) << row.name;
        // Comparing the whole list also proves that a single signal was sent, with the clamped
        // zoom rather than the requested one.
        EXPECT_EQ(zooms, std::vector<float>{row.expected}) << row.name;
        EXPECT_EQ(swipes.size(), 1U) << row.name << ": the zero swipe after the step";
    }
    // The shader value follows the unclamped zoom within the limits.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CameraSize"), 1.0f);
}

TEST_F(GameCameraTest, NoPinchOrDragMovesTheCameraBeforeInitOrWhileLockedOrWithZoomOff) {
    // No camera has been handed over yet: the four calls must return without a signal.
    Camera().Zoom(1.0f);
    Camera().Swipe({1.0f, 0.0f, 0.0f});
    Camera().ZoomFinish();
    Camera().SwipeEnd();
    EXPECT_TRUE(zooms.empty());
    EXPECT_TRUE(swipes.empty());

    Init(8.0f);
    // The lock sits in the shared state, so code that holds the state can block the gestures
    // without calling the service.
    State().IsNeedToLockSwipeProperty()->SetValue(true);
    Camera().Zoom(1.0f);
    Camera().Swipe({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(zooms.empty());
    EXPECT_TRUE(swipes.empty());
    EXPECT_FLOAT_EQ(State().Position().x, 0.0f);

    // The lock is lifted first, so that the switched-off zoom is the one thing left to stop the
    // pinch.
    State().IsNeedToLockSwipeProperty()->SetValue(false);
    Camera().SetZoomStatus(false);
    Camera().Zoom(1.0f);
    EXPECT_FLOAT_EQ(State().CurrentZoom(), 8.0f);
}

TEST_F(GameCameraTest, AZoomInertiaDampsThePinchStepUntilItFallsBelowTheThreshold) {
    Init(4.0f);
    Camera().Zoom(0.25f);
    // Drops the signal of the pinch itself; what follows counts inertia signals alone.
    zooms.clear();
    Camera().ZoomFinish();
    // The first step runs at once; the others every InertialLag seconds.
    ASSERT_EQ(zooms.size(), 1U);
    // The pinch moved the zoom by 0.3, from 4 to 4.3, and the inertia carries this last step on.
    float step = 0.25f * 1.2f;
    float expected = 4.0f + step;
    int steps = 0;
    // Repeats the service's rule in the same float arithmetic: damp by 0.9 and go on while the
    // step is at least 0.02. From 0.3 this gives 25 steps, to about 6.81, well below the maximum
    // of 10, so no clamp disturbs the sum.
    while (step * 0.9f >= 0.02f) {
        step *= 0.9f;
        expected += step;
        ++steps;
    }
    // One signal more than the steps: the step that falls below the threshold ends the inertia and
    // is signalled too.
    ASSERT_TRUE(TickUntil([this, steps] { return zooms.size() > static_cast<std::size_t>(steps); }));
    EXPECT_NEAR(State().CurrentZoom(), expected, 1e-4);
    const std::size_t dispatched = zooms.size();
    for (int frame = 0; frame < 20; ++frame) {
        engine.Tick(0.016f);
    }
    EXPECT_EQ(zooms.size(), dispatched) << "the inertia has ended";
    EXPECT_NEAR(State().CurrentZoom(), expected, 1e-4);

    // A finished pinch whose last step was nothing stops at once, with one signal.
    zooms.clear();
    // The inertia has used up the last step, so nothing is left to carry on.
    Camera().ZoomFinish();
    EXPECT_EQ(zooms.size(), 1U);
}

TEST_F(GameCameraTest, ADragMovesByTheZoomsSwipeFactorAndItsInertiaStopsAtTheNextDrag) {
    Init(10.0f);  // the largest zoom: the largest swipe factor
    Camera().Swipe({0.01f, 0.0f, 0.0f});
    // At the largest zoom the swipe factor is 20, so a drag of 0.01 moves the camera by 0.2.
    EXPECT_FLOAT_EQ(State().Position().x, 0.01f * 20.0f);
    ASSERT_EQ(swipes.size(), 1U);

    Camera().SwipeEnd();
    ASSERT_EQ(inertiaSteps.size(), 1U) << "the first inertia step runs at once";
    // The inertia step is the last drag step damped by 0.9: 0.18, which makes 0.38 in total.
    EXPECT_FLOAT_EQ(State().Position().x, 0.2f + 0.2f * 0.9f);
    engine.Tick(0.016f);
    // One frame brings one more swipe step.
    EXPECT_EQ(inertiaSteps.size(), 2U);

    // Even a drag of zero length counts as a new drag and ends the running inertia.
    Camera().Swipe({0.0f, 0.0f, 0.0f});
    // Counted after the drag, so a signal sent while stopping is not mistaken for a later step.
    const std::size_t steps = inertiaSteps.size();
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick(0.016f);
    }
    EXPECT_EQ(inertiaSteps.size(), steps) << "a new drag step stopped the inertia";
    Camera().SwipeEnd();
    EXPECT_EQ(inertiaSteps.size(), steps) << "a zero drag step leaves nothing to carry on";
}

TEST_F(GameCameraTest, ASwipeInertiaRunsUntilItsStepFallsBelowTheThreshold) {
    Init(10.0f);
    Camera().Swipe({0.05f, 0.0f, 0.0f});  // a step of 1 unit
    Camera().SwipeEnd();
    // About log(0.02) / log(0.9) steps: 0.9^37 is the last step of 0.02 or more; the step after it
    // ends the inertia with one more signal.
    for (int frame = 0; frame < 100; ++frame) {
        engine.Tick(0.016f);
    }
    // The steps from 0.9 to 0.9^37 (about 0.0203) make 37 signals; 0.9^38 is about 0.0182, below
    // 0.02, and adds the closing one. A hundred frames leave ample room for them.
    EXPECT_EQ(inertiaSteps.size(), 38U);
    // 1 + 0.9 + ... + 0.9^37 units.
    EXPECT_NEAR(State().Position().x, (1.0f - std::pow(0.9f, 38.0f)) / 0.1f, 1e-3);
}

TEST_F(GameCameraTest, AReloadStopsBothInertias) {
    Init(4.0f);
    // The zoom first: its zero swipe would stop a swipe inertia.
    Camera().Zoom(1.0f);
    // Starts the zoom inertia, with a last step of 1.2 to carry on.
    Camera().ZoomFinish();
    Camera().Swipe({0.05f, 0.0f, 0.0f});
    Camera().SwipeEnd();
    engine.Tick(0.016f);
    ASSERT_EQ(inertiaSteps.size(), 2U) << "the swipe inertia runs";
    Get<SignalReloadApplication>().Dispatch();
    // Both counts are taken after the dispatch, so signals sent during the stop itself do not
    // matter.
    const std::size_t swipeSteps = inertiaSteps.size();
    const std::size_t zoomSteps = zooms.size();
    for (int frame = 0; frame < 20; ++frame) {
        engine.Tick(0.016f);
    }
    EXPECT_EQ(inertiaSteps.size(), swipeSteps);
    EXPECT_EQ(zooms.size(), zoomSteps);

    // A second Init listens once: one reload still stops the new inertias, and nothing runs twice.
    Init(4.0f);
    Camera().Zoom(1.0f);
    Camera().ZoomFinish();
    Get<SignalReloadApplication>().Dispatch();
    // If the second Init had kept a stale inertia running, the next frame would add a signal here.
    const std::size_t afterSecond = zooms.size();
    engine.Tick(0.016f);
    EXPECT_EQ(zooms.size(), afterSecond);
}

// The border box, shrunk by the ground a zoom of 4 shows on a portrait screen (1080 x 1920):
// x within +-(100 - 0.5625 * 4 - 0.25) = +-97.5, z within +-(100 - 2 * 4 - 0.25) = +-91.75.
TEST_F(GameCameraTest, TheBorderClampProjectsAPointOutsideOntoEachEdgeItLiesBeyond) {
    // Each axis is limited on its own, which is why a point beyond two edges lands on the corner
    // and a point beyond one edge keeps its other coordinate.
    struct Row {
        const char* name;
        engine::Vector3 point;
        engine::Vector3 expected;
    };
    const Row rows[] = {
        {"inside", {10.0f, 0.0f, -20.0f}, {10.0f, 0.0f, -20.0f}},
        {"beyond +x", {150.0f, 0.0f, 3.0f}, {97.5f, 0.0f, 3.0f}},
        {"beyond -z", {-5.0f, 0.0f, -300.0f}, {-5.0f, 0.0f, -91.75f}},
        {"beyond two edges: the corner", {-500.0f, 0.0f, 500.0f}, {-97.5f, 0.0f, 91.75f}},
    };
    engine::GameObject& object = engine.CreateGameObject("Camera bounds");
    object.AddComponent<input::Camera>();
    auto& bounds = object.AddComponent<CameraBounds>();
    // Centre and size: the box reaches 100 units to either side of the origin in x and z.
    bounds.Bounds = {{0.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 200.0f}};
    for (const Row& row : rows) {
        const engine::Vector3 clamped = bounds.ClampByBorders(row.point, 4.0f);
        EXPECT_NEAR(clamped.x, row.expected.x, 1e-3) << row.name;
        EXPECT_NEAR(clamped.z, row.expected.z, 1e-3) << row.name;
    }
}

TEST_F(GameCameraTest, ADragStaysWithinTheBordersOfTheScenesBox) {
    engine::GameObject& object = engine.CreateGameObject("Camera bounds");
    object.AddComponent<input::Camera>();
    auto& bounds = object.AddComponent<CameraBounds>();
    bounds.Bounds = {{0.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 200.0f}};
    // With the bounds passed in, the drag below is clamped; Init without them leaves the position
    // free, as in the inertia tests.
    Init(4.0f, &bounds);
    const float g = GroundOffset();
    Camera().Swipe({100.0f, 0.0f, 0.0f});
    // The ground point at the view's centre is held at the shrunk box's edge.
    EXPECT_NEAR(State().Position().x + g, 97.5f, 1e-3);
    // The clamp works on the ground plane, so the camera's height is untouched.
    EXPECT_FLOAT_EQ(State().Position().y, kHeight);
    ASSERT_EQ(swipes.size(), 1U);
    // Listeners get the clamped position, the same one the state holds.
    EXPECT_NEAR(swipes[0].X + g, 97.5f, 1e-3);
}

TEST_F(GameCameraTest, TheEffectsAndTheConversionsGoThroughTheStateAndTheEngineCamera) {
    Init(5.0f);
    Camera().SetGrayscaleActive(true);
    Camera().SetHighlightActive(true);
    EXPECT_TRUE(State().GrayscaleActive());
    EXPECT_TRUE(State().HighlightActive());

    // The camera looks along +z from (0, 50, 0): the point 10 units ahead is at the screen's centre.
    const engine::Vector3 ahead{0.0f, kHeight, 10.0f};
    const engine::Vector3 viewport = Camera().WorldToViewportPoint(ahead);
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-5);
    EXPECT_NEAR(viewport.z, 10.0f, 1e-4);
    // The viewport point's z carries the depth of 10, without which the way back could not find
    // the same point.
    const engine::Vector3 back = Camera().ViewportToWorldPoint(viewport);
    EXPECT_NEAR(back.z, 10.0f, 1e-4);
    // The screen is 1920 pixels high: 480 / 1920 = 0.25.
    EXPECT_NEAR(Camera().ScreenToViewportPoint({540.0f, 480.0f, 0.0f}).y, 0.25f, 1e-6);
    EXPECT_TRUE(Camera().IsVisible(ahead));
    EXPECT_FALSE(Camera().IsVisible({0.0f, kHeight, -10.0f})) << "behind the camera";
    EXPECT_FALSE(Camera().IsVisible({100.0f, kHeight, 10.0f})) << "beside the view";
    // At a zoom of 5 half the view's width is 5 * 0.5625 = 2.8125. A box one unit wide at the
    // centre fits. The box at 2.8 reaches from 2.3 to 3.3, so its centre is in view but its right
    // edge is not.
    EXPECT_TRUE(Camera().RenderTheWholeObject(engine::Bounds{{0.0f, kHeight, 10.0f}, {1.0f, 1.0f, 1.0f}}));
    EXPECT_FALSE(Camera().RenderTheWholeObject(engine::Bounds{{2.8f, kHeight, 10.0f}, {1.0f, 1.0f, 1.0f}}));
    // A mask of -1 has all its bits set, so no layer is left out; the ray still finds nothing, as
    // the test put no collider in the scene.
    EXPECT_EQ(Camera().RaycastViewportPoint({0.5f, 0.5f, 0.0f}, -1).collider, nullptr);
}

}  // namespace game_camera_tests
}  // namespace fd::test
