#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/LogCounts.h"
#include "ui/framework/widgets/InfiniteScroll.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace infinite_scroll_tests {

constexpr float kFrame = 1.0f / 60.0f;
using Direction = InfiniteScroll::Direction;

// A list `viewport` long on its axis: the scroll view, its viewport and content, and an inactive
// view template. The items are `size` long; the fill callback records what it was asked.
class InfiniteScrollTest : public ::testing::Test {
protected:
    InfiniteScroll& MakeList(float viewport, int size, bool vertical = true) {
        engine::GameObject& object = engine.CreateGameObject("List");
        object.SetActive(false);
        object.AddComponent<ui::RectTransform>().SetSizeDelta(vertical ? engine::Vector2{400.0f, viewport}
                                                                       : engine::Vector2{viewport, 400.0f});
        engine::GameObject& port = object.CreateChild("Viewport");
        auto& portRect = port.AddComponent<ui::RectTransform>();
        portRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        portRect.SetSizeDelta({0.0f, 0.0f});
        engine::GameObject& content = port.CreateChild("Content");
        auto& contentRect = content.AddComponent<ui::RectTransform>();
        if (vertical) {
            contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            contentRect.SetPivot({0.5f, 1.0f});
        } else {
            contentRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            contentRect.SetPivot({0.0f, 0.5f});
        }
        scroll = &object.AddComponent<ui::ScrollRect>();
        scroll->SetViewport(&portRect);
        scroll->SetContent(&contentRect);
        scroll->SetMovement(ui::ScrollRect::MovementType::Unrestricted);
        engine::GameObject& prototype = object.CreateChild("ItemTemplate");
        prototype.AddComponent<ui::RectTransform>();
        auto& item = prototype.AddComponent<InfiniteItem>();
        prototype.SetActive(false);
        list = &object.AddComponent<InfiniteScroll>();
        list->InfiniteItem = engine::ObjectRef<InfiniteItem>(&item);
        list->Type = vertical ? 0 : 1;
        const auto sizer = [size](int) { return size; };
        (vertical ? list->OnHeight : list->OnWidth) = sizer;
        list->OnFill = [this](int index, InfiniteItem&) { filled.push_back(index); };
        object.SetActive(true);
        return *list;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }

    // Moves the content to `offset` from its top (vertical lists).
    void ScrollTo(float offset) { scroll->SetContentPosition({0.0f, offset}); }

    // Each item that shows in the viewport is held by a view placed at its place.
    void ExpectShownItemsHeld(float offset, int size, int count) const {
        for (int item = 0; item < count; ++item) {
            const float top = 10.0f + static_cast<float>(item) * static_cast<float>(size + 2);
            if (top + static_cast<float>(size) < offset || top > offset + 200.0f) {
                continue;
            }
            bool held = false;
            for (InfiniteItem* view : list->VisibleViews()) {
                if (view->Index == item && view->GetGameObject().ActiveSelf()) {
                    held = true;
                    EXPECT_FLOAT_EQ(view->Rect()->AnchoredPosition().y, -top) << item;
                    EXPECT_FLOAT_EQ(view->Rect()->SizeDelta().y, static_cast<float>(size)) << item;
                }
            }
            EXPECT_TRUE(held) << "item " << item << " at offset " << offset;
        }
    }

    engine::Engine engine;
    ui::ScrollRect* scroll = nullptr;
    InfiniteScroll* list = nullptr;
    std::vector<int> filled;
};

// The ring is round(viewport / average size) + 4 long (halves to even), made at the first layout
// with items; sizes of 0 count as 1. Views beyond the items are switched off.
TEST_F(InfiniteScrollTest, TheRingFollowsTheFirstSizesItSees) {
    struct Row {
        const char* name;
        float viewport;
        int size;
        int firstCount;
        int count;
        int ring;
    };
    const Row rows[] = {
        {"3 items in a ring of 6", 200.0f, 100, 3, 3, 6}, {"2.5 rounds to 2", 250.0f, 100, 10, 10, 6},
        {"3.5 rounds to 4", 350.0f, 100, 10, 10, 8},      {"zero sizes", 2.0f, 0, 3, 3, 6},
        {"no items first, then 3", 200.0f, 100, 0, 3, 6},
    };
    for (const Row& row : rows) {
        InfiniteScroll& scrollList = MakeList(row.viewport, row.size);
        scrollList.InitData(row.firstCount);
        scrollList.InitData(row.count);
        ASSERT_EQ(scrollList.RingLength(), row.ring) << row.name;
        for (int slot = 0; slot < row.ring; ++slot) {
            InfiniteItem* view = scrollList.ViewAt(slot);
            EXPECT_EQ(view->GetGameObject().ActiveSelf(), slot < row.count) << row.name << " slot " << slot;
            if (slot < row.count) {
                EXPECT_EQ(view->Index, slot) << row.name;
            }
        }
        EXPECT_FALSE(std::isnan(scrollList.ContentLength())) << row.name;
    }
    InfiniteScroll& three = MakeList(200.0f, 100);
    filled.clear();
    three.InitData(3);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(three.ContentLength(), 10.0f + 10.0f + 300.0f + 4.0f);
}

// Scrolled down and back up a frame at a time, every item in sight is held by a view at its
// place; at most one view is refilled a frame, and a list at rest changes nothing.
TEST_F(InfiniteScrollTest, ScrollingRecyclesOneViewAFrameAndRestingNone) {
    InfiniteScroll& scrollList = MakeList(200.0f, 100);
    scrollList.InitData(40);
    Frames(1);
    float offset = 0.0f;
    for (int step = 0; step < 60; ++step) {
        offset += 30.0f;
        ScrollTo(offset);
        const long long before = scrollList.Refills();
        Frames(1);
        EXPECT_LE(scrollList.Refills() - before, 1);
        ExpectShownItemsHeld(offset, 100, 40);
    }
    for (int step = 0; step < 60; ++step) {
        offset -= 30.0f;
        ScrollTo(offset);
        Frames(1);
        ExpectShownItemsHeld(offset, 100, 40);
    }

    ScrollTo(451.0f);  // inside an item
    Frames(3);
    const long long resting = scrollList.Refills();
    Frames(20);
    EXPECT_EQ(scrollList.Refills(), resting) << "no velocity, no refill";
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

// Flung back past the top while slot 0 holds a later item, the list lays itself out from item 0.
TEST_F(InfiniteScrollTest, BackPastTheTopTheListStartsAgain) {
    InfiniteScroll& scrollList = MakeList(200.0f, 100);
    scrollList.InitData(40);
    for (float offset = 30.0f; offset <= 900.0f; offset += 30.0f) {
        ScrollTo(offset);
        Frames(1);
    }
    ASSERT_NE(scrollList.ViewAt(0)->Index, 0);
    ScrollTo(-20.0f);
    filled.clear();
    Frames(1);
    EXPECT_EQ(scrollList.ViewAt(0)->Index, 0);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 0.0f);
    EXPECT_EQ(filled.size(), 6u);
}

// 100 beyond the top shows the pull text, 130 the release text, and the release reports the pull
// once. At the far end the overshoot counts from the last place inside the list.
TEST_F(InfiniteScrollTest, PullingBeyondAnEndShowsItsLabelAndReleaseReports) {
    InfiniteScroll& scrollList = MakeList(200.0f, 100);
    scrollList.InitData(10);
    std::vector<Direction> pulls;
    scrollList.OnPull = [&](Direction direction) { pulls.push_back(direction); };
    ui::RichTextLabel* top = scrollList.Label(Direction::Top);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetGameObject().Name(), InfiniteScroll::kTopLabel);
    EXPECT_FALSE(top->GetGameObject().ActiveSelf());

    ScrollTo(-100.0f);
    EXPECT_TRUE(top->GetGameObject().ActiveSelf());
    EXPECT_EQ(top->Text(), "Pull to refresh");
    EXPECT_FALSE(scrollList.CanLoad(Direction::Top));
    ScrollTo(-130.0f);
    EXPECT_EQ(top->Text(), "Release to load");
    EXPECT_TRUE(scrollList.CanLoad(Direction::Top));
    scrollList.OnDrop(ui::PointerEventData{});
    scrollList.OnDrop(ui::PointerEventData{});
    EXPECT_EQ(pulls, std::vector<Direction>{Direction::Top});
    ScrollTo(0.0f);
    EXPECT_FALSE(top->GetGameObject().ActiveSelf());

    // The far end: 10 items of 100 make 1038; the viewport shows 200 of it.
    ui::RichTextLabel* bottom = scrollList.Label(Direction::Bottom);
    ASSERT_NE(bottom, nullptr);
    for (float offset = 0.0f; offset < 838.0f; offset += 20.0f) {
        ScrollTo(offset);
    }
    ScrollTo(838.0f);  // resting exactly at the far end
    EXPECT_FALSE(bottom->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scrollList.CanLoad(Direction::Bottom));
    ScrollTo(838.0f + 100.0f);
    EXPECT_TRUE(bottom->GetGameObject().ActiveSelf());
    EXPECT_EQ(bottom->Text(), "Pull to refresh");
    ScrollTo(838.0f + 130.0f);
    EXPECT_EQ(bottom->Text(), "Release to load");
    scrollList.OnDrop(ui::PointerEventData{});
    EXPECT_EQ(pulls, (std::vector<Direction>{Direction::Top, Direction::Bottom}));
}

// A second move within 500 ms is dropped; one after it runs.
TEST_F(InfiniteScrollTest, MovesToAnEndAreSpacedByHalfASecond) {
    InfiniteScroll& scrollList = MakeList(200.0f, 100);
    scrollList.InitData(20);
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    scrollList.Now = [&] { return now; };
    scrollList.MoveToSide(Direction::Bottom);
    now += std::chrono::milliseconds(300);
    scrollList.MoveToSide(Direction::Top);
    Frames(30);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 0.1f) << "moved to the bottom only";
    now += std::chrono::milliseconds(300);
    scrollList.MoveToSide(Direction::Top);
    Frames(30);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 0.1f);
}

// A horizontal list lays its items out left to right and recycles as it scrolls.
TEST_F(InfiniteScrollTest, AHorizontalListRunsLeftToRight) {
    InfiniteScroll& scrollList = MakeList(200.0f, 100, false);
    scrollList.InitData(20);
    ASSERT_EQ(scrollList.RingLength(), 6);
    EXPECT_FLOAT_EQ(scrollList.ViewAt(1)->Rect()->AnchoredPosition().x, 10.0f + 100.0f + 2.0f);
    for (float offset = 30.0f; offset <= 600.0f; offset += 30.0f) {
        scroll->SetContentPosition({-offset, 0.0f});
        Frames(1);
    }
    bool holdsLater = false;
    for (InfiniteItem* view : scrollList.VisibleViews()) {
        holdsLater = holdsLater || view->Index >= 6;
    }
    EXPECT_TRUE(holdsLater);
    EXPECT_EQ(scrollList.Label(Direction::Left)->GetGameObject().Name(), InfiniteScroll::kLeftLabel);
}

// Items added at the top keep the shown ones in place; a removed item's view is refilled.
TEST_F(InfiniteScrollTest, AddedAndRemovedItemsRelayTheList) {
    InfiniteScroll& scrollList = MakeList(200.0f, 100);
    scrollList.InitData(20);
    scrollList.ApplyDataTo(25, 5, Direction::Top);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 5.0f * 102.0f);
    EXPECT_EQ(scrollList.Count(), 25);
    ExpectShownItemsHeld(510.0f, 100, 25);

    InfiniteScroll& small = MakeList(200.0f, 100);
    small.InitData(3);
    filled.clear();
    small.Recycle(1);
    EXPECT_EQ(small.Count(), 2);
    EXPECT_EQ(filled, std::vector<int>{1}) << "the ring is refilled from the removed item on";
    EXPECT_TRUE(small.ViewAt(1)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(small.ViewAt(2)->GetGameObject().ActiveSelf());
    small.RecycleAll();
    for (InfiniteItem* view : small.VisibleViews()) {
        EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    }
}

TEST_F(InfiniteScrollTest, WithoutASizerNothingIsLaidOutAndOneErrorIsLogged) {
    InfiniteScroll& scrollList = MakeList(200.0f, 100);
    scrollList.OnHeight = nullptr;
    engine::ScopedLogCapture log;
    scrollList.InitData(5);
    scrollList.InitData(5);
    EXPECT_EQ(scrollList.RingLength(), 0);
    EXPECT_EQ(CountLogged(log, "OnHeight is not registered"), 1);
}

}  // namespace infinite_scroll_tests
}  // namespace fd::test
