/*
 * Checks how a ScrollRect turns a request into a content position, whether it comes as a direct
 * position, a normalized one, a movement in screen pixels or a turn of the wheel. The fixture puts
 * larger content inside a viewport and logs the reported changes; the tests then drive that one
 * scroll and read ContentPosition() back. While the content is larger than the viewport and its
 * pivot is the bottom-left corner, clamped positions are zero or negative: x falls to show the
 * right end, y falls to show the top.
 */
#include <string>
#include <vector>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace scroll_rect_tests {

using engine::Vector2;

// A 200 x 200 viewport at the screen origin with a content rectangle inside.
class ScrollRectTest : public UiTestScene {
protected:
    // Members are initialised in declaration order, so view must stay declared ahead of scroll and
    // content, which are made from it. The content starts at y -400 with height 600, so its top
    // edge lies at 200, level with the viewport's top.
    ScrollRectTest()
        : view(MakeImage(root, "View", {0, 0}, {200, 200})),
          scroll(view.AddComponent<ScrollRect>()),
          content(*MakeRect(view, "Content", {0, -400}, {400, 600}).GetComponent<RectTransform>()) {
        scroll.SetContent(&content);
        // The reported value is the normalized position, not the content position. The listener is
        // added after SetContent, so the log holds nothing that call might report.
        scroll.OnValueChanged()
            .AddListener([this](const Vector2& position) { changes.push_back(position); })
            .Forget();
    }

    engine::GameObject& view;
    ScrollRect& scroll;
    RectTransform& content;
    std::vector<Vector2> changes;
};

struct ClampCase {
    const char* name;
    Vector2 contentSize;
    Vector2 contentPivot;
    ScrollRect::MovementType movement;
    Vector2 requested;
    Vector2 expected;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base next to the fixture's.
class ScrollRectClampTest : public ScrollRectTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScrollRectClampTest, ContentPositionIsClamped) {
    const ClampCase& row = GetParam();
    // Size, pivot and movement type go in before the request, because the limits the request is
    // held to depend on them.
    content.SetSizeDelta(row.contentSize);
    content.SetPivot(row.contentPivot);
    scroll.SetMovement(row.movement);
    scroll.SetContentPosition(row.requested);
    EXPECT_EQ(scroll.ContentPosition(), row.expected);
}

// Content of 400 x 600 in a 200 x 200 viewport can move 400 - 200 = 200 in x and 600 - 200 = 400
// in y, so x stays in -200..0 and y in -400..0. Content of 100 x 100 ignores the request: its
// pivot {0, 1} is put at the same fraction of the viewport, {0 * 200, 1 * 200}.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollRectClampTest,
                         ::testing::Values(ClampCase{"LargeContentShowsNoGapAtTheStart",
                                                     {400, 600},
                                                     {0, 0},
                                                     ScrollRect::MovementType::Clamped,
                                                     {50, 10},
                                                     {0, 0}},
                                           ClampCase{"LargeContentShowsNoGapAtTheEnd",
                                                     {400, 600},
                                                     {0, 0},
                                                     ScrollRect::MovementType::Clamped,
                                                     {-500, -700},
                                                     {-200, -400}},
                                           ClampCase{"LargeContentMovesFreelyInside",
                                                     {400, 600},
                                                     {0, 0},
                                                     ScrollRect::MovementType::Clamped,
                                                     {-120, -30},
                                                     {-120, -30}},
                                           ClampCase{"SmallContentRestsWhereItsPivotSays",
                                                     {100, 100},
                                                     {0, 1},
                                                     ScrollRect::MovementType::Clamped,
                                                     {30, 30},
                                                     {0, 200}},
                                           ClampCase{"UnrestrictedDoesNotClamp",
                                                     {400, 600},
                                                     {0, 0},
                                                     ScrollRect::MovementType::Unrestricted,
                                                     {50, 10},
                                                     {50, 10}}),
                         [](const ::testing::TestParamInfo<ClampCase>& row) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(row.param.name);
                         });

TEST_F(ScrollRectTest, NormalizedPositionRunsFromStartToEnd) {
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 1}));  // left edge and top edge shown
    // Half of the 200 pixels of horizontal travel gives x -100; vertical 0 is the bottom end,
    // where y is 0.
    scroll.SetNormalizedPosition({0.5f, 0.0f});
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{-100, 0}));
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0.5f, 0.0f}));
    scroll.SetNormalizedPosition({2.0f, -1.0f});  // kept in range
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{-200, 0}));
    // Only y changes: a quarter of the 400 pixels of travel, counted from the bottom, is -100.
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{-200, -100}));
    EXPECT_EQ(changes, (std::vector<Vector2>{{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.25f}}));

    // No change, no report.
    scroll.SetContentPosition({-200, -100});
    EXPECT_EQ(changes.size(), 3u);

    // Content no larger than the viewport has nowhere to scroll.
    content.SetSizeDelta({200, 50});
    EXPECT_EQ(scroll.NormalizedPosition().x, 0.0f);
}

TEST_F(ScrollRectTest, ScrollByMovesOnEnabledAxesInScreenPixels) {
    scroll.SetHorizontal(false);
    scroll.ScrollBy({-50, 30});
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, -370}));
    scroll.ScrollBy({0, 1000});  // clamped at the end
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, 0}));

    // Under a scaled viewport a screen pixel is half a content pixel.
    view.GetTransform().SetLocalScale({2, 2, 1});
    // The viewport's scale of 2 halves the movement: -40 screen pixels become -20 for the content.
    scroll.ScrollBy({0, -40});
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, -20}));
}

TEST_F(ScrollRectTest, WheelOverTheViewScrollsTheContent) {
    scroll.SetHorizontal(false);
    scroll.SetScrollSensitivity(30);
    // One wheel step is worth the sensitivity, so -1 moves y by +30, from -400 to -370.
    events.Scroll({100, 100}, {0, -1});  // towards the player: the content moves up
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, -370}));
    // Two steps back would give -370 - 60 = -430, past the limit of -400.
    events.Scroll({100, 100}, {0, 2});  // away: back down, clamped at the top
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, -400}));
    // With horizontal scrolling off, the x delta of 2 drives y by +60. The sign differs from a
    // vertical wheel, where a positive delta lowers y.
    events.Scroll({100, 100}, {2, 0});  // a sideways wheel scrolls the one enabled axis
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, -340}));
    events.Scroll({500, 500}, {0, -1});  // not over the view
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, -340}));
}

}  // namespace scroll_rect_tests
}  // namespace fd::ui::test
