/*
 * Drives the touch and mouse controllers frame by frame with scripted input, a scripted clock and
 * manual frame time, and records which callbacks fire. A test sets the pointer state and then
 * calls RunChecker, which asks the controller its questions in a fixed order and only afterwards
 * moves time on and closes the input frame. Taps arrive separately through a signal into the
 * fixture's list. Further tests cover the screen-to-map conversion, the permission flags and the
 * raycast helpers that work on a scene built in the test.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/clock/ClockFixture.h"
#include "core/input/InputState.h"
#include "core/input/InputTools.h"
#include "core/input/MouseInputController.h"
#include "core/input/TouchInputController.h"
#include "platform/engine/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerInput.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace input_controller_tests {

using engine::Vector2;
using engine::Vector3;
using input::Touch;
using input::TouchPhase;

// A controller on a scene object, fed by a scripted pointer state, clock and frame time.
template <typename Controller>
class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A side of 1000 px keeps the arithmetic simple: a move of d pixels along one screen axis
        // has a map length of 2d/1000.
        input.SetScreenSize(1000, 1000);
        controller = &engine.CreateGameObject("Input").template AddComponent<Controller>();
        // The controller gets plain pointers to fixture members, and they must be set before the
        // first check uses them.
        controller->jPointerInput = &input;
        controller->jClockEnvironment = &clock;
        controller->jFrameHooks = &hooks;
        // Taps do not pass through the checker's callbacks, so they are collected here. The
        // returned connection is kept in a member, as the listener writes to this fixture.
        tapConnection = controller->OnTapSignal().AddListener(
            [this](const float& milliseconds, engine::GameObject* const& selected) {
                taps.push_back(milliseconds);
                tapSelected = selected;
            });
    }

    // What one frame reported. A false flag means that its callback did not run, so the values
    // that come with it, such as touchOverUi, mean something only when the matching flag is set.
    struct Frame {
        bool touched = false;
        bool downAtStart = false;
        bool released = false;
        bool releaseSwipe = false;
        bool touchOverUi = false;
        bool downOverUi = false;
        // A list and not a single value, so that a second pinch report in one frame would show.
        std::vector<float> pinches;
        bool pinchEnded = false;
        bool swiped = false;
        Vector3 displacement;
    };

    // One frame of the input layer checker's calls, in its order.
    Frame RunChecker() {
        Frame frame;
        // The callbacks capture the local frame by reference and may be called only while these
        // calls run.
        controller->CheckForTouch([&](double, bool, bool overUi) {
            frame.touched = true;
            frame.touchOverUi = overUi;
        });
        controller->CheckForTouchDown([&](const Vector3&, bool overUi) {
            frame.downAtStart = true;
            frame.downOverUi = overUi;
        });
        controller->CheckForTouchRelease([&](bool swipe) {
            frame.released = true;
            frame.releaseSwipe = swipe;
        });
        controller->CalculatePinch([&](float pinch) { frame.pinches.push_back(pinch); });
        controller->CalculatePitchEnd([&] { frame.pinchEnded = true; });
        controller->CalculateSwipe([&](const Vector3&, const Vector3& displacement) {
            frame.swiped = true;
            frame.displacement = displacement;
        });
        // Time moves on after the checks, so events of one frame share one time and each
        // RunChecker call adds 100 ms to a held touch.
        clock.utc += 0.1;
        hooks.Tick(0.1f);
        // Comes last, so that the checks still see this frame's input. Scroll, for example, counts
        // for one frame and is gone in the next.
        input.EndFrame();
        return frame;
    }

    // Members are destroyed in reverse order. The log capture, declared first, outlives the
    // engine, and tapConnection, declared last, goes before the list its listener fills.
    engine::ScopedLogCapture log;  // the view warns that it has no context to register with
    engine::Engine engine;
    engine::ManualFrameHooks hooks;
    ScriptedClockEnvironment clock;
    // The member has the same name as the namespace. Names such as input::Touch still work in the
    // tests, because lookup before "::" ignores variables.
    input::PointerInput input;
    Controller* controller = nullptr;
    std::vector<float> taps;
    engine::GameObject* tapSelected = nullptr;
    signals::ScopedConnection tapConnection;
};

using TouchControllerTest = ControllerFixture<TouchInputController>;
using MouseControllerTest = ControllerFixture<MouseInputController>;

// Replaces the whole touch list with finger 0. Its movement field stays zero, so the controller
// has to work out a swipe from the positions of successive frames.
void OneTouch(input::PointerInput& input, Vector2 position, TouchPhase phase) {
    input.SetTouches({Touch{0, position, {}, phase}});
}

struct SwipeRow {
    const char* name;
    float stepPixels;  // finger movement per frame
    int frames;
    bool swipe;
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class TouchTapOrSwipeTest : public TouchControllerTest, public ::testing::WithParamInterface<SwipeRow> {};

// On a 1000 px square screen a frame's movement of d pixels gives a map displacement of length
// 2d/1000, so the tolerance of 0.05 lies at 25 px per frame.
TEST_P(TouchTapOrSwipeTest, ReleaseIsATapUnlessOneFrameMovedTooFar) {
    engine::GameObject& selected = engine.CreateGameObject("SelectedButton");
    input.SetSelectedUiObject(&selected);
    Vector2 position{100, 500};
    OneTouch(input, position, TouchPhase::Began);
    ASSERT_TRUE(RunChecker().downAtStart);
    for (int i = 0; i < GetParam().frames; ++i) {
        position.x += GetParam().stepPixels;
        OneTouch(input, position, TouchPhase::Moved);
        // A swipe is reported in each moved frame, even for a step of 0 pixels. The tolerance
        // decides only whether the release counts as a tap.
        ASSERT_TRUE(RunChecker().swiped);
    }
    OneTouch(input, position, TouchPhase::Ended);
    const auto frame = RunChecker();
    ASSERT_TRUE(frame.released);
    EXPECT_EQ(frame.releaseSwipe, GetParam().swipe);
    if (GetParam().swipe) {
        EXPECT_TRUE(taps.empty());
    } else {
        ASSERT_EQ(taps.size(), 1u);
        // The touch lasts one Began frame plus the moved frames. With 3 moved frames the release
        // is checked 4 ticks after the start, which gives 400 ms; the margin absorbs rounding in
        // the clock sums.
        EXPECT_NEAR(taps[0], 100.0f * static_cast<float>(GetParam().frames + 1), 0.5f);
        EXPECT_EQ(tapSelected, &selected);
    }
    // Released: back to the idle state.
    EXPECT_EQ(controller->CurrentTouchPosition(), Vector3::Zero());
    // The start time has to return to its marker value, or the next touch could be measured from
    // this one.
    EXPECT_EQ(controller->StartTouchTime(), InputControllerBase::kNoTouchTime);
}

// The limit applies to each frame and not to the sum. Steps of 24 px give 0.048 each, so 30 of
// them stay a tap although the finger travels 720 px. A single step of 26 px gives 0.052 and makes
// it a swipe.
INSTANTIATE_TEST_SUITE_P(Rows, TouchTapOrSwipeTest,
                         ::testing::Values(SwipeRow{"StillFinger", 0.0f, 3, false},
                                           SwipeRow{"SlowCreepOverALongWay", 24.0f, 30, false},
                                           SwipeRow{"OneFrameJustAbove", 26.0f, 1, true},
                                           SwipeRow{"FastSwipe", 120.0f, 4, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TouchControllerTest, MapMovedUnderTheFingerMeansNoTap) {
    OneTouch(input, {10, 10}, TouchPhase::Began);
    RunChecker();
    // The finger goes down and up at the same point, so without this call the release would count
    // as a tap. The release is still reported, but marked as a swipe.
    controller->OnMapMovedUnderTouch();
    OneTouch(input, {10, 10}, TouchPhase::Ended);
    const auto frame = RunChecker();
    EXPECT_TRUE(frame.released);
    EXPECT_TRUE(frame.releaseSwipe);
    EXPECT_TRUE(taps.empty());
}

TEST_F(TouchControllerTest, SwipeDisplacementIsTheReverseOfThisFramesMovement) {
    OneTouch(input, {500, 500}, TouchPhase::Began);
    RunChecker();
    OneTouch(input, {600, 500}, TouchPhase::Moved);
    auto frame = RunChecker();
    ASSERT_TRUE(frame.swiped);
    // A move of 100 px to the right converts to about (0.141, 0, -0.141), as the conversion test's
    // "Right" row shows. The swipe carries the opposite signs.
    EXPECT_NEAR(frame.displacement.x, -0.14142136f, 1e-5f);
    EXPECT_NEAR(frame.displacement.z, 0.14142136f, 1e-5f);
    EXPECT_EQ(controller->CurrentTouchPosition(), Vector3(600, 500, 0));
    // The next frame measures only its own movement: a still finger gives no displacement.
    OneTouch(input, {600, 500}, TouchPhase::Stationary);
    frame = RunChecker();
    ASSERT_TRUE(frame.swiped);
    EXPECT_EQ(frame.displacement, Vector3::Zero());
}

TEST_F(TouchControllerTest, TouchOverUiIsReported) {
    engine::GameObject& panel = engine.CreateGameObject("Panel");
    input.SetUiElements({input::UiElement{{0, 0}, {200, 200}, &panel}});
    OneTouch(input, {50, 50}, TouchPhase::Began);
    auto frame = RunChecker();
    EXPECT_TRUE(frame.touched);
    EXPECT_TRUE(frame.touchOverUi);
    EXPECT_TRUE(frame.downOverUi);
    // The finger began on the panel and has now left it. Whether it is over UI is judged from the
    // current position, not remembered from the start of the touch.
    OneTouch(input, {500, 500}, TouchPhase::Moved);
    frame = RunChecker();
    EXPECT_FALSE(frame.touchOverUi);
}

// The sign also says whether a pinch is expected at all: 0 stands for no report, no started pinch
// and no end.
struct PinchRow {
    const char* name;
    float fingerStep;  // each finger moves this far toward the other this frame
    bool overUi;
    int sign;  // expected sign of the pinch value; 0 when none
};

class TouchPinchTest : public TouchControllerTest, public ::testing::WithParamInterface<PinchRow> {};

TEST_P(TouchPinchTest, TwoFingersPinchAndNothingElse) {
    engine::GameObject& panel = engine.CreateGameObject("Panel");
    if (GetParam().overUi) {
        // The panel covers x from 0 to 250, so it holds the first finger near 200 and not the
        // second near 800. One finger over UI is enough to stop the pinch.
        input.SetUiElements({input::UiElement{{0, 0}, {250, 1000}, &panel}});
    }
    const float step = GetParam().fingerStep;
    hooks.Tick(0.5f);  // the frame time the pinch is scaled with
    input.SetTouches({Touch{0, {200 + step, 500}, {step, 0}, TouchPhase::Moved},
                      Touch{1, {800 - step, 500}, {-step, 0}, TouchPhase::Moved}});
    // Read before RunChecker, which would set the frame time to 0.1 and change the scale.
    float value = controller->PinchValue();
    if (GetParam().sign == 0) {
        EXPECT_EQ(value, 0.0f);
    } else {
        // With a step of 10 both fingers close the gap by 20 px, and at a frame time of 0.5 the
        // value is 10. Fingers moving apart give -10.
        EXPECT_NEAR(value, 2.0f * step * 0.5f, 1e-4f);
        EXPECT_EQ(value > 0.0f ? 1 : -1, GetParam().sign);
    }
    const auto frame = RunChecker();
    // Two fingers must not also count as a single touch, or a pinch would drag the map or end in a
    // tap.
    EXPECT_FALSE(frame.touched);
    EXPECT_FALSE(frame.downAtStart);
    EXPECT_FALSE(frame.released);
    EXPECT_FALSE(frame.swiped);
    EXPECT_EQ(frame.pinches.size(), GetParam().sign == 0 ? 0u : 1u);

    // One finger is left and lifting. That ends a pinch which had begun, while the rows without a
    // pinch must report no end.
    OneTouch(input, {200, 500}, TouchPhase::Ended);
    EXPECT_EQ(RunChecker().pinchEnded, GetParam().sign != 0);
    EXPECT_FALSE(controller->IsPinchStarted());
    value = controller->PinchValue();
    EXPECT_EQ(value, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rows, TouchPinchTest,
                         ::testing::Values(PinchRow{"Together", 10.0f, false, 1},
                                           PinchRow{"Apart", -10.0f, false, -1},
                                           PinchRow{"Still", 0.0f, false, 0},
                                           PinchRow{"OneOverUi", 10.0f, true, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// The checker passes over its six calls only when none could report: no touch, and no pinch left
// to end (both fingers lifting in one frame still ends the pinch).
TEST_F(TouchControllerTest, NothingToReportOnlyWithoutTouchesAndWithoutAPinchToEnd) {
    EXPECT_TRUE(controller->HasNothingToReport());
    OneTouch(input, {500, 500}, TouchPhase::Began);
    EXPECT_FALSE(controller->HasNothingToReport());
    EXPECT_TRUE(RunChecker().downAtStart);
    // The touch vanishes without an Ended phase. A single lost touch leaves nothing to report,
    // unlike the lost pinch further down.
    input.SetTouches({});
    EXPECT_TRUE(controller->HasNothingToReport());

    hooks.Tick(0.5f);
    input.SetTouches({Touch{0, {210, 500}, {10, 0}, TouchPhase::Moved},
                      Touch{1, {790, 500}, {-10, 0}, TouchPhase::Moved}});
    EXPECT_EQ(RunChecker().pinches.size(), 1u);
    input.SetTouches({});
    // No touch is left, but the pinch has begun and its end is still owed. Skipping the checks
    // here would leave it open; the next RunChecker call reports the end and clears it.
    EXPECT_FALSE(controller->HasNothingToReport());
    EXPECT_TRUE(RunChecker().pinchEnded);
    EXPECT_TRUE(controller->HasNothingToReport());
}

TEST_F(MouseControllerTest, LeftButtonTouchesDragsAndTaps) {
    // The third coordinate is passed along to CurrentTouchPosition and plays no part in the
    // distance.
    input.SetMousePosition({100, 100, 3});
    input.SetMouseButton(input::MouseButton::Left, true);
    auto frame = RunChecker();
    EXPECT_TRUE(frame.downAtStart);
    EXPECT_EQ(controller->CurrentTouchPosition(), Vector3(100, 100, 3));
    input.SetMousePosition({109, 100, 3});  // 2*9/1000 = 0.018, below 0.02
    frame = RunChecker();
    EXPECT_TRUE(frame.touched);
    // Staying below the tolerance does not silence the drag; it only keeps the release a tap.
    EXPECT_TRUE(frame.swiped);
    input.SetMouseButton(input::MouseButton::Left, false);
    frame = RunChecker();
    EXPECT_TRUE(frame.released);
    EXPECT_FALSE(frame.releaseSwipe);
    EXPECT_EQ(taps.size(), 1u);

    // A new press at x = 109 starts a new measurement. The move to 120 is 11 px in one frame,
    // which is over the mouse limit, so no second tap is added.
    input.SetMouseButton(input::MouseButton::Left, true);
    RunChecker();
    input.SetMousePosition({120, 100, 3});  // 0.022, above
    RunChecker();
    input.SetMouseButton(input::MouseButton::Left, false);
    EXPECT_TRUE(RunChecker().releaseSwipe);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(MouseControllerTest, ScrollWheelPinchEndsWhenTheWheelStopsAndShiftIsUp) {
    input.SetScroll(0.1f);
    hooks.Tick(0.1f);
    auto frame = RunChecker();
    // The reported value is the scroll amount itself. Scaled by the frame time of 0.1, as the
    // finger pinch is, it would be 0.01.
    ASSERT_EQ(frame.pinches, (std::vector<float>{0.1f}));
    EXPECT_FALSE(frame.pinchEnded);

    input.SetKey(input::KeyCode::LeftShift, true);
    frame = RunChecker();  // the wheel stopped, but Shift holds the pinch
    EXPECT_TRUE(frame.pinches.empty());
    EXPECT_FALSE(frame.pinchEnded);
    input.SetKey(input::KeyCode::LeftShift, false);
    EXPECT_TRUE(RunChecker().pinchEnded);
    EXPECT_FALSE(controller->IsPinchStarted());
}

struct DisplacementRow {
    const char* name;
    Vector3 delta;
    float width;
    float height;
    Vector3 expected;
};

class ConvertDisplacementTest : public ::testing::TestWithParam<DisplacementRow> {};

// Screen x and y are mapped onto the ground axes x and z, so the result's y is exactly 0.
TEST_P(ConvertDisplacementTest, TurnsScreenMovesBy45Degrees) {
    const Vector3 result =
        InputTools::ConvertDisplacement(GetParam().delta, GetParam().width, GetParam().height);
    EXPECT_NEAR(result.x, GetParam().expected.x, 1e-5f);
    EXPECT_EQ(result.y, 0.0f);
    EXPECT_NEAR(result.z, GetParam().expected.z, 1e-5f);
}

// Each axis is divided by its own screen size, doubled and then turned. For "Right" this is 2 *
// 100 / 1000 = 0.2, split into 0.141 on x and -0.141 on z. In "PortraitScreen" 80 of 800 and 160
// of 1600 both give 0.2, so the result equals "Diagonal". The 7 in "LeftDown" shows that the third
// input coordinate is ignored.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConvertDisplacementTest,
    ::testing::Values(DisplacementRow{"Right", {100, 0, 0}, 1000, 1000, {0.14142136f, 0, -0.14142136f}},
                      DisplacementRow{"Up", {0, 100, 0}, 1000, 1000, {0.14142136f, 0, 0.14142136f}},
                      DisplacementRow{"Diagonal", {100, 100, 0}, 1000, 1000, {0.28284272f, 0, 0}},
                      DisplacementRow{"PortraitScreen", {80, 160, 0}, 800, 1600, {0.28284272f, 0, 0}},
                      DisplacementRow{"LeftDown", {-50, -50, 7}, 500, 500, {-0.28284272f, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

struct StateRow {
    const char* name;
    InputActionType allowed;
    InputActionType request;
    bool available;
};

class InputStateTest : public ::testing::TestWithParam<StateRow> {};

// A request may combine flags and passes only if all of them are allowed. Tap with Drag is refused
// when Tap alone is allowed, so an overlap is not enough.
TEST_P(InputStateTest, RequestNeedsEveryFlag) {
    InputState state;
    state.CurrentState = GetParam().allowed;
    EXPECT_EQ(state.IsAvailableType(GetParam().request), GetParam().available);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InputStateTest,
    ::testing::Values(StateRow{"TapAllowed", InputActionType::Tap, InputActionType::Tap, true},
                      StateRow{"TapAndDragWithTapOnly", InputActionType::Tap,
                               InputActionType::Tap | InputActionType::Drag, false},
                      StateRow{"DefaultAllowsAll", InputState::CreateDefault().CurrentState,
                               InputActionType::Tap | InputActionType::LongTap | InputActionType::Drag, true},
                      StateRow{"NothingAllowed", InputActionType::None, InputActionType::LongTap, false}),
    [](const auto& row) { return std::string(row.param.name); });

// The three named flags together make up the value 7. A new state starts with none of them, so
// CreateDefault is needed to get a state that allows input.
TEST(InputStateTextTest, NamesTheAllowedFlags) {
    EXPECT_EQ(static_cast<int>(InputState::CreateDefault().CurrentState), 7);
    EXPECT_EQ(InputState::CreateDefault().ToString(), "InputState: Active types:Tap, LongTap, Drag");
    InputState none;
    EXPECT_EQ(none.ToString(), "InputState: Active types:None");
}

TEST(InputToolsTest, CastsFromTheMainCameraIntoTheToolsObjectsOwnBuffer) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    InputTools tools;
    std::span<const input::RaycastHit> hits;
    // No camera exists yet, and the cast must answer with 0 hits and not fail.
    EXPECT_EQ(tools.RaycastScene({0, 0, 0}, hits, input::LayerMask::kEverything), 0);

    engine::GameObject& cameraObject = engine.CreateGameObject("Camera");
    cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
    // Screen point (50, 50) is the middle of the 100 px view. The ray from z = -10 runs through
    // the row of boxes placed along z.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<input::Camera>();
    camera.pixelWidth = 100;
    camera.pixelHeight = 100;
    for (int i = 0; i < 120; ++i) {
        engine::GameObject& object = engine.CreateGameObject("Box");
        object.GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        object.AddComponent<input::BoxCollider>();
    }
    // All 120 boxes lie on the ray, but the buffer takes 100 hits, so the count stops there.
    EXPECT_EQ(tools.RaycastScene({50, 50, 99}, hits, input::LayerMask::kEverything), 100);
    ASSERT_EQ(hits.size(), 100u);
    // The nearest box is centred at z = 0 and its front face is at -0.5, which is 9.5 from the
    // camera at -10.
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);

    // Another owner's cast (a miss, away from the boxes) leaves these hits as they were.
    InputTools other;
    // A span owns nothing: hits looks into the buffer of tools. If the buffer were shared between
    // objects, this second cast would change what hits shows.
    std::span<const input::RaycastHit> otherHits;
    EXPECT_EQ(other.RaycastScene({99, 0, 0}, otherHits, input::LayerMask::kEverything), 0);
    EXPECT_NE(otherHits.data(), hits.data());
    ASSERT_NE(hits[0].collider, nullptr) << "another tools object's cast overwrote these hits";
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);
    EXPECT_TRUE(InputTools::RaycastScene({50, 50, 0}, input::LayerMask::kEverything).collider != nullptr);
    // An empty layer mask matches no object, and a miss is returned as a hit whose collider is
    // null.
    EXPECT_EQ(InputTools::RaycastScene({50, 50, 0}, 0).collider, nullptr);
    EXPECT_FALSE(InputTools::SphereRaycastScene({99, 99, 0}, input::LayerMask::kEverything) &&
                 InputTools::RaycastScene({99, 99, 0}, input::LayerMask::kEverything).collider != nullptr);
    // Aims 20 px to the side of the middle, where the sphere's width still has to touch a box.
    EXPECT_TRUE(InputTools::SphereRaycastScene({70, 50, 0}, input::LayerMask::kEverything));
}

}  // namespace input_controller_tests
}  // namespace fd::test
