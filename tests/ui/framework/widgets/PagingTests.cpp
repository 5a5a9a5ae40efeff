/*
 * Checks a horizontal pager, a grid laid out in pages and a component that turns scrolling on only
 * when content overflows. Each test builds its object tree in an engine of its own and moves time
 * on by hand with Tick, so resting positions can be compared exactly. The pager tests share a
 * fixture: pointer events are sent through the event system, the pager's signals are recorded in
 * vectors, and the pages' local position shows where a glide ended. The tested components are set
 * up on switched-off objects, which are activated once their fields are filled.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/widgets/Paging.h"
#include "ui/framework/widgets/ScrollMovementTrigger.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace paging_tests {

using engine::Vector2;
using engine::Vector3;

// A 1000 x 1000 canvas with a 1000 x 500 viewport holding the pager: three pages in its first
// child, a pagination of indicator toggles.
class PagingTest : public ::testing::Test {
protected:
    PagingTest() {
        engine::GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<ui::Canvas>().SetPixelSize({1000, 1000});
        canvas.AddComponent<ui::GraphicRaycaster>();
        canvas.AddComponent<ui::RectTransform>();
        engine::GameObject& viewport = canvas.CreateChild("Viewport");
        viewport.AddComponent<ui::RectTransform>().SetSizeDelta({1000, 500});
        engine::GameObject& object = viewport.CreateChild("Snap");
        // The object stays off until the pager has its pagination and its indicator prefab, so
        // that activation already finds both fields set.
        object.SetActive(false);
        object.AddComponent<ui::RectTransform>().SetSizeDelta({1000, 500});
        object.AddComponent<ui::Image>();
        engine::GameObject& pages = object.CreateChild("Pages");
        pages.AddComponent<ui::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            pages.CreateChild("Page" + std::to_string(i)).AddComponent<ui::RectTransform>();
        }
        engine::GameObject& pagination = canvas.CreateChild("Pagination");
        pagination.AddComponent<ui::RectTransform>();
        engine::GameObject& toggles = pagination.CreateChild("Toggles");
        toggles.AddComponent<ui::RectTransform>();
        auto& container = pagination.AddComponent<ItemContainer>();
        container.SetContainer(&toggles);
        engine::GameObject& indicator = canvas.CreateChild("Indicator");
        indicator.AddComponent<ui::RectTransform>();
        auto& toggle = indicator.AddComponent<ui::Toggle>();
        // The template is switched off and lies outside the pagination, so it is not counted among
        // the indicators.
        indicator.SetActive(false);
        snap = &object.AddComponent<HorizontalScrollSnap>();
        snap->Pagination = engine::ObjectRef<ItemContainer>(&container);
        snap->PrefabPageIndicator = engine::ObjectRef<ui::Toggle>(&toggle);
        object.SetActive(true);
        // Both listeners write into members of the fixture, and the group keeps their connections
        // for as long as the fixture lives.
        connections +=
            snap->GetSignalOnNextPageShow().AddListener([this](int page) { nextPages.push_back(page); });
        connections += snap->GetSignalOnPaginatorSwitched().AddListener(
            [this](bool previous, bool next) { switched.emplace_back(previous, next); });
        pagesTransform = &pages.GetTransform();
    }

    // A quick swipe: down at the centre, three moves and a release, 60 px a step.
    void Swipe(float step) {
        // With a step of -60 the pointer goes from 500 through 440, 380, 320 and 260 and is
        // released at 200. No Tick runs in between, so whatever a test sees right after the swipe
        // happened inside the event calls.
        Vector2 at{500, 500};
        events.PointerDown(at);
        for (int i = 0; i < 4; ++i) {
            at.x += step;
            events.PointerMove(at);
        }
        events.PointerUp({at.x + step, at.y});
    }
    // Runs 120 frames of 1/60 s, two seconds in all, after which the tests expect the pages to be
    // at rest.
    void Glide() {
        for (int i = 0; i < 120; ++i) {
            engine.Tick(1.0f / 60.0f);
        }
    }
    std::size_t Indicators() const { return snap->Pagination->Count(); }

    // Declared first and so destroyed last: the connections and the event system go before the
    // engine that holds the objects.
    engine::Engine engine;
    ui::EventSystem events;
    HorizontalScrollSnap* snap = nullptr;
    engine::Transform* pagesTransform = nullptr;
    signals::ConnectionGroup connections;
    std::vector<int> nextPages;
    // One (previous, next) pair for each signal, telling whether there is a page to turn to on
    // either side.
    std::vector<std::pair<bool, bool>> switched;
};

// A swipe to the left turns from page 0 to page 1; on the last page it glides back and shows no
// next page.
TEST_F(PagingTest, ASwipeLeftTurnsOnePageAndTheLastPageGlidesBack) {
    snap->InitScreen(3);
    // InitScreen alone also fills the pagination, one indicator a page.
    EXPECT_EQ(Indicators(), 3u);
    Swipe(-60.0f);
    // The page number changes at the release, before any frame has run; only the movement of the
    // pages takes time.
    EXPECT_EQ(snap->CurrentScreen(), 1);
    EXPECT_EQ(nextPages, std::vector<int>{1});
    ASSERT_FALSE(switched.empty());
    // Page 1 of 0 to 2 has a neighbour on both sides.
    EXPECT_EQ(switched.back(), std::make_pair(true, true));
    Glide();
    EXPECT_FALSE(snap->IsGliding());
    // Pages are 1000 wide, so page n rests at x = -1000 * n.
    EXPECT_EQ(pagesTransform->LocalPosition(), (Vector3{-1000.0f, 0.0f, 0.0f}));

    snap->NextScreen();
    Glide();
    // Page 2 is the last one: there is a way back but none forward.
    EXPECT_EQ(switched.back(), std::make_pair(true, false));
    // Emptied so that the check below sees only what the swipe on the last page adds.
    nextPages.clear();
    Swipe(-60.0f);
    EXPECT_TRUE(nextPages.empty());
    // The drag has pulled the pages off their place, so there is a way to glide back although the
    // page stays the same.
    EXPECT_TRUE(snap->IsGliding());
    Glide();
    EXPECT_EQ(snap->CurrentScreen(), 2);
    EXPECT_EQ(pagesTransform->LocalPosition(), (Vector3{-2000.0f, 0.0f, 0.0f}));
}

// A drag whose last move is almost vertical snaps back to the current page.
TEST_F(PagingTest, AMostlyVerticalLastMoveSnapsBack) {
    snap->InitScreen(3);
    events.PointerDown({500, 500});
    events.PointerMove({440, 500});
    events.PointerMove({380, 500});
    // The last move goes 2 px sideways and 40 px vertically, while the whole drag covers 122 px to
    // the left. Staying on page 0 shows that the last move decides, not the total distance.
    events.PointerUp({378, 540});
    EXPECT_EQ(snap->CurrentScreen(), 0);
    Glide();
    EXPECT_EQ(pagesTransform->LocalPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
}

// The indicators follow the page count: 5, then 3 (the first three kept), then 5 again.
TEST_F(PagingTest, TheIndicatorsFollowThePageCount) {
    snap->InitPaginator(5);
    ASSERT_EQ(Indicators(), 5u);
    // The pointers are kept to compare identity: shrinking must leave the first three objects in
    // place and in order, not build three new ones.
    const std::vector<IPullableObject*> five = snap->Pagination->CurrentItems();
    snap->InitPaginator(3);
    ASSERT_EQ(Indicators(), 3u);
    EXPECT_EQ(snap->Pagination->CurrentItems(),
              std::vector<IPullableObject*>(five.begin(), five.begin() + 3));
    snap->InitPaginator(5);
    EXPECT_EQ(Indicators(), 5u);
}

// A 300 x 200 viewport of cells 90 with spacing 10 holds 3 x 2; the seventh item opens the second
// page at its top left. Switching a child off rebuilds the list in the same frame, active first.
TEST(LayoutSnapTest, APageHoldsThreeByTwoAndTheSeventhItemOpensTheNextPage) {
    engine::Engine engine;
    engine::GameObject& viewport = engine.CreateGameObject("Viewport");
    viewport.AddComponent<ui::RectTransform>().SetSizeDelta({300, 200});
    engine::GameObject& grid = viewport.CreateChild("Grid");
    grid.SetActive(false);
    grid.AddComponent<ui::RectTransform>().SetSizeDelta({300, 200});
    std::vector<ui::RectTransform*> items;
    for (int i = 0; i < 7; ++i) {
        items.push_back(&grid.CreateChild("Item" + std::to_string(i)).AddComponent<ui::RectTransform>());
    }
    auto& snap = grid.AddComponent<HorizontalLayoutSnap>();
    snap._cellSize = {90, 90};
    snap._spacing = {10, 10};
    grid.SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(snap.HorizontalItemsCount(), 3);
    EXPECT_EQ(snap.VerticalItemsCount(), 2);
    EXPECT_EQ(snap.ItemsPerPage(), 6);
    // Three cells and two gaps take 3 * 90 + 2 * 10 = 290 of the 300 width, two rows take 190 of
    // the 200 height. Within a page the step is 100, and rows run towards negative y. The next
    // page starts at 290, right after the last cell, without a gap of spacing.
    const Vector2 expected[] = {{0, 0}, {100, 0}, {200, 0}, {0, -100}, {100, -100}, {200, -100}, {290, 0}};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(items[i]->AnchoredPosition(), expected[i]) << "item " << i;
        EXPECT_EQ(items[i]->Size(), (Vector2{90, 90}));
    }

    items[0]->GetGameObject().SetActive(false);
    engine.Tick(0.1f);
    // Item 1 moves into the first place, and item 0, now behind the six active ones, takes the
    // seventh place on the second page.
    EXPECT_EQ(items[1]->AnchoredPosition(), (Vector2{0, 0})) << "the active ones first";
    EXPECT_EQ(items[0]->AnchoredPosition(), (Vector2{290, 0})) << "the inactive one last";
}

// A cell plus spacing of 0 counts no cell and places nothing, said once.
TEST(LayoutSnapTest, ACellOfNoWidthPlacesNothing) {
    engine::Engine engine;
    engine::ScopedLogCapture log;
    // The active channels are shared by the whole process, so the old value is kept and put back
    // at the end. The checks in between are EXPECTs, which do not leave the test early; a failing
    // ASSERT would skip the restore.
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::Ui);
    engine::GameObject& viewport = engine.CreateGameObject("Viewport");
    viewport.AddComponent<ui::RectTransform>().SetSizeDelta({300, 200});
    engine::GameObject& grid = viewport.CreateChild("Grid");
    grid.SetActive(false);
    grid.AddComponent<ui::RectTransform>();
    auto& item = grid.CreateChild("Item").AddComponent<ui::RectTransform>();
    // An arbitrary position that no layout would give, so any placing would show.
    item.SetAnchoredPosition({7, 7});
    auto& snap = grid.AddComponent<HorizontalLayoutSnap>();
    snap._cellSize = {0, 0};
    grid.SetActive(true);
    engine.Tick(0.1f);
    // A second frame, to show that the warning is not repeated with each update.
    engine.Tick(0.1f);
    EXPECT_EQ(item.AnchoredPosition(), (Vector2{7, 7}));
    EXPECT_EQ(snap.ItemsPerPage(), 6) << "the default";
    int warnings = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        warnings += entry.message.find("HorizontalLayoutSnap") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    Logging::ActiveChannels(saved);
}

// A 300 x 200 scroll view over a grid of 90 cells spaced 10, filled row by row: three cells fit,
// and scrolling stays off; five overflow the row, and scrolling comes on over a content of five.
TEST(ScrollMovementTriggerTest, ScrollingIsOnOnlyWhenTheContentOverflows) {
    for (const int cells : {3, 5}) {
        engine::Engine engine;
        engine::GameObject& view = engine.CreateGameObject("View");
        view.SetActive(false);
        view.AddComponent<ui::RectTransform>().SetSizeDelta({300, 200});
        auto& scroll = view.AddComponent<ui::ScrollRect>();
        engine::GameObject& content = view.CreateChild("Content");
        auto& rect = content.AddComponent<ui::RectTransform>();
        // Anchored to all four sides with no size of its own, the content is as wide as the view,
        // 300, until something resizes it.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        auto& grid = content.AddComponent<ui::GridLayoutGroup>();
        grid.SetCellSize({90, 90});
        grid.SetSpacing({10, 10});
        grid.SetConstraint(ui::GridLayoutGroup::Constraint::FixedRowCount);
        grid.SetConstraintCount(1);
        for (int i = 0; i < cells; ++i) {
            content.CreateChild("Cell" + std::to_string(i)).AddComponent<ui::RectTransform>();
        }
        auto& trigger = view.AddComponent<ScrollMovementTrigger>();
        view.SetActive(true);
        // Layout and trigger run twice, because a refresh can change the content's width. The
        // second round has to come to the same answer from the new width.
        grid.Rebuild();
        trigger.Refresh();
        grid.Rebuild();
        trigger.Refresh();
        // With a single row this count equals the number of cells.
        EXPECT_EQ(trigger.CurrentVerticalItemsCount(), cells);
        EXPECT_EQ(trigger.IsScrollOverContainer(), cells == 5) << cells;
        EXPECT_EQ(scroll.IsEnabled(), cells == 5) << cells;
        // Five cells count 100 each, the last gap included, which makes 500. Three need only 290
        // and leave the content at the view's 300.
        EXPECT_EQ(rect.Size().x, cells == 5 ? 500.0f : 300.0f);
    }
}

}  // namespace paging_tests
}  // namespace fd::test
