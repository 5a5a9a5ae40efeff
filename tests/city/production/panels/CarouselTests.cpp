/*
 * Checks a carousel wheel of goods frame by frame on a hand-built object tree, without a real
 * screen or player. The fixture builds slots, arrows and background under a canvas, adds the wheel
 * last and records what it reports about settling, visibility and picks. Some tests call the wheel
 * directly, others send pointer events that reach it through the slots; easing, holds and fades
 * then advance only through engine ticks. A selection or a release just starts an easing, so the
 * result is read after Settle.
 */
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "city/production/panels/Carousel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace carousel_tests {

using engine::Vector2;

// A screen 1080 x 2100 (one wheel unit is 2100 / 525 = 4 pixels) with a wheel of six slots of
// 100 x 100 on a circle of radius 200 around (540, 1050), its two arrows and its background.
class CarouselTest : public ::testing::Test {
protected:
    CarouselTest() {
        // The same size as the canvas, so pointer positions and slot rectangles share one scale.
        pointer.SetScreenSize(1080, 2100);
        engine::GameObject& canvasObject = engine.CreateGameObject("Canvas");
        canvasObject.AddComponent<ui::Canvas>().SetPixelSize({1080, 2100});
        canvasObject.AddComponent<ui::GraphicRaycaster>();
        canvasObject.AddComponent<ui::RectTransform>();
        wheelObject = &canvasObject.CreateChild("Carousel");
        wheelObject->AddComponent<ui::RectTransform>().SetSizeDelta({600, 600});
        engine::GameObject& ring = wheelObject->CreateChild("Ring");
        ring.AddComponent<ui::RectTransform>().SetSizeDelta({600, 600});
        ui::RadialLayoutGroup& layout = ring.AddComponent<ui::RadialLayoutGroup>();
        layout.SetRadius(200);
        // Slot i stands at the wheel's angle minus i slots: the current slot is always at 0 degrees.
        layout.SetFitToCircle(false);
        // Six slots of 60 degrees close the circle of 360; the negative step lays them out against
        // the direction in which the wheel's angle grows.
        layout.SetAngleStep(-60);
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& slotObject = ring.CreateChild("Slot" + std::to_string(i));
            slotObject.AddComponent<ui::RectTransform>().SetSizeDelta({100, 100});
            slotObject.AddComponent<ui::Image>();
            slotObject.AddComponent<ui::CanvasGroup>();
            CarouselItemView& slot = slotObject.AddComponent<CarouselItemView>();
            // No context injects anything here, so the slots and the wheel get their dependencies
            // by hand.
            slot.jPointerInput = &pointer;
            slot.jEventSystem = &events;
            slot.jFrameHooks = &engine;
        }
        // Shown finds the arrows and the background by these names among the direct children of
        // the wheel, so they must not move deeper in the tree.
        for (const char* name : {"ButtonUp", "ButtonDown"}) {
            engine::GameObject& arrow = wheelObject->CreateChild(name);
            arrow.AddComponent<ui::RectTransform>();
            arrow.AddComponent<ui::Image>();
            arrow.AddComponent<ui::Button>();
        }
        wheelObject->CreateChild("Background").AddComponent<ui::CanvasGroup>();
        // Added when the slots already stand below it; a wheel without slots does nothing but log,
        // as the last test shows.
        wheel = &wheelObject->AddComponent<CarouselScrollView>();
        wheel->jPointerInput = &pointer;
        wheel->jFrameHooks = &engine;
        wheel->_onValueChanged
            .AddListener([this](CarouselScrollView*, int value) { settled.push_back(value); })
            .Forget();
        wheel->_onVisibilityChanged
            .AddListener([this](CarouselScrollView*, int slot, bool visible, int offset) {
                visibility.emplace_back(slot, visible, offset);
            })
            .Forget();
        wheel->_onPick
            .AddListener(
                [this](CarouselScrollView*, int slot, const ui::PointerEventData&) { picks.push_back(slot); })
            .Forget();
    }

    // Ticks frames of 1/60 s until the wheel has settled (at most two seconds).
    void Settle() {
        // The limit of 120 frames keeps a wheel that never comes to rest from hanging the test.
        // The longest easing checked here, 30 degrees at 360 a second, takes about five frames.
        for (int i = 0; i < 120 && wheel->IsRelaxing(); ++i) {
            engine.Tick(1.0f / 60.0f);
        }
    }
    // The wheel dragged by `pixels` upwards through slot 0's events and let go.
    void DragWheel(float pixels) {
        // Calls the three handlers directly, without the pointer's threshold. The end repeats the
        // last position and so adds no turn: 525 pixels at four per degree turn the wheel by
        // 131.25 degrees.
        CarouselItemView* slot = wheel->GetSlot(0);
        ui::PointerEventData data;
        data.position = {540, 500};
        wheel->OnSlotDragBegin(slot, data);
        data.position.y += pixels;
        wheel->OnSlotDrag(slot, data);
        wheel->OnSlotDragEnd(slot, data);
    }
    Vector2 SlotCentre(int index) const {
        const ui::Rect rect =
            wheel->GetSlot(index)->GetGameObject().GetComponent<ui::RectTransform>()->ScreenRect();
        return {(rect.min.x + rect.max.x) * 0.5f, (rect.min.y + rect.max.y) * 0.5f};
    }
    // False both for a hidden child and for a name that is not found, so an expectation of false
    // does not prove that the child exists.
    bool Shown(const char* name) const {
        for (std::size_t i = 0; i < wheelObject->ChildCount(); ++i) {
            if (wheelObject->GetChild(i).Name() == name) {
                return wheelObject->GetChild(i).ActiveSelf();
            }
        }
        return false;
    }

    engine::Engine engine;
    input::PointerInput pointer;
    ui::EventSystem events;
    // Both pointers refer to objects that live in `engine` and are not owned by the fixture.
    engine::GameObject* wheelObject = nullptr;
    CarouselScrollView* wheel = nullptr;
    std::vector<int> settled;
    std::vector<std::tuple<int, bool, int>> visibility;
    std::vector<int> picks;
};

TEST_F(CarouselTest, LimitsFollowTheNumberOfGoods) {
    struct Case {
        int count;
        float maxAngle;
        bool loops;
        bool background;
    };
    // The largest angle is (count - 1) x 60: 3 goods give 120 and 10 give 540, more than one full
    // turn, as goods may outnumber the slots. Looping begins at 4 goods, but the limits hold for a
    // looping wheel too.
    for (const Case& row : {Case{1, 0, false, false}, Case{3, 120, false, true}, Case{4, 180, true, true},
                            Case{10, 540, true, true}}) {
        wheel->SetItemsCount(row.count);
        EXPECT_TRUE(wheel->HasLimits());
        EXPECT_EQ(wheel->IsInfiniteLoop(), row.loops) << row.count;
        EXPECT_FLOAT_EQ(wheel->ApplyLimits(1000.0f), row.maxAngle) << row.count;
        EXPECT_FLOAT_EQ(wheel->ApplyLimits(-5.0f), 0.0f);
        EXPECT_EQ(Shown("Background"), row.background) << row.count;
    }
}

TEST_F(CarouselTest, SelectingEasesTheLastHalfSlotAndTheArrowsFollowTheEnds) {
    wheel->SetItemsCount(4);
    struct Case {
        int slot;
        bool back;
        bool forward;
    };
    // With 4 goods the wheel counts as looping, yet the arrows still stop at the ends: slot 0 has
    // no way back and slot 3 none forward.
    for (const Case& row : {Case{0, false, true}, Case{1, true, true}, Case{3, true, false}}) {
        settled.clear();
        wheel->Select(row.slot);
        // Select jumps to half a slot before its target and eases the rest. Slot 3 starts at 150
        // degrees and ends at 180; slot 0 starts at -30, below the lower limit, so this start is
        // not clamped.
        EXPECT_FLOAT_EQ(wheel->Angle(), (static_cast<float>(row.slot) - 0.5f) * 60.0f);
        EXPECT_NEAR(wheel->RelaxTime(), 30.0 / 360.0, 1e-6);
        Settle();
        // Exactly one report for each selection, sent when the wheel has come to rest.
        EXPECT_EQ(settled, std::vector<int>{row.slot});
        EXPECT_FLOAT_EQ(wheel->Angle(), static_cast<float>(row.slot) * 60.0f);
        EXPECT_EQ(wheel->Value(), row.slot);
        EXPECT_EQ(Shown("ButtonUp"), row.back) << row.slot;
        EXPECT_EQ(Shown("ButtonDown"), row.forward) << row.slot;
    }
    // Slot 1 stands where slot 0 stood: the ring turned by one slot.
    wheel->Select(0);
    Settle();
    const Vector2 slot0AtRest = SlotCentre(0);
    wheel->Select(1);
    Settle();
    EXPECT_NEAR(SlotCentre(1).x, slot0AtRest.x, 0.01f);
    EXPECT_NEAR(SlotCentre(1).y, slot0AtRest.y, 0.01f);
}

TEST_F(CarouselTest, AReleaseEasesToTheNearestSlotHalfWayToTheEvenOne) {
    wheel->SetItemsCount(6);
    struct Case {
        float pixels;  // four per degree
        float released;
        float target;
        double seconds;
    };
    // The target is the angle divided by 60, rounded with halves going to the even slot: 30 gives
    // 0.5 and slot 0, 90 gives 1.5 and slot 2, 150 gives 2.5 and slot 2 again, 210 gives 3.5 and
    // slot 4. The time is the distance over 360 degrees a second, so 131.25 eases back 11.25
    // degrees to 120.
    for (const Case& row :
         {Case{525, 131.25f, 120, 11.25 / 360}, Case{120, 30, 0, 30.0 / 360}, Case{360, 90, 120, 30.0 / 360},
          Case{600, 150, 120, 30.0 / 360}, Case{840, 210, 240, 30.0 / 360}}) {
        // Back to angle 0 for each row, so that the released angle is the drag alone.
        wheel->Select(0);
        Settle();
        settled.clear();
        DragWheel(row.pixels);
        EXPECT_FLOAT_EQ(wheel->Angle(), row.released) << row.pixels;
        EXPECT_FLOAT_EQ(wheel->RelaxTarget(), row.target) << row.pixels;
        EXPECT_NEAR(wheel->RelaxTime(), row.seconds, 1e-6) << row.pixels;
        Settle();
        EXPECT_FLOAT_EQ(wheel->Angle(), row.target);
        EXPECT_EQ(settled, std::vector<int>{static_cast<int>(row.target / 60)}) << row.pixels;
    }
}

TEST_F(CarouselTest, AReleaseOnASlotAngleSettlesAtItsFirstStep) {
    wheel->SetItemsCount(6);
    wheel->Select(0);
    Settle();
    settled.clear();
    DragWheel(240);  // exactly slot 1: an easing of no length
    // Even with nothing left to turn, the release only starts an easing; the value is reported by
    // the next tick and not inside the release.
    EXPECT_TRUE(wheel->IsRelaxing());
    EXPECT_EQ(wheel->RelaxTime(), 0.0);
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(wheel->IsRelaxing());
    EXPECT_EQ(settled, std::vector<int>{1});
    EXPECT_FLOAT_EQ(wheel->Angle(), 60.0f);
    EXPECT_EQ(wheel->VisibleIndices(), (std::array<int, 3>{0, 1, 2}));
}

TEST_F(CarouselTest, OneGoodKeepsTheWheelStill) {
    wheel->SetItemsCount(1);
    wheel->Select(0);
    Settle();
    // The same drag turns a wheel of six goods by 131.25 degrees; with one good both limits are 0
    // and the angle cannot leave it.
    DragWheel(525);
    EXPECT_FLOAT_EQ(wheel->Angle(), 0.0f);
    EXPECT_FALSE(Shown("Background"));
}

TEST_F(CarouselTest, TheFirstCheckAfterSettingTheCountReportsEverySlot) {
    wheel->SetItemsCount(5);
    // Drops whatever was reported while the count was set, so the list starts with the selection.
    visibility.clear();
    wheel->Select(1);
    Settle();
    // The first step reaches raw value 1 from the half slot before it (raw value 0, as 0.5 rounds
    // to even): every slot once, with offset 0; in view are the slots around slot 1.
    ASSERT_GE(visibility.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::get<0>(visibility[static_cast<std::size_t>(i)]), i);
        EXPECT_EQ(std::get<2>(visibility[static_cast<std::size_t>(i)]), 0);
    }
    EXPECT_EQ(wheel->VisibleIndices(), (std::array<int, 3>{0, 1, 2}));

    // A later turn reports only the slots that came and went, with the turn as offset.
    visibility.clear();
    // The view moves from slots 0, 1, 2 to 1, 2, 3: slot 0 leaves, slot 3 enters, and the two that
    // stay in view are not reported.
    wheel->Value(2);
    Settle();
    EXPECT_EQ(visibility, (std::vector<std::tuple<int, bool, int>>{{0, false, 1}, {3, true, 1}}));
}

TEST_F(CarouselTest, PressesPickSidewaysAndTurnVertically) {
    wheel->SetItemsCount(6);
    wheel->Select(0);
    Settle();
    const Vector2 press = SlotCentre(0);
    // Held still 2 units (8 pixels) to the right: the total grows by 2 each step, over 3 at the
    // second.
    events.PointerDown(press);
    events.PointerMove(press + Vector2(8, 0));
    // The pointer rests, but its distance from the press is added again on each tick: 2 after this
    // one, which is below the threshold, and 4 after the next.
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(picks.empty());
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(picks, std::vector<int>{0});
    events.PointerUp(press + Vector2(8, 0));

    // Upwards: the wheel turns, one degree per unit.
    picks.clear();
    events.PointerDown(press);
    // 16 pixels are 4 units, over the threshold at the first tick. They only begin the drag; the
    // wheel turns with the 120 pixels that follow, 120 / 4 = 30 degrees.
    events.PointerMove(press + Vector2(0, 16));
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(wheel->IsDragging());
    events.PointerMove(press + Vector2(0, 16 + 120));
    engine.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(wheel->Angle(), 30.0f);
    events.PointerUp(press + Vector2(0, 136));
    EXPECT_FALSE(wheel->IsDragging());
    EXPECT_TRUE(picks.empty());
    // The release at 30 degrees is half a slot and goes to the even slot 0, so slot 0 is back in
    // its place for the next press.
    Settle();

    // With vertical drags allowed the same move picks the slot.
    wheel->GetSlot(0)->_allowVerticalDrag = true;
    events.PointerDown(SlotCentre(0));
    events.PointerMove(SlotCentre(0) + Vector2(0, 16));
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(picks, std::vector<int>{0});
    EXPECT_FALSE(wheel->IsDragging());
}

TEST_F(CarouselTest, TapsTurnToASlotOrReportTheCurrentOne) {
    wheel->SetItemsCount(6);
    wheel->Select(0);
    Settle();
    // Lives in the test's body while the wheel belongs to the fixture, so no click may follow once
    // the body has ended.
    std::vector<int> clicked;
    wheel->_onSelectedClicked.AddListener([&](CarouselScrollView*, int slot) { clicked.push_back(slot); })
        .Forget();
    events.Click(SlotCentre(1));
    Settle();
    EXPECT_EQ(wheel->Value(), 1);
    // The centre is taken anew because the ring has turned. The single entry below also shows that
    // the first tap, on a slot that was not the current one, turned the wheel without being
    // reported as a click.
    events.Click(SlotCentre(1));
    EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST_F(CarouselTest, SlotsFadeOverAnEighthOfASecond) {
    CarouselItemView* slot = wheel->GetSlot(2);
    slot->FadeOut();
    // Half of the 0.125 seconds, so half of the alpha is gone; the second half brings it to
    // exactly 0.
    engine.Tick(0.0625f);
    EXPECT_NEAR(slot->Alpha(), 0.5f, 0.01f);
    engine.Tick(0.0625f);
    EXPECT_FLOAT_EQ(slot->Alpha(), 0.0f);
    EXPECT_FALSE(slot->IsFading());
    slot->GetGameObject().SetActive(false);
    // No tick follows: an inactive slot does not wait for frames but takes its final alpha within
    // the call.
    slot->FadeIn();  // inactive: at once
    EXPECT_FLOAT_EQ(slot->Alpha(), 1.0f);
}

TEST(CarouselWithoutSlotsTest, LogsAndDoesNothing) {
    engine::Engine engine;
    engine::ScopedLogCapture capture;
    engine::GameObject& object = engine.CreateGameObject("Carousel");
    object.AddComponent<ui::RectTransform>();
    CarouselScrollView& wheel = object.AddComponent<CarouselScrollView>();
    // Three calls and a tick all meet a wheel without slots, and the count below allows a single
    // log line for them together.
    wheel.SetItemsCount(3);
    wheel.Select(1);
    wheel.OnForwardArrow();
    engine.Tick(0.1f);
    EXPECT_FALSE(wheel.IsRelaxing());
    EXPECT_EQ(wheel.Value(), 0);
    std::size_t lines = 0;
    for (const engine::LogEntry& entry : capture.Entries()) {
        lines += entry.message.find("The wheel has no slots") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
}

}  // namespace carousel_tests
}  // namespace fd::test
