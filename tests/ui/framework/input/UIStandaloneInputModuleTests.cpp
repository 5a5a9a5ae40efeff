#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/input/UIStandaloneInputModule.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace ui_standalone_input_module_tests {

using engine::Vector2;
using input::Touch;
using input::TouchPhase;

// Records the navigation events it is sent, with the unscaled time.
class NavigationTarget final : public engine::Component,
                               public ui::IMoveHandler,
                               public ui::ISubmitHandler,
                               public ui::ICancelHandler {
public:
    void OnMove(ui::AxisEventData& data) override {
        moves.push_back(engine::Engine::Current()->Time().unscaledTime);
        directions.push_back(data.moveDir);
    }
    void OnSubmit(ui::BaseEventData&) override { events.emplace_back("submit"); }
    void OnCancel(ui::BaseEventData&) override { events.emplace_back("cancel"); }

    std::vector<double> moves;
    std::vector<ui::MoveDirection> directions;
    std::vector<std::string> events;
};

// A canvas of 1000 x 1000 with buttons, the event system and the module over a pointer state,
// all driven by the engine's frames.
class UIStandaloneInputModuleTest : public ::testing::Test {
protected:
    UIStandaloneInputModuleTest() {
        engine::GameObject& canvasObject = engine.CreateGameObject("Canvas");
        canvasObject.AddComponent<ui::Canvas>().SetPixelSize({1000, 1000});
        canvasObject.AddComponent<ui::GraphicRaycaster>();
        canvasObject.AddComponent<ui::RectTransform>();
        canvas = &canvasObject;
    }

    ui::Button& AddButton(const char* name, Vector2 centre, int& clicks) {
        engine::GameObject& object = canvas->CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition(centre - Vector2{500, 500});
        object.AddComponent<ui::Image>();
        auto& button = object.AddComponent<ui::Button>();
        button.OnClick().AddListener([&clicks] { ++clicks; }).Forget();
        return button;
    }

    void Frame(std::vector<Touch> touches, float dt = 0.02f) {
        pointer.SetTouches(std::move(touches));
        engine.Tick(dt);
    }

    engine::Engine engine;
    input::PointerInput pointer{&engine};
    ui::EventSystem events{&engine, &pointer};
    UIStandaloneInputModule module{events, pointer, &engine};
    engine::GameObject* canvas = nullptr;
};

// Two fingers on two buttons: only finger 0 presses; lifting finger 1 does nothing; lifting
// finger 0 clicks its button. Only finger 0 lies over the UI for the game's touch handling.
TEST_F(UIStandaloneInputModuleTest, OnlyFingerZeroReachesTheUi) {
    int left = 0;
    int right = 0;
    ui::Button& leftButton = AddButton("Left", {200, 500}, left);
    ui::Button& rightButton = AddButton("Right", {800, 500}, right);
    Frame({Touch{1, {200, 500}, {}, TouchPhase::Began}, Touch{0, {800, 500}, {}, TouchPhase::Began}});
    EXPECT_TRUE(rightButton.IsPressed());
    EXPECT_FALSE(leftButton.IsPressed());
    EXPECT_TRUE(pointer.IsPointerOverUi(0));
    EXPECT_FALSE(pointer.IsPointerOverUi(1)) << "a second finger is never over the UI";

    Frame({Touch{1, {200, 500}, {}, TouchPhase::Ended}, Touch{0, {800, 500}, {}, TouchPhase::Stationary}});
    EXPECT_EQ(left + right, 0);
    EXPECT_TRUE(rightButton.IsPressed());
    Frame({Touch{0, {800, 500}, {}, TouchPhase::Ended}});
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
}

// While any finger is down the mouse is not read; once none is, it clicks.
TEST_F(UIStandaloneInputModuleTest, TheMouseIsNotReadWhileAFingerIsDown) {
    int clicks = 0;
    AddButton("Button", {500, 500}, clicks);
    pointer.SetMousePosition({500, 500, 0});
    pointer.SetMouseButton(input::MouseButton::Left, true);
    Frame({Touch{1, {100, 100}, {}, TouchPhase::Began}});
    pointer.SetMouseButton(input::MouseButton::Left, false);
    Frame({Touch{1, {100, 100}, {}, TouchPhase::Stationary}});
    EXPECT_EQ(clicks, 0) << "finger 1 is not the UI's, and still keeps the mouse out";
    EXPECT_EQ(events.Pointer(ui::EventSystem::kMousePointerId), nullptr);

    Frame({});
    pointer.SetMouseButton(input::MouseButton::Left, true);
    Frame({});
    pointer.SetMouseButton(input::MouseButton::Left, false);
    Frame({});
    EXPECT_EQ(clicks, 1);
}

// Taps on one button within 0.3 s count up; a tap after a longer pause starts again at 1.
TEST_F(UIStandaloneInputModuleTest, QuickTapsOnOneButtonCountAsAMultipleClick) {
    int clicks = 0;
    AddButton("Button", {500, 500}, clicks);
    std::vector<int> counts;
    const auto tap = [&](float pauseBefore) {
        Frame({}, pauseBefore);
        Frame({Touch{0, {500, 500}, {}, TouchPhase::Began}}, 0.05f);
        counts.push_back(events.Pointer(0)->clickCount);
        Frame({Touch{0, {500, 500}, {}, TouchPhase::Ended}}, 0.05f);
    };
    tap(0.05f);
    tap(0.05f);  // 0.15 s after the first press
    tap(0.35f);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(clicks, 3);
}

// Held navigation, one frame every 0.03 s: one move at once, the next after the repeat delay of
// 0.5 s, then one every 0.1 s; a reversal sends as soon as 0.1 s have passed; a push inside the
// dead zone sends nothing and resets the count.
TEST_F(UIStandaloneInputModuleTest, HeldNavigationRepeatsAfterTheDelayAtTheActionRate) {
    engine::GameObject& selected = canvas->CreateChild("Selected");
    NavigationTarget& target = selected.AddComponent<NavigationTarget>();
    events.SetSelected(&selected);
    pointer.SetAxisRaw(input::PointerInput::kHorizontalAxis, 1.0f);
    pointer.SetButton(input::PointerInput::kHorizontalAxis, true);
    for (int frame = 0; frame < 27; ++frame) {  // to 0.81 s
        Frame({}, 0.03f);
    }
    ASSERT_EQ(target.moves.size(), 4u);
    const double expected[] = {0.03, 0.54, 0.66, 0.78};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(target.moves[i], expected[i], 1e-4) << "move " << i;
    }
    EXPECT_EQ(target.directions[0], ui::MoveDirection::Right);
    EXPECT_EQ(module.ConsecutiveMoveCount(), 4);

    pointer.SetAxisRaw(input::PointerInput::kHorizontalAxis, -1.0f);  // held without a new press
    Frame({}, 0.03f);
    Frame({}, 0.03f);
    EXPECT_EQ(target.moves.size(), 4u) << "0.87 s: not yet 0.1 s after the last";
    Frame({}, 0.03f);
    ASSERT_EQ(target.moves.size(), 5u);
    EXPECT_NEAR(target.moves[4], 0.90, 1e-4);
    EXPECT_EQ(target.directions[4], ui::MoveDirection::Left);
    EXPECT_EQ(module.ConsecutiveMoveCount(), 1) << "a new direction starts the count again";

    pointer.SetAxisRaw(input::PointerInput::kHorizontalAxis, -0.5f);
    for (int frame = 0; frame < 20; ++frame) {  // past the repeat delay
        Frame({}, 0.03f);
    }
    EXPECT_EQ(target.moves.size(), 5u) << "inside the dead zone";
    EXPECT_EQ(module.ConsecutiveMoveCount(), 0);
}

// Without a repeat rate a held direction moves once and never repeats, said once; submit and
// cancel pressed in one frame go to the selected object, submit first.
TEST_F(UIStandaloneInputModuleTest, NoRepeatRateMovesOnceAndSubmitComesBeforeCancel) {
    engine::ScopedLogCapture log;
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::Ui);
    engine::GameObject& selected = canvas->CreateChild("Selected");
    NavigationTarget& target = selected.AddComponent<NavigationTarget>();
    events.SetSelected(&selected);
    module.setInputActionsPerSecond(0.0f);
    pointer.SetAxisRaw(input::PointerInput::kVerticalAxis, -1.0f);
    pointer.SetButton(input::PointerInput::kVerticalAxis, true);
    for (int frame = 0; frame < 60; ++frame) {
        Frame({}, 0.05f);
    }
    ASSERT_EQ(target.moves.size(), 1u);
    EXPECT_EQ(target.directions[0], ui::MoveDirection::Down);
    int warnings = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        warnings += entry.message.find("inputActionsPerSecond") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    Logging::ActiveChannels(saved);

    pointer.SetAxisRaw(input::PointerInput::kVerticalAxis, 0.0f);
    pointer.SetButton(input::PointerInput::kVerticalAxis, false);
    pointer.SetButton(input::PointerInput::kSubmitButton, true);
    pointer.SetButton(input::PointerInput::kCancelButton, true);
    Frame({}, 0.05f);
    Frame({}, 0.05f);
    EXPECT_EQ(target.events, (std::vector<std::string>{"submit", "cancel"})) << "on the press only";
}

}  // namespace ui_standalone_input_module_tests
}  // namespace fd::test
