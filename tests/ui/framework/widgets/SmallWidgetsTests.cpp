#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/framework/UISlider.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/TextButton.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace small_widgets_tests {

class SmallWidgetsTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

// The count is rounded half to even before MinCount is added: 0.5 of 1..10 is 4.5, so 4, so 5.
TEST_F(SmallWidgetsTest, ASliderReadOutShowsItsCountAndPercent) {
    engine::GameObject& object = engine.CreateGameObject("ReadOut");
    auto& slider = object.AddComponent<ui::Slider>();
    auto& units = object.CreateChild("Units").AddComponent<ui::TextLabel>();
    auto& percents = object.CreateChild("Percents").AddComponent<ui::TextLabel>();
    auto& readOut = object.AddComponent<SliderChangeValue>();
    readOut.Slider = engine::ObjectRef<ui::Slider>(&slider);
    readOut.UnitsTextField = engine::ObjectRef<ui::Label>(&units);
    readOut.PercentsTextField = engine::ObjectRef<ui::Label>(&percents);
    readOut.MinCount = 1;
    readOut.MaxCount = 10;
    struct Row {
        float value;
        const char* units;
        const char* percents;
    };
    for (const Row& row :
         {Row{0.5f, "5", "50%"}, Row{0.0f, "1", "0%"}, Row{1.0f, "10", "100%"}, Row{0.61f, "6", "61%"}}) {
        slider.SetNormalizedValue(row.value);
        engine.Tick(1.0f / 60.0f);
        EXPECT_EQ(units.Text(), row.units) << row.value;
        EXPECT_EQ(percents.Text(), row.percents) << row.value;
    }
}

// "current/max" with the bar at current / max; a maximum of 0 shows the count alone and an empty
// bar (no division by zero).
TEST_F(SmallWidgetsTest, AUiSliderShowsItsCountAndBar) {
    engine::GameObject& object = engine.CreateGameObject("Slider");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({200.0f, 20.0f});
    auto& bar = object.AddComponent<HorizontalProgressBar>();
    bar.IsPlayAnimation = false;
    auto& counter = object.CreateChild("Counter").AddComponent<ui::RichTextLabel>();
    auto& slider = object.AddComponent<UISlider>();
    slider._slider = engine::ObjectRef<HorizontalProgressBar>(&bar);
    slider._counter = engine::ObjectRef<ui::RichTextLabel>(&counter);
    struct Row {
        int current;
        int max;
        const char* text;
        float fill;
    };
    for (const Row& row : {Row{3, 10, "3/10", 0.3f}, Row{12, 10, "12/10", 1.0f}, Row{3, 0, "3", 0.0f},
                           Row{0, 5, "0/5", 0.0f}, Row{2, -4, "2", 0.0f}}) {
        slider.UpdateSlider(row.current, row.max);
        EXPECT_EQ(counter.Text(), row.text);
        EXPECT_FLOAT_EQ(bar.FillAmount(), row.fill) << row.text;
    }
}

// The caption shows the text it is given; a click is heard only while the button is switched on.
TEST_F(SmallWidgetsTest, ATextButtonShowsItsTextAndRaisesClickedWhileOn) {
    engine::GameObject& object = engine.CreateGameObject("Button");
    auto& button = object.AddComponent<ui::Button>();
    auto& caption = object.CreateChild("Text").AddComponent<ui::RichTextLabel>();
    auto& textButton = object.AddComponent<TextButton>();
    textButton._buttonText = engine::ObjectRef<ui::RichTextLabel>(&caption);
    textButton.SetText("Keep playing");
    EXPECT_EQ(caption.Text(), "Keep playing");
    EXPECT_EQ(textButton.Text(), "Keep playing");
    int clicks = 0;
    signals::ScopedConnection heard = textButton.Clicked.AddListener([&] { ++clicks; });
    object.SetActive(false);
    object.SetActive(true);
    button.OnClick().Dispatch();
    EXPECT_EQ(clicks, 1) << "switched on again, it listens once";
    textButton.SetEnabled(false);
    button.OnClick().Dispatch();
    EXPECT_EQ(clicks, 1);

    TextButton& bare = engine.CreateGameObject("Bare").AddComponent<TextButton>();
    bare.SetText("nothing");
    EXPECT_TRUE(bare.Text().empty()) << "without a label nothing is shown, nothing thrown";
}

// The icon turns by its speed each frame, whatever the frame's length.
TEST_F(SmallWidgetsTest, ALoadingIconTurnsByFrames) {
    engine::GameObject& object = engine.CreateGameObject("Icon");
    auto& icon = object.AddComponent<LoadingIconView>();
    icon.RotationSpeed = 10.0f;
    engine.Tick(0.5f);
    engine.Tick(0.001f);
    engine.Tick(0.001f);
    const engine::Vector3 turned = object.GetTransform().LocalRotation() * engine::Vector3{1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(std::atan2(turned.y, turned.x) * 57.29578f, 30.0f, 0.01f);
    icon.Hide();
    EXPECT_FALSE(object.ActiveSelf());
    icon.Show();
    EXPECT_TRUE(object.ActiveSelf());
}

}  // namespace small_widgets_tests
}  // namespace fd::test
