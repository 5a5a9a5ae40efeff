/*
 * Checks progress bars that fill an image, stretch a rectangle or resize one, a segmented bar with
 * markers, an icon that follows a bar, and a selector that slides between positions. Bars that
 * animate take their steps from engine frames, so the tests set a value, run a counted number of
 * frames of 1/60 s and compare what is shown with what was reported. Some changes already take
 * effect inside the call that sets them, and checks made before the first frame pin that down.
 * Listeners write the reported values into vectors, whose order and length are compared.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCounts.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/framework/widgets/SelectorWidgets.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace progress_bars_tests {

// Durations turn into frame counts with this: half a second is 30 frames. The tests add a frame or
// two, since adding up 1/60 in floats may fall just short of the end.
constexpr float kFrame = 1.0f / 60.0f;

// The name is what the tests compare to tell which sprite an image shows.
ui::Sprite NamedSprite(const char* name) {
    return ui::Sprite{name, 10.0f, 10.0f, {}};
}

// Builds the bars on demand. The references it hands out point to components held by the engine,
// so they are good only while the fixture lives.
class ProgressBarsTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }

    // A 400-wide background with a fill stretched over it.
    HorizontalProgressBar& Horizontal() {
        engine::GameObject& object = engine.CreateGameObject("Bar");
        auto& background = object.AddComponent<ui::RectTransform>();
        background.SetSizeDelta({400.0f, 20.0f});
        engine::GameObject& fillObject = object.CreateChild("Fill");
        auto& fill = fillObject.AddComponent<ui::RectTransform>();
        // With anchors at both ends the size delta is the difference from the background's width,
        // not the width itself: a fill of 0.7 gives (0.7 - 1) * 400 = -120.
        fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        auto& bar = object.AddComponent<HorizontalProgressBar>();
        bar._background = engine::ObjectRef<ui::RectTransform>(&background);
        bar._fillImage = engine::ObjectRef<ui::RectTransform>(&fill);
        return bar;
    }

    // An image resized between 100 (empty) and 300 (full), with three sprites.
    ResizableProgressBar& Resizable() {
        // The width runs in a straight line from empty to full, 100 + value * 200, so 0.4 gives
        // 180 and 0.9 gives 280.
        engine::GameObject& object = engine.CreateGameObject("Resizable");
        engine::GameObject& imageObject = object.CreateChild("Image");
        imageObject.AddComponent<ui::RectTransform>().SetSizeDelta({0.0f, 30.0f});
        auto& image = imageObject.AddComponent<ui::Image>();
        auto& bar = object.AddComponent<ResizableProgressBar>();
        bar._image = engine::ObjectRef<ui::Image>(&image);
        bar._emptyWidth = 100.0f;
        bar._fullWidth = 300.0f;
        bar._lowValueSprite = NamedSprite("low");
        bar._normalValueSprite = NamedSprite("normal");
        bar._highValueSprite = NamedSprite("high");
        return bar;
    }

    static float Width(const ResizableProgressBar& bar) {
        return bar._image->GetGameObject().GetComponent<ui::RectTransform>()->SizeDelta().x;
    }

    engine::Engine engine;
};

// The fill bar applies only changes above 0.005; a fresh bar applies its first value, 0 too.
TEST_F(ProgressBarsTest, AFillBarSkipsChangesOfAtMostItsDelta) {
    engine::GameObject& object = engine.CreateGameObject("Fill");
    auto& image = object.AddComponent<ui::Image>();
    auto& bar = object.AddComponent<FillImageProgressBar>();
    bar._progressFillImage = engine::ObjectRef<ui::Image>(&image);
    std::vector<float> heard;
    signals::ScopedConnection listener =
        bar.ProgressChanged.AddListener([&](float value) { heard.push_back(value); });

    struct Row {
        float set;
        float shown;
        bool raised;
    };
    // The rows run on one bar, each starting from what the last one left. 0.304 is 0.004 from the
    // shown 0.3 and is skipped; 0.306 is then measured against 0.3, not against the skipped value,
    // so its 0.006 counts. NaN is shown and reported as 0.
    for (const Row& row : {Row{0.0f, 0.0f, true}, Row{0.3f, 0.3f, true}, Row{0.304f, 0.3f, false},
                           Row{0.306f, 0.306f, true}, Row{std::nanf(""), 0.0f, true}}) {
        const std::size_t before = heard.size();
        bar.SetValue(row.set);
        EXPECT_FLOAT_EQ(bar.Value(), row.shown) << row.set;
        EXPECT_FLOAT_EQ(image.FillAmount(), row.shown) << row.set;
        // An ASSERT, because the next check reads the last entry.
        ASSERT_EQ(heard.size(), before + (row.raised ? 1u : 0u)) << row.set;
        if (row.raised) {
            EXPECT_FLOAT_EQ(heard.back(), row.shown);
        }
    }
}

// From an empty bar the first value shows at once; a fall then steps by 0.005 a frame, and the
// fill hides once it is 0.03 or less. Values outside [0, 1] are limited.
TEST_F(ProgressBarsTest, AHorizontalBarShowsItsFirstValueAtOnceAndStepsTheNext) {
    HorizontalProgressBar& bar = Horizontal();
    ui::RectTransform& fill = *bar._fillImage;
    bar.SetFillAmount(0.7f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.7f);
    EXPECT_FALSE(bar.IsPlaying());
    EXPECT_NEAR(fill.SizeDelta().x, -0.3f * 400.0f, 1e-3f);
    EXPECT_TRUE(fill.GetGameObject().ActiveSelf());

    // Only a bar that already shows something animates, so this second value has to step down from
    // 0.7.
    bar.SetFillAmount(0.02f);
    EXPECT_TRUE(bar.IsPlaying());
    float previous = 0.7f;
    int steps = 1;  // the first step runs at once
    EXPECT_NEAR(bar.FillAmount(), 0.695f, 1e-4f);
    // The limit of 1000 keeps a bar that never arrives from hanging the test; the step count below
    // would then fail.
    while (bar.IsPlaying() && steps < 1000) {
        previous = bar.FillAmount();
        Frames(1);
        ++steps;
        EXPECT_LE(previous - bar.FillAmount(), 0.005f + 1e-4f);
        // Checked on every frame: the fill must go off in the very frame in which it reaches the
        // minimum, not only at the end.
        EXPECT_EQ(fill.GetGameObject().ActiveSelf(), bar.FillAmount() > bar._minFillAmount)
            << bar.FillAmount();
    }
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.02f);
    EXPECT_FALSE(fill.GetGameObject().ActiveSelf());
    // The leeway of 2 takes up the rounding of some 136 float subtractions.
    EXPECT_NEAR(steps, 136, 2) << "0.68 in steps of 0.005";

    HorizontalProgressBar& fresh = Horizontal();
    fresh.SetFillAmount(1.4f);
    EXPECT_FLOAT_EQ(fresh.FillAmount(), 1.0f);
    // Without the animation the second value is drawn in the call too, which is why no frame runs
    // before the checks.
    fresh.IsPlayAnimation = false;
    fresh.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(fresh.FillAmount(), 0.0f);
    EXPECT_FALSE(fresh.IsPlaying());

    // At 0 the fill would be hidden. With this flag it stays on and is drawn at the minimum of
    // 0.03 instead, a size delta of -388.
    fresh._doNotHide = true;
    fresh.SetImage();
    EXPECT_TRUE(fresh._fillImage->GetGameObject().ActiveSelf());
    EXPECT_NEAR(fresh._fillImage->SizeDelta().x, (0.03f - 1.0f) * 400.0f, 1e-3f);
}

// A rise steps and reports its end value when it arrives; a fall is drawn at the first step and
// reported at the next; an inactive bar keeps what it shows.
TEST_F(ProgressBarsTest, AResizableBarStepsUpDropsAtOnceAndReportsArrival) {
    ResizableProgressBar& bar = Resizable();
    bar.SetValue(0.4f);
    EXPECT_FLOAT_EQ(Width(bar), 180.0f);
    // The listener is added after the first value, so 0.4 is not among the values heard.
    std::vector<float> heard;
    signals::ScopedConnection listener =
        bar.ProgressChanged.AddListener([&](float value) { heard.push_back(value); });

    bar.SetValue(0.9f);
    // The first step of 0.005 runs inside SetValue.
    EXPECT_NEAR(bar.Value(), 0.405f, 1e-5f);
    // The remaining 0.495 needs about 99 steps, well within the limit of 200 frames.
    for (int frame = 0; frame < 200 && bar.IsPlaying(); ++frame) {
        // Steps on the way are not reported; only the arrival is.
        EXPECT_TRUE(heard.empty());
        Frames(1);
    }
    EXPECT_FLOAT_EQ(bar.Value(), 0.9f);
    EXPECT_FLOAT_EQ(Width(bar), 280.0f);
    EXPECT_EQ(heard, std::vector<float>{0.9f});

    heard.clear();
    bar.SetValue(0.1f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.1f) << "drawn at the routine's first step";
    EXPECT_TRUE(heard.empty());
    Frames(1);
    EXPECT_EQ(heard, std::vector<float>{0.1f});
    EXPECT_FALSE(bar.IsPlaying());

    ResizableProgressBar& hidden = Resizable();
    hidden.SetValue(0.2f);
    hidden.GetGameObject().SetActive(false);
    // Switched off, the bar only notes the new value as its target: the shown value stays at 0.2.
    hidden.SetValue(0.8f);
    EXPECT_FLOAT_EQ(hidden.Value(), 0.2f);
    EXPECT_FLOAT_EQ(hidden._newValue, 0.8f);
}

// Writes the current value directly and calls SetBar, which leaves out the limiting and stepping
// of SetValue and tests the drawing alone.
TEST_F(ProgressBarsTest, AResizableBarPicksItsSpriteByTheValue) {
    ResizableProgressBar& bar = Resizable();
    bar._swapSpritesOnChange = true;
    struct Row {
        float value;
        const char* sprite;
    };
    // The rows sit next to the limits: 0.33 is still low, 0.34 already normal and 0.66 already
    // high. 1.2 shows that a value above 1 still finds a sprite.
    for (const Row& row : {Row{0.33f, "low"}, Row{0.34f, "normal"}, Row{0.66f, "high"}, Row{1.2f, "high"}}) {
        bar._currentValue = row.value;
        bar.SetBar();
        ASSERT_TRUE(bar._image->GetSprite().has_value());
        EXPECT_EQ(bar._image->GetSprite()->name, row.sprite) << row.value;
    }
    EXPECT_FLOAT_EQ(Width(bar), 300.0f) << "the width takes the value limited to 1";

    // The image already shows "high" from the last row, so the check tells whether SetBar leaves
    // it alone or empties it.
    bar._highValueSprite.reset();
    bar._currentValue = 0.9f;
    bar.SetBar();
    EXPECT_EQ(bar._image->GetSprite()->name, "high") << "a missing sprite leaves the image as it was";
}

// The ranges are given in whole percent while the fill is a fraction, so the lookup has to
// convert; with entries present it always finds some sprite here.
TEST_F(ProgressBarsTest, BarStatesPickTheEntryOfThePercentOrTheFirst) {
    ProgressBarStates states;
    EXPECT_FALSE(states.GetSprite(0.5f).has_value()) << "an empty list has no sprite";
    states._sliderFills = {{NamedSprite("first"), 0, 30}, {NamedSprite("second"), 31, 100}};
    struct Row {
        float fill;
        const char* sprite;
    };
    // 0.35 is 35 percent and lies in 31 to 100. 0.305 is 30.5 percent, between the end of one
    // range and the start of the next, and gives the first entry. 150 and -50 percent lie outside
    // both ranges and fall back to the first as well.
    for (const Row& row :
         {Row{0.305f, "first"}, Row{0.35f, "second"}, Row{1.5f, "first"}, Row{-0.5f, "first"}}) {
        const std::optional<ui::Sprite> sprite = states.GetSprite(row.fill);
        ASSERT_TRUE(sprite.has_value()) << row.fill;
        EXPECT_EQ(sprite->name, row.sprite) << row.fill;
    }

    engine::GameObject& object = engine.CreateGameObject("Dynamic");
    engine::GameObject& fillObject = object.CreateChild("Fill");
    fillObject.AddComponent<ui::RectTransform>();
    auto& image = fillObject.AddComponent<ui::Image>();
    auto& dynamic = object.AddComponent<DynamicHorizontalProgressBar>();
    dynamic._fillImage = engine::ObjectRef<ui::RectTransform>(fillObject.GetComponent<ui::RectTransform>());
    dynamic._barStates = states;
    dynamic._doNotHide = true;
    dynamic.SetFillAmount(0.5f);
    EXPECT_EQ(image.GetSprite()->name, "second");
    dynamic.SetValueImmediate(0.01f);
    EXPECT_FALSE(fillObject.ActiveSelf()) << "it hides below its minimum whatever _doNotHide says";
}

// The segmented bar of 0..10 with markers at 3 and 7.
class SegmentedBarTest : public ProgressBarsTest {
protected:
    // Builds the bar with its provider and counter, then sets the range before adding markers,
    // since a marker's anchor is its value as a share of the range: 3 of 0 to 10 sits at 0.3. Both
    // markers come from the same switched-off template, and each Add returns an element of its
    // own.
    void SetUp() override {
        engine::GameObject& object = engine.CreateGameObject("Segmented");
        engine::GameObject& root = object.CreateChild("Elements");
        root.AddComponent<ui::RectTransform>();
        engine::GameObject& imageObject = object.CreateChild("Image");
        image = &imageObject.AddComponent<ui::Image>();
        auto& provider = imageObject.AddComponent<ImageProgressBarProvider>();
        provider._image = engine::ObjectRef<ui::Image>(image);
        counter = &object.CreateChild("Counter").AddComponent<ui::TextLabel>();
        bar = &object.AddComponent<DefaultProgressBarWithParts>();
        bar->_progressBar = engine::ObjectRef<ProgressBarProvider>(&provider);
        bar->_elementsRoot = engine::ObjectRef<ui::RectTransform>(root.GetComponent<ui::RectTransform>());
        bar->_counter = engine::ObjectRef<ui::Label>(counter);
        bar->_animateDuration = 1.0f;
        marker = &engine.CreateGameObject("Marker");
        marker->AddComponent<ui::RectTransform>();
        marker->SetActive(false);
        bar->Init(0.0f, 10.0f);
        three = bar->Add(*marker, 3.0f);
        seven = bar->Add(*marker, 7.0f);
        reached = bar->OnElementReached.AddListener(
            [this](ui::RectTransform* element) { heard.push_back(element); });
    }

    // Runs the animation to its end. The limit of 600 frames is ten seconds against a duration of
    // one, so a routine that never ends fails the last check instead of hanging the test.
    void Animate(float to) {
        engine::RoutineHandle handle = bar->StartRoutine(bar->SetCurrentAnimated(to));
        for (int frame = 0; frame < 600 && handle.IsRunning(); ++frame) {
            Frames(1);
        }
        EXPECT_FALSE(handle.IsRunning());
    }

    DefaultProgressBarWithParts* bar = nullptr;
    ui::Image* image = nullptr;
    ui::TextLabel* counter = nullptr;
    engine::GameObject* marker = nullptr;
    ui::RectTransform* three = nullptr;
    ui::RectTransform* seven = nullptr;
    // Declared before the connection below, so the listener that writes here is gone before the
    // vector is.
    std::vector<ui::RectTransform*> heard;
    signals::ScopedConnection reached;
};

// Each marker is to be reported once, in the order in which the fill passes them, however many
// animations follow.
TEST_F(SegmentedBarTest, MarkersSitAtTheirValueAndAreReportedOnceEach) {
    ASSERT_NE(three, nullptr);
    ASSERT_NE(seven, nullptr);
    EXPECT_FLOAT_EQ(three->AnchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(seven->AnchorMax().x, 0.7f);
    EXPECT_EQ(bar->Elements(), (std::vector<ui::RectTransform*>{three, seven}));
    EXPECT_EQ(counter->Text(), "0/10");

    // Starts silently below both markers, so the animation to 8 passes 3 and then 7.
    bar->SetCurrent(2.0f, true);
    Animate(8.0f);
    EXPECT_EQ(heard, (std::vector<ui::RectTransform*>{three, seven}));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
    EXPECT_EQ(counter->Text(), "8/10");
    EXPECT_FLOAT_EQ(bar->Current(), 8.0f);

    Animate(10.0f);
    EXPECT_EQ(heard.size(), 2u) << "no marker is reported twice";
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

// A silent set does not use up the markers it passes: setting the same value again aloud still
// reports the one at 3, while the one at 7 lies above 5 and stays quiet.
TEST_F(SegmentedBarTest, ASilentSetReportsNothingAndALaterLoudOneTheMarkersBelow) {
    bar->SetCurrent(5.0f, true);
    EXPECT_TRUE(heard.empty());
    bar->SetCurrent(5.0f, false);
    EXPECT_EQ(heard, std::vector<ui::RectTransform*>{three});
    bar->Clear();
    EXPECT_TRUE(bar->Elements().empty());
}

// A lower value is drawn at once (the animation would otherwise never end); an empty range or a
// zero duration gives no NaN; a cancelled fill keeps the value but leaves the markers.
TEST_F(SegmentedBarTest, ALowerValueAnEmptyRangeAndACancelAllEnd) {
    bar->SetCurrent(8.0f, true);
    // Going down from 8 to 4 still reports the marker at 3, which the silent set had passed
    // without a report. The marker at 7 is above the new value and is left out.
    engine::RoutineHandle down = bar->StartRoutine(bar->SetCurrentAnimated(4.0f));
    EXPECT_FALSE(down.IsRunning()) << "ended inside the call";
    EXPECT_FLOAT_EQ(bar->Current(), 4.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
    EXPECT_EQ(heard, std::vector<ui::RectTransform*>{three});

    tasks::CancellationSource cancel;
    engine::RoutineHandle up = bar->StartRoutine(bar->SetCurrentAnimated(9.0f, cancel.Token()));
    // Two frames of a one-second fill, so the cancel comes when it has barely begun.
    Frames(2);
    cancel.Cancel();
    Frames(2);
    EXPECT_FALSE(up.IsRunning());
    // The value is 9 although the drawn fill stopped short of 0.9, and the marker at 7 was never
    // reported.
    EXPECT_FLOAT_EQ(bar->Current(), 9.0f);
    EXPECT_LT(image->FillAmount(), 0.9f);
    EXPECT_EQ(heard, std::vector<ui::RectTransform*>{three});

    // Dividing the elapsed time by this duration would give no usable number, so the fill has to
    // go straight to its end.
    bar->_animateDuration = 0.0f;
    Animate(10.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    // With equal ends the share of the range would be 0 / 0. Both ways of setting a value are
    // tried on it, the animated one still with a duration of zero.
    bar->Init(5.0f, 5.0f);
    bar->SetCurrent(5.0f, true);
    EXPECT_FALSE(std::isnan(image->FillAmount()));
    Animate(6.0f);
    EXPECT_FALSE(std::isnan(image->FillAmount()));
}

// The icon follows its bar's value; a value outside every range leaves the icon empty with a
// warning. Accumulated values make back-to-back ranges.
TEST_F(ProgressBarsTest, AnIconFollowsItsBar) {
    engine::GameObject& object = engine.CreateGameObject("Icon");
    auto& fillImage = object.AddComponent<ui::Image>();
    auto& bar = object.AddComponent<FillImageProgressBar>();
    bar._progressFillImage = engine::ObjectRef<ui::Image>(&fillImage);
    engine::GameObject& iconObject = engine.CreateGameObject("IconImage");
    auto& iconImage = iconObject.AddComponent<ui::Image>();
    engine::GameObject& holder = engine.CreateGameObject("Holder");
    // Off until everything is set, and activated only after the bar has got 0.2: the icon must
    // read the current value then, not wait for the next change.
    holder.SetActive(false);
    auto& icon = holder.AddComponent<ProgressBarIcon>();
    icon._targetProgressBar = engine::ObjectRef<ProgressBar>(&bar);
    icon._targetIconImage = engine::ObjectRef<ui::Image>(&iconImage);
    icon._iconSettings = {{0.0f, 0.0f, NamedSprite("a")}, {0.0f, 0.0f, NamedSprite("b")}};
    // Three values for two entries: the second entry starts at the first value, 0.5, and ends at
    // 1.0.
    icon.SetNewIconSettings({0.5f, 1.5f, 2.0f});
    EXPECT_FLOAT_EQ(icon._iconSettings[1].FromValue(), 0.5f);
    EXPECT_FLOAT_EQ(icon._iconSettings[1].ToValue(), 1.0f);
    bar.SetValue(0.2f);
    holder.SetActive(true);
    EXPECT_EQ(iconImage.GetSprite()->name, "a");
    bar.SetValue(0.7f);
    EXPECT_EQ(iconImage.GetSprite()->name, "b");

    engine::ScopedLogCapture log;
    // Takes away the entry that covered 0.7, so nothing is left for 0.9.
    icon._iconSettings.pop_back();
    bar.SetValue(0.9f);
    EXPECT_FALSE(iconImage.GetSprite().has_value());
    EXPECT_EQ(CountLogged(log, "ProgressIcon for value 0.9 not found."), 1);
    holder.SetActive(false);
    // 0.1 lies on the same side of 0.5 as 0.2, which gave "a". An icon that still listened would
    // show that sprite again.
    bar.SetValue(0.1f);
    EXPECT_FALSE(iconImage.GetSprite().has_value()) << "no longer listening";
}

// The selector appears scaled up from 0, slides at its speed (squeezed on the way) and
// disappears scaled down, then switched off; a zero speed jumps.
TEST_F(ProgressBarsTest, AButtonSelectorAppearsSlidesAndDisappears) {
    tween::Tweener tweener{engine};
    engine::GameObject& object = engine.CreateGameObject("Selector");
    engine::GameObject& marker = object.CreateChild("Marker");
    auto& selector = object.AddComponent<ButtonSelector>();
    selector.jTweener = &tweener;
    selector._selector = engine::ObjectRef<engine::GameObject>(&marker);
    selector._movingSpeed = 100.0f;
    selector._appearingDuration = 0.5f;
    selector._isScalingOnMove = true;
    selector._scaleValue = 2.0f;
    // The marker is on when it is created; the first frame switches it off.
    Frames(1);
    EXPECT_FALSE(marker.ActiveSelf()) << "off from the start";

    selector.AppearSelector(40.0f);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_FLOAT_EQ(marker.GetTransform().Position().x, 40.0f);
    EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 0.0f);
    // Half a second is 30 frames, and one more covers the rounding.
    Frames(31);
    EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 1.0f);

    selector.MoveSelector(140.0f);  // 100 units: one second
    Frames(30);
    // The scale peaks on the way, towards the 2 set above, and is back at 1 on arrival.
    EXPECT_GT(marker.GetTransform().LocalScale().x, 1.5f) << "squeezed half way";
    Frames(32);
    EXPECT_FLOAT_EQ(marker.GetTransform().Position().x, 140.0f);
    EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 1.0f);

    selector.DisappearSelector();
    Frames(15);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_GT(marker.GetTransform().LocalScale().x, 0.0f);
    // Called half way through. A restart would need 30 more frames, so being off after 16 shows
    // that the first run went on.
    selector.DisappearSelector();  // a second call does not start it again
    Frames(16);
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 0.0f);

    // A duration of distance / speed would divide by zero here, so the move must be complete
    // inside the call, with no frame run.
    selector._movingSpeed = 0.0f;
    selector.AppearSelector(0.0f);
    selector.MoveSelector(90.0f);
    EXPECT_FLOAT_EQ(marker.GetTransform().Position().x, 90.0f);
    EXPECT_FALSE(std::isnan(marker.GetTransform().LocalScale().x));
}

// Rising takes time and calls back at the end; falling is done, callback included, before
// FillAmountTo returns.
TEST_F(ProgressBarsTest, AnAnimatedBarTweensUpAndSetsDownAtOnce) {
    tween::Tweener tweener{engine};
    engine::GameObject& object = engine.CreateGameObject("Animated");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({400.0f, 20.0f});
    auto& bar = object.AddComponent<AnimatedProgressBar>();
    bar.SetTweener(&tweener);
    // This switch does not stop the tween: the rise below still takes its time.
    bar.IsPlayAnimation = false;
    int completed = 0;
    bar.FillAmountTo(0.6f, [&] { ++completed; });
    EXPECT_EQ(completed, 0);
    Frames(30);
    EXPECT_GT(bar.FillAmount(), 0.0f);
    EXPECT_LT(bar.FillAmount(), 0.6f);
    // 61 frames in all, just over a second, by which time the rise has arrived and called back
    // exactly once.
    Frames(31);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.6f);
    EXPECT_EQ(completed, 1);
    bar.FillAmountTo(0.2f, [&] { ++completed; });
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.2f);
    EXPECT_EQ(completed, 2);
}

}  // namespace progress_bars_tests
}  // namespace fd::test
