#include <cmath>
#include <string>

#include "camera/CameraFixture.h"
#include "camera/states/CameraBuildingStates.h"
#include "platform/engine/Bounds.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace camera_bounds_tests {

using CameraBoundsTest = CameraFixture;

// A 40 x 40 town from (0, 0) to (40, 40), seen on a portrait screen (1080 x 1920).
constexpr float kMinZoom = 4.0f;
constexpr float kMaxZoom = 10.0f;
const engine::Bounds kTown = engine::Bounds::FromMinMax({0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 40.0f});

// The box held to the ground holds the view's centre on it: at every zoom the centre reaches the
// ground's edge and stops there, also for a ground smaller than the view. A ground of no size
// leaves the scene's box alone.
TEST_F(CameraBoundsTest, TheBoxFittedAroundTheGroundHoldsTheViewsCentreOverIt) {
    struct Row {
        const char* name;
        engine::Bounds ground;
        float zoom;
        engine::Vector3 point;
        engine::Vector3 expected;
    };
    const engine::Bounds small = engine::Bounds::FromMinMax({10.0f, 0.0f, 10.0f}, {14.0f, 0.0f, 14.0f});
    const Row rows[] = {
        {"inside stays", kTown, 8.0f, {25.0f, 0.0f, 15.0f}, {25.0f, 0.0f, 15.0f}},
        {"closest zoom: the far corner", kTown, kMinZoom, {1000.0f, 0.0f, 1000.0f}, {40.0f, 0.0f, 40.0f}},
        {"closest zoom: the near corner", kTown, kMinZoom, {-500.0f, 0.0f, -500.0f}, {0.0f, 0.0f, 0.0f}},
        {"default zoom: the edge", kTown, 8.0f, {-500.0f, 0.0f, 500.0f}, {0.0f, 0.0f, 40.0f}},
        {"default zoom: one side beyond", kTown, 8.0f, {-3.0f, 0.0f, 12.0f}, {0.0f, 0.0f, 12.0f}},
        {"farthest zoom: the edge", kTown, kMaxZoom, {500.0f, 0.0f, -500.0f}, {40.0f, 0.0f, 0.0f}},
        {"a ground smaller than the view", small, kMaxZoom, {500.0f, 0.0f, -500.0f}, {14.0f, 0.0f, 10.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::GameObject& object = engine.CreateGameObject(std::string("Camera bounds ") + row.name);
        auto& bounds = object.AddComponent<CameraBounds>();
        bounds.FitToGround(row.ground);
        const engine::Vector3 clamped = bounds.ClampByBorders(row.point, row.zoom);
        EXPECT_NEAR(clamped.x, row.expected.x, 1e-3);
        EXPECT_NEAR(clamped.z, row.expected.z, 1e-3);
    }

    engine::GameObject& object = engine.CreateGameObject("Camera bounds of the scene");
    auto& bounds = object.AddComponent<CameraBounds>();
    const engine::Bounds scene{{0.0f, 0.0f, 0.0f}, {1000.0f, 1.0f, 1000.0f}};
    bounds.Bounds = scene;
    bounds.FitToGround(engine::Bounds{{20.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 40.0f}});
    EXPECT_NEAR(bounds.ClampByBorders({300.0f, 0.0f, 0.0f}, kMinZoom).x, 300.0f, 1e-3)
        << "a ground without width: the scene's box";
    EXPECT_EQ(object.GetTransform().Position(), engine::Vector3{});
}

// At every zoom of the range and from far off in every direction, the view's centre ends on the
// town, so whatever pushes the camera (a drag, a border scroll, a jump) leaves the town in view.
TEST_F(CameraBoundsTest, FromAnyDirectionAndAtAnyZoomTheCentreEndsOnTheGround) {
    engine::GameObject& object = engine.CreateGameObject("Camera bounds");
    auto& bounds = object.AddComponent<CameraBounds>();
    bounds.FitToGround(kTown);
    // The town and the float error of a projection onto its edge.
    const engine::Bounds town{kTown.center, kTown.size + engine::Vector3{1e-3f, 0.0f, 1e-3f}};
    for (float zoom = 2.0f; zoom <= 15.0f; zoom += 0.5f) {
        for (int step = 0; step < 16; ++step) {
            const float angle = static_cast<float>(step) * 0.3926991f;
            const engine::Vector3 far{20.0f + 5000.0f * std::cos(angle), 0.0f,
                                      20.0f + 5000.0f * std::sin(angle)};
            const engine::Vector3 clamped = bounds.ClampByBorders(far, zoom);
            EXPECT_TRUE(town.Contains({clamped.x, 0.0f, clamped.z}))
                << "zoom " << zoom << ", direction " << step << ": (" << clamped.x << ", " << clamped.z
                << ")";
        }
    }
}

// A drag of the service is held by the fitted box as by any other.
TEST_F(CameraBoundsTest, ADragStopsAtTheFittedBoxsEdge) {
    engine::GameObject& object = engine.CreateGameObject("Camera bounds");
    auto& bounds = object.AddComponent<CameraBounds>();
    bounds.FitToGround(kTown);
    Init(kMinZoom, &bounds);
    const float g = GroundOffset();
    Camera().Swipe({1000.0f, 0.0f, 0.0f});
    EXPECT_NEAR(State().Position().x + g, 40.0f, 1e-3);
}

// The border scroll's swipe step: a slow one goes as asked; one that would move the camera faster
// than the edge speed (5 units a second at the default zoom of 8, the swipe factor at zoom 8 being
// 5 + 15 * 4 / 6 = 15) is cut to it, along the same direction; zoomed out the cap grows with the
// zoom; without an edge speed or a frame time nothing is cut.
TEST_F(CameraBoundsTest, TheBorderScrollIsCappedAtTheEdgeSpeed) {
    settings->DefaultZoom(8.0f);
    Init(8.0f);
    ASSERT_FLOAT_EQ(State().DefaultZoom(), 8.0f);
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr float kFactorAt8 = 15.0f;
    struct Row {
        const char* name;
        float zoom;
        float edgeSpeed;
        float deltaTime;
        engine::Vector3 step;
        float expectedWorldSpeed;  // world units a second the swipe moves the camera
    };
    const Row rows[] = {
        {"slow: as asked", 8.0f, 5.0f, kFrame, {0.002f, 0.0f, 0.0f}, 0.002f * kFactorAt8 * 60.0f},
        {"fast: capped", 8.0f, 5.0f, kFrame, {3.0f, 0.0f, 4.0f}, 5.0f},
        {"fast, twice the frame time: the same speed", 8.0f, 5.0f, 2.0f * kFrame, {3.0f, 0.0f, 4.0f}, 5.0f},
        // Zoom 10: factor 20, cap 5 * 10 / 8.
        {"zoomed out: the cap grows with the zoom", 10.0f, 5.0f, kFrame, {3.0f, 0.0f, 4.0f}, 6.25f},
        {"no edge speed: as asked", 8.0f, 0.0f, kFrame, {3.0f, 0.0f, 4.0f}, 5.0f * kFactorAt8 * 60.0f},
        {"no frame time: as asked", 8.0f, 5.0f, 0.0f, {3.0f, 0.0f, 4.0f}, -1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        State().CurrentZoomProperty()->SetValue(row.zoom);
        settings->ObjectDragSettings()->OuterEllipseSpeed = row.edgeSpeed;
        const engine::Vector3 capped = CapBorderScroll(row.step, *settings, State(), row.deltaTime);
        EXPECT_NEAR(engine::Vector3::Dot(capped, row.step) / (capped.Magnitude() * row.step.Magnitude()),
                    1.0f, 1e-5)
            << "the direction is kept";
        if (row.expectedWorldSpeed < 0.0f) {
            EXPECT_EQ(capped, row.step);
            continue;
        }
        const float factor = row.zoom == 10.0f ? 20.0f : kFactorAt8;
        EXPECT_NEAR(capped.Magnitude() * factor / row.deltaTime, row.expectedWorldSpeed,
                    row.expectedWorldSpeed * 1e-4f);
    }
}

}  // namespace camera_bounds_tests
}  // namespace fd::test
