/*
 * Checks how a ScrollSnap divides scrolling content into pages and settles on one of them, whether
 * code or a drag moves it. The fixture puts both components on one view and logs page changes; a
 * test fills the content first, since without items there are no pages. Pages are spread evenly
 * over the scroll range, which depends on the content's width of 1000 and not on the item count.
 */
#include <vector>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace scroll_snap_tests {

using engine::Vector2;

// A 200-pixel viewport over a content of `items` cells, four to a page.
class ScrollSnapTest : public UiTestScene {
protected:
    ScrollSnapTest()
        : view(MakeImage(root, "View", {0, 0}, {200, 200})),
          scroll(view.AddComponent<ScrollRect>()),
          snap(view.AddComponent<ScrollSnap>()),
          content(MakeRect(view, "Content", {0, 0}, {1000, 200})) {
        scroll.SetContent(content.GetComponent<RectTransform>());
        scroll.SetVertical(false);
        snap.SetItemsPerPage(4);
        snap.OnPageChange().AddListener([this](int page) { changes.push_back(page); }).Forget();
    }

    // Adds to the items already there, then refreshes the snap so that it takes in the new ones.
    void Fill(int items) {
        for (int i = 0; i < items; ++i) {
            MakeImage(content, "Item", {static_cast<float>(i) * 50.0f, 0}, {50, 200});
        }
        snap.UpdateListItemsPositions();
    }

    engine::GameObject& view;
    ScrollRect& scroll;
    ScrollSnap& snap;
    engine::GameObject& content;
    std::vector<int> changes;
};

TEST_F(ScrollSnapTest, PagesCountTheActiveItemsOfTheContent) {
    snap.UpdateListItemsPositions();
    EXPECT_EQ(snap.PageCount(), 0);
    Fill(10);
    // Ten items at four a page fill two pages and start a third.
    EXPECT_EQ(snap.PageCount(), 3);
    // Eight active items remain, exactly two pages; without the refresh below, the test would not
    // ask for a new count.
    content.GetChild(9).SetActive(false);
    content.GetChild(8).SetActive(false);
    snap.UpdateListItemsPositions();
    EXPECT_EQ(snap.PageCount(), 2) << "inactive items are no page's";
}

TEST_F(ScrollSnapTest, ChangePageMovesTheContentAndReportsOnlyRealChanges) {
    Fill(12);
    snap.ChangePage(1);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.5f);
    snap.ChangePage(7);
    EXPECT_EQ(snap.CurrentPage(), 2) << "clamped to the last page";
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 1.0f);
    // Page 2 is already current, so this call adds nothing to the log.
    snap.ChangePage(2);
    snap.PrevScreen();
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(ScrollSnapTest, ADragThatEndsSnapsToTheNearestPage) {
    Fill(12);                              // 3 pages over 800 pixels of scrolling
    // The page stops lie at 0, 400 and 800 pixels of scrolling, so the border between pages 0 and
    // 1 is at 200.
    events.Drag({150, 100}, {-130, 100});  // 280 pixels: past the middle between pages 0 and 1
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.5f);
    events.Drag({150, 100}, {140, 100});  // 10 pixels: back to page 1
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(ScrollSnapTest, ALockedViewIgnoresDragsButCodeStillTurnsPages) {
    Fill(12);
    snap.LockScrolling(true);
    events.Drag({150, 100}, {-300, 100});
    EXPECT_EQ(snap.CurrentPage(), 0);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.0f);
    snap.ChangePage(2);
    EXPECT_EQ(snap.CurrentPage(), 2);
    snap.LockScrolling(false);
    // Page 2 rests at 800; dragging 300 to the right leaves 500, nearer to 400 than to 800.
    events.Drag({150, 100}, {450, 100});
    EXPECT_EQ(snap.CurrentPage(), 1) << "unlocked, a drag of 300 pixels back lands on the middle page";
}

}  // namespace scroll_snap_tests
}  // namespace fd::ui::test
