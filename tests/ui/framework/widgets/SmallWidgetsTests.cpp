/*
 * Drives small UI widgets in a test engine and checks what they leave on the labels, images,
 * transforms and scroll views they are wired to. The tests build their objects by hand, point the
 * widget's public references at them, change an input and read the result, often after engine.Tick
 * because several widgets work in the frame update. Where being switched on starts the work, the
 * object stays off until its references are set. The row tables reuse one widget, so state carries
 * from row to row; for the fill label and the switch the row order is part of the test.
 */
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "support/ZoomModelFake.h"
#include "ui/framework/UISlider.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/TextButton.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace small_widgets_tests {

// googletest builds a new fixture for each test, so objects, names and pending frame work never
// pass from one test to another.
class SmallWidgetsTest : public ::testing::Test {
protected:
    // As a fixture member it outlives the locals of a test body, so the references to components
    // taken there stay usable up to the body's end unless the test destroys the object itself.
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
    // With 1..10 the span is 9: 0.61 gives 5.49, rounded to 5, plus 1 is 6, while the percent
    // comes from the raw value and reads 61%. The two ends show that the range includes both 1 and
    // 10.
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
    // Without the animation the bar takes its final fill within UpdateSlider, so the rows can be
    // checked with no tick in between.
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
    // Text and bar are limited differently: 12 of 10 is written as it is, but the fill stops at 1.
    // A negative maximum is handled like 0, so 2 of -4 shows a bare "2" and an empty bar.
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
    // Switching off and on again makes the widget drop and renew its listener on the button. If it
    // added one without removing the other, the single dispatch below would count two clicks.
    object.SetActive(false);
    object.SetActive(true);
    button.OnClick().Dispatch();
    EXPECT_EQ(clicks, 1) << "switched on again, it listens once";
    // This switches off the component alone; the object and its ui::Button stay on and the button
    // still dispatches, so the count stays at 1 because TextButton no longer passes the click on.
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
    // Three frames of very different length at speed 10 must give 3 x 10 = 30 degrees. Scaled by
    // time, the 0.502 seconds would give about 5.
    engine.Tick(0.5f);
    engine.Tick(0.001f);
    engine.Tick(0.001f);
    // Turning the unit x axis by the rotation and taking atan2 of the result reads back the angle
    // around z; 57.29578 converts radians to degrees.
    const engine::Vector3 turned = object.GetTransform().LocalRotation() * engine::Vector3{1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(std::atan2(turned.y, turned.x) * 57.29578f, 30.0f, 0.01f);
    // Hide and Show act on the object's own active flag, not on the component's enabled flag.
    icon.Hide();
    EXPECT_FALSE(object.ActiveSelf());
    icon.Show();
    EXPECT_TRUE(object.ActiveSelf());
}

// The label rides on the fill's end, shown only from the minimal width on; it follows changes of
// the fill in the frame's update, also while the widget's own object is switched off.
TEST_F(SmallWidgetsTest, AFillLabelRidesOnTheFillsEnd) {
    engine::GameObject& object = engine.CreateGameObject("Bar");
    object.SetActive(false);
    auto& fillRect = object.AddComponent<ui::RectTransform>();
    fillRect.SetSizeDelta({300.0f, 20.0f});
    auto& fill = object.AddComponent<ui::Image>();
    // The caption is a root object, not a child of the bar, so neither switching the bar off nor
    // destroying it takes the caption along.
    engine::GameObject& caption = engine.CreateGameObject("Caption");
    auto& captionRect = caption.AddComponent<ui::RectTransform>();
    captionRect.SetSizeDelta({40.0f, 20.0f});
    // The 7 is a marker: the rider may move the label along x but has to leave y as it finds it.
    captionRect.SetAnchoredPosition({0.0f, 7.0f});
    auto& text = caption.AddComponent<ui::RichTextLabel>();
    auto& rider = object.AddComponent<FillImageText>();
    rider._targetFillImage = engine::ObjectRef<ui::Image>(&fill);
    rider._targetText = engine::ObjectRef<ui::RichTextLabel>(&text);
    rider._minimalTextWidth = 30.0f;
    rider._fillImageText = true;
    // Being on once lets the rider start with its references set; the rows then run with the bar's
    // object off.
    object.SetActive(true);
    object.SetActive(false);
    struct Row {
        float fill;
        bool shown;
        float x;
    };
    // The fill is 300 wide, so 0.5 ends at 150. 0.05 gives 15, below the minimum of 30: the label
    // is hidden and keeps x = 150 from the row before. 0.1 gives exactly 30, which already counts
    // as wide enough, and 0 hides it again with x left at 30.
    for (const Row& row : {Row{0.5f, true, 150.0f}, Row{0.05f, false, 150.0f}, Row{0.1f, true, 30.0f},
                           Row{0.0f, false, 30.0f}}) {
        fill.SetFillAmount(row.fill);
        engine.Tick(0.016f);
        EXPECT_EQ(caption.ActiveSelf(), row.shown) << row.fill;
        EXPECT_FLOAT_EQ(captionRect.AnchoredPosition().x, row.x) << row.fill;
        EXPECT_FLOAT_EQ(captionRect.AnchoredPosition().y, 7.0f);
        if (row.shown) {
            EXPECT_FLOAT_EQ(captionRect.Width(), row.x) << "as wide as the fill";
        }
    }
    rider._minimalTextWidth = 0.0f;
    // The last row left the fill at 0, so setting 0 again changes nothing. The step to 0.0001 and
    // back gives the rider real changes to follow, ending at width 0, which meets a minimum of 0.
    fill.SetFillAmount(0.0f);
    fill.SetFillAmount(0.0001f);
    engine.Tick(0.016f);
    fill.SetFillAmount(0.0f);
    engine.Tick(0.016f);
    EXPECT_TRUE(caption.ActiveSelf()) << "a minimal width of 0 keeps it shown at x = 0";
    EXPECT_FLOAT_EQ(captionRect.AnchoredPosition().x, 0.0f);
    // The tick after Destroy lets the removal take effect. The caption is then switched off by
    // hand and must still be off a frame later.
    engine::Destroy(&object);
    engine.Tick(0.016f);
    caption.SetActive(false);
    engine.Tick(0.016f);
    EXPECT_FALSE(caption.ActiveSelf()) << "destroyed, it observes nothing";
}

// The switch shows its side with the background's sprite and tells of a change once; stopping
// between the ends pushes it to the nearer one.
TEST_F(SmallWidgetsTest, ASettingsSwitchFollowsTheSideItRestsOn) {
    engine::GameObject& object = engine.CreateGameObject("Switch");
    auto& background = object.AddComponent<ui::Image>();
    auto& scroll = object.AddComponent<ui::ScrollRect>();
    auto& view = object.AddComponent<SettingsCheckmarkView>();
    view.CheckedImage = ui::Sprite{"On", 10.0f, 10.0f, {}};
    view.UncheckedImage = ui::Sprite{"Off", 10.0f, 10.0f, {}};
    view.Background = engine::ObjectRef<ui::Image>(&background);
    view.CheckmarkScroll = engine::ObjectRef<ui::ScrollRect>(&scroll);
    std::vector<bool> heard;
    signals::ScopedConnection listening = view.OnCheckmarkStateChangedSignal.AddListener(
        [&](SettingsCheckmarkView*, bool on) { heard.push_back(on); });

    // Puts the switch in a known off state first, so that the move to 0.3 below counts as a
    // change.
    view.SetCheckmark(false);
    EXPECT_EQ(background.GetSprite()->name, "Off");
    EXPECT_TRUE(heard.empty()) << "no signal from SetCheckmark";

    struct Row {
        float x;
        float velocity;
        const char* sprite;
    };
    // From 0: 0.3 has moved (no push), 0.3 again has stopped: pushed on; 0.7 twice: pushed off.
    for (const Row& row : {Row{0.3f, 0.0f, "On"}, Row{0.3f, 1000.0f, "On"}, Row{0.7f, 0.0f, "Off"},
                           Row{0.7f, -1000.0f, "Off"}, Row{1.0f, 0.0f, "Off"}}) {
        // Clearing the velocity before each call means that the value read afterwards was set by
        // that call and is not left from an earlier row.
        scroll.SetVelocity({});
        view.CheckedMarkMoved({row.x, 0.0f});
        EXPECT_FLOAT_EQ(scroll.Velocity().x, row.velocity) << row.x;
        EXPECT_EQ(background.GetSprite()->name, row.sprite) << row.x;
    }
    // Five moves give two signals: on at the first 0.3 and off at the first 0.7. Repeats on the
    // same side, and the move on to 1.0, are silent, and so was SetCheckmark.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// A sprite, or one spawned template at a time under the icon root; clearing hides the image.
TEST_F(SmallWidgetsTest, AQuestIconHoldsASpriteOrOneTemplate) {
    engine::GameObject& object = engine.CreateGameObject("QuestIcon");
    auto& image = object.AddComponent<ui::Image>();
    auto& root = object.CreateChild("Root").AddComponent<ui::RectTransform>();
    auto& icon = object.AddComponent<QuestImageIcon>();
    icon._image = engine::ObjectRef<ui::Image>(&image);
    icon._iconRoot = engine::ObjectRef<ui::RectTransform>(&root);
    engine::GameObject iconTemplate("CustomIcon");

    icon.SetIconTemplate(iconTemplate);
    engine::GameObject* first = icon.SpawnedIcon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), &root.GetGameObject());
    EXPECT_FALSE(image.IsEnabled());
    // Setting a template again replaces the spawned icon, so the pointer in first must not be used
    // from here on. The child count is read after a tick, which gives the destroyed icon a frame
    // to leave the root.
    icon.SetIconTemplate(iconTemplate);
    engine.Tick(0.016f);
    EXPECT_EQ(root.GetGameObject().ChildCount(), 1U) << "the earlier icon destroyed";

    icon.Set(ui::Sprite{"Quest", 20.0f, 20.0f, {}});
    engine.Tick(0.016f);
    EXPECT_EQ(root.GetGameObject().ChildCount(), 0U);
    EXPECT_EQ(icon.SpawnedIcon(), nullptr);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_EQ(image.Type(), ui::ImageType::Simple);
    EXPECT_TRUE(image.PreserveAspect());
    icon.SetCustomMaterial("Grey");
    EXPECT_EQ(image.MaterialName(), "Grey");
    icon.ClearIcon();
    // The second call finds nothing left to clear and must do no harm.
    icon.ClearIcon();
    EXPECT_FALSE(image.IsEnabled());
}

// The preferred size follows the zoom percent, limited to [0, 1]; without a camera model it is
// left alone.
TEST_F(SmallWidgetsTest, ALayoutElementIsSizedByTheZoom) {
    engine::GameObject& object = engine.CreateGameObject("Sized");
    auto& element = object.AddComponent<ui::LayoutElement>();
    auto& sized = object.AddComponent<LayoutElementDependCamera>();
    sized.MinSize = {100.0f, 50.0f};
    sized.MaxSize = {200.0f, 150.0f};
    engine.Tick(0.016f);
    // -1 is the element's untouched preferred width; the widget ticks without a model and writes
    // nothing.
    EXPECT_FLOAT_EQ(element.PreferredWidth(), -1.0f) << "no camera model";
    ZoomModelFake camera;
    // The widget keeps a pointer to the fake, so a zoom written in the loop is seen at the next
    // tick.
    sized.jGameCameraModel = &camera;
    // 12.5 lies halfway, so the width is 100 + 0.5 x 100 = 150 and the height 50 + 0.5 x 100 =
    // 100. The outer rows land on MinSize and MaxSize.
    for (const auto& [zoom, width, height] :
         {std::tuple{5.0f, 100.0f, 50.0f}, std::tuple{12.5f, 150.0f, 100.0f},
          std::tuple{40.0f, 200.0f, 150.0f}}) {
        camera.zoom = zoom;
        engine.Tick(0.016f);
        EXPECT_FLOAT_EQ(element.PreferredWidth(), width) << zoom;
        EXPECT_FLOAT_EQ(element.PreferredHeight(), height) << zoom;
    }
}

// The scroll view is put at its start one frame after the aligner is switched on, or after the
// next panel has shown when it waits for that, and at once when switched off; only scrolled axes.
TEST_F(SmallWidgetsTest, AScrollStartsAlignedAfterAFrameOrThePanelsShow) {
    engine::GameObject& object = engine.CreateGameObject("List");
    object.SetActive(false);
    object.AddComponent<ui::RectTransform>().SetSizeDelta({100.0f, 100.0f});
    auto& content = object.CreateChild("Content").AddComponent<ui::RectTransform>();
    // Content of 400 in a view of 100 leaves 300 to scroll; if it fitted, a normalized position
    // would have nothing to act on.
    content.SetSizeDelta({400.0f, 400.0f});
    auto& scroll = object.AddComponent<ui::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    auto& aligner = object.AddComponent<ScrollBarStartAligment>();
    aligner.HorizontalNormalizedPosition = 0.5f;
    aligner.VerticalNormalizedPosition = 0.25f;
    SignalOnShownPanel shown;
    aligner.jSignalOnShownPanel = &shown;
    object.SetActive(true);
    // Written after switching on, this shows that the aligner has to set the position later, in a
    // following frame, and not while being enabled.
    scroll.SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.25f);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.0f) << "not scrolled horizontally";

    scroll.SetVerticalNormalizedPosition(1.0f);
    object.SetActive(false);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.25f) << "aligned when switched off";

    aligner.IsNeedToWaitPanelShowAnimation = true;
    // The same two ticks that were enough above must now leave 1.0 alone, because the aligner
    // waits for the signal.
    object.SetActive(true);
    scroll.SetVerticalNormalizedPosition(1.0f);
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f) << "waits for a panel";
    // The signal carries no panel here; its arrival alone starts the wait for a frame, after which
    // the position becomes 0.25.
    shown.Dispatch(nullptr);
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.25f);
}

}  // namespace small_widgets_tests
}  // namespace fd::test
