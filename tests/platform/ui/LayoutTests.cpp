/*
 * Checks where horizontal, vertical, grid, radial and flow layout groups put the children of one
 * 300 x 200 panel. A test adds a group to the panel, adds children of known sizes, triggers a
 * layout and compares screen rectangles by child index. Layout is triggered by an explicit
 * rebuild, by an engine tick or, for the radial start angle, by the setter itself. Screen y grows
 * upwards, so the first row or the top of a stack ends at y = 200.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace layout_tests {

using engine::Vector2;

// A 300 x 200 panel at the screen origin whose children a layout group places.
class LayoutTest : public UiTestScene {
protected:
    LayoutTest() : panel(MakeRect(root, "Panel", {0, 0}, {300, 200})) {}

    // Children start at (999, 999), far from any expected place, so one that the group fails to
    // move shows up in the comparison. The returned rectangle lets a test change the pivot or
    // deactivate the child before the layout runs.
    RectTransform& AddChild(Vector2 size) {
        return *MakeRect(panel, "Child" + std::to_string(panel.ChildCount()), {999, 999}, size)
                    .GetComponent<RectTransform>();
    }
    // The index counts inactive children too, so a child after a skipped one keeps its higher
    // index.
    Rect ScreenOf(std::size_t child) const {
        return panel.GetChild(child).GetComponent<RectTransform>()->ScreenRect();
    }

    engine::GameObject& panel;
};

TEST_F(LayoutTest, HorizontalPlacesChildrenWithPaddingSpacingAndAlignment) {
    HorizontalLayoutGroup& layout = panel.AddComponent<HorizontalLayoutGroup>();
    layout.SetPadding({10, 10, 5, 5});
    layout.SetSpacing(5);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    AddChild({50, 40});
    AddChild({80, 60}).SetPivot({0.5f, 0.5f});  // placement does not depend on the pivot
    AddChild({10, 10}).GetGameObject().SetActive(false);
    AddChild({30, 20});
    layout.Rebuild();

    // The three active children take 50 + 80 + 30 plus two gaps of 5, which is 170. The padded
    // width is 280 starting at x = 10, so the row starts at 10 + (280 - 170) / 2 = 65. Vertically
    // each child is centred on y = 100 by its own height.
    EXPECT_EQ(ScreenOf(0), (Rect{{65, 80}, {115, 120}}));
    EXPECT_EQ(ScreenOf(1), (Rect{{120, 70}, {200, 130}}));
    // The inactive child takes neither width nor a gap: this one starts 5 after the second child's
    // right edge at 200.
    EXPECT_EQ(ScreenOf(3), (Rect{{205, 90}, {235, 110}}));
    EXPECT_EQ(layout.LaidOutChildren().size(), 3u);
}

TEST_F(LayoutTest, VerticalStacksFromTheAlignedCorner) {
    VerticalLayoutGroup& layout = panel.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(10);
    AddChild({50, 40});
    AddChild({80, 60});
    layout.Rebuild();
    // The stack starts at the top edge, 200, and goes down: 40 for the first child, a gap of 10,
    // then 60 for the second.
    EXPECT_EQ(ScreenOf(0), (Rect{{0, 160}, {50, 200}}));
    EXPECT_EQ(ScreenOf(1), (Rect{{0, 90}, {80, 150}}));

    layout.SetChildAlignment(TextAnchor::LowerRight);
    layout.Rebuild();
    // The block is 40 + 10 + 60 = 110 high and now rests on the bottom edge, so the first child
    // spans 70 to 110. Both children end at x = 300 despite their different widths.
    EXPECT_EQ(ScreenOf(0), (Rect{{250, 70}, {300, 110}}));
    EXPECT_EQ(ScreenOf(1), (Rect{{220, 0}, {300, 60}}));
}

TEST_F(LayoutTest, LayoutRunsAtTheEndOfEachFrame) {
    VerticalLayoutGroup& layout = panel.AddComponent<VerticalLayoutGroup>();
    AddChild({50, 40});
    // No rebuild is called in this test; the tick alone has to place the children.
    engine.Tick(0.016f);
    EXPECT_EQ(ScreenOf(0), (Rect{{0, 160}, {50, 200}}));
    AddChild({50, 40});
    // The third padding value is the top one: it moves the first child's upper edge from 200 to
    // 180.
    layout.SetPadding({0, 0, 20, 0});
    engine.Tick(0.016f);
    EXPECT_EQ(ScreenOf(0), (Rect{{0, 140}, {50, 180}}));
    EXPECT_EQ(ScreenOf(1), (Rect{{0, 100}, {50, 140}}));
}

struct GridCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the cases and
    // hold only characters that GoogleTest accepts in names.
    const char* name;
    std::function<void(GridLayoutGroup&)> configure;
    // Expected screen rectangles of children 0 and 4; together they reveal the column count, the
    // start corner and the fill direction.
    Rect first;
    Rect fifth;
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesFiveCells) {
    GridLayoutGroup& grid = panel.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    // Runs after the common cell size and spacing are set and before any child exists, so a case
    // states just what differs.
    GetParam().configure(grid);
    for (int i = 0; i < 5; ++i) {
        // The size differs from the cell size on purpose: the last check then proves that the grid
        // resizes its children.
        AddChild({7, 7});
    }
    grid.Rebuild();
    EXPECT_EQ(ScreenOf(0), GetParam().first);
    EXPECT_EQ(ScreenOf(4), GetParam().fifth);
    EXPECT_EQ(panel.GetChild(2).GetComponent<RectTransform>()->Size(), (Vector2{100, 50}));
}

// With flexible columns, two cells need 210 pixels and three would need 320, so five cells form a
// 210 x 170 block of two columns and three rows. Its top is at 200, which puts the fifth cell at y
// = 30 to 80. Starting from the lower left reverses the rows inside the same block without moving
// it. Centring moves the block to x = (300 - 210) / 2 = 45 and y = (200 - 170) / 2 = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{
            "FlexibleFitsTwoColumns", [](GridLayoutGroup&) {}, {{0, 150}, {100, 200}}, {{0, 30}, {100, 80}}},
        GridCase{"ThreeColumnsFromUpperRight",
                 [](GridLayoutGroup& grid) {
                     grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
                     // A fixed count is kept even when it does not fit: the block is 320 wide and
                     // runs 20 past the panel's right edge. From the upper right, the fifth cell
                     // is the second from the right in the second row.
                     grid.SetConstraintCount(3);
                     grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
                 },
                 {{220, 150}, {320, 200}},
                 {{110, 90}, {210, 140}}},
        GridCase{"TwoRowsFilledByColumn",
                 [](GridLayoutGroup& grid) {
                     grid.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
                     grid.SetConstraintCount(2);
                     // Filling by column puts two cells in each of the first two columns, so the
                     // fifth opens the third column at x = 2 * 110 = 220.
                     grid.SetStartAxis(GridLayoutGroup::Axis::Vertical);
                 },
                 {{0, 150}, {100, 200}},
                 {{220, 150}, {320, 200}}},
        GridCase{"FromLowerLeft",
                 [](GridLayoutGroup& grid) { grid.SetStartCorner(GridLayoutGroup::Corner::LowerLeft); },
                 {{0, 30}, {100, 80}},
                 {{0, 150}, {100, 200}}},
        GridCase{"BlockCentred",
                 [](GridLayoutGroup& grid) { grid.SetChildAlignment(TextAnchor::MiddleCenter); },
                 {{45, 135}, {145, 185}},
                 {{45, 15}, {145, 65}}}),
    [](const ::testing::TestParamInfo<GridCase>& row) { return std::string(row.param.name); });

// The centre of a child's screen rectangle.
Vector2 CentreOf(const Rect& rect) {
    return {(rect.min.x + rect.max.x) * 0.5f, (rect.min.y + rect.max.y) * 0.5f};
}

TEST_F(LayoutTest, RadialPutsARingOnTheCircleFromItsStartAngle) {
    RadialLayoutGroup& layout = panel.AddComponent<RadialLayoutGroup>();
    layout.SetRadius(100);
    for (int i = 0; i < 4; ++i) {
        AddChild({20, 20});
    }
    struct Case {
        float start;
        std::vector<Vector2> centres;
    };
    // The panel's centre is (150, 100); angles count counter-clockwise from the right.
    for (const Case& row :
         {Case{0, {{250, 100}, {150, 200}, {50, 100}, {150, 0}}},
          Case{90, {{150, 200}, {50, 100}, {150, 0}, {250, 100}}},
          Case{45, {{220.71f, 170.71f}, {79.29f, 170.71f}, {79.29f, 29.29f}, {220.71f, 29.29f}}}}) {
        // Four children share the full circle, so they stand 90 degrees apart. At a start of 45
        // the first centre is 100 * 0.7071 = 70.71 right of and above the panel's centre.
        layout.SetStartAngle(row.start);  // lays out at once
        for (std::size_t i = 0; i < row.centres.size(); ++i) {
            const Rect rect = ScreenOf(i);
            EXPECT_NEAR(CentreOf(rect).x, row.centres[i].x, 0.01f) << row.start << " child " << i;
            EXPECT_NEAR(CentreOf(rect).y, row.centres[i].y, 0.01f) << row.start << " child " << i;
            EXPECT_NEAR(rect.max.x - rect.min.x, 20.0f, 0.001f);
        }
    }
}

TEST_F(LayoutTest, RadialWithAFixedStepAndPaddingMovesTheCentre) {
    RadialLayoutGroup& layout = panel.AddComponent<RadialLayoutGroup>();
    layout.SetRadius(50);
    layout.SetFitToCircle(false);
    layout.SetAngleStep(180);
    layout.SetPadding({100, 0, 0, 0});  // the padded area's centre is (200, 100)
    AddChild({10, 10});
    AddChild({10, 10}).GetGameObject().SetActive(false);  // not laid out: the next is the second
    AddChild({10, 10});
    layout.Rebuild();
    EXPECT_NEAR(CentreOf(ScreenOf(0)).x, 250.0f, 0.01f);
    // The second active child stands at 180 degrees, 50 left of x = 200. Had the inactive one used
    // up a step, this child would be at 360 degrees, back at x = 250.
    EXPECT_NEAR(CentreOf(ScreenOf(2)).x, 150.0f, 0.01f);
    EXPECT_NEAR(CentreOf(ScreenOf(2)).y, 100.0f, 0.01f);
}

TEST_F(LayoutTest, FlowWrapsIntoRowsWithBothSpacings) {
    FlowLayoutGroup& layout = panel.AddComponent<FlowLayoutGroup>();
    layout.SetSpacingX(10);
    layout.SetSpacingY(5);
    // 90 + 10 + 90 + 10 + 90 = 290 fits the 300 pixels; a fourth card wraps.
    for (int i = 0; i < 4; ++i) {
        AddChild({90, 40});
    }
    AddChild({250, 30});
    AddChild({400, 20});  // wider than the panel: a row of its own
    layout.Rebuild();
    // The rows hold three cards, one card, the 250 wide child and the 400 wide child.
    EXPECT_EQ(layout.RowCount(), 4);
    EXPECT_EQ(ScreenOf(0), (Rect{{0, 160}, {90, 200}}));
    EXPECT_EQ(ScreenOf(2), (Rect{{200, 160}, {290, 200}}));
    // The next row's top is 200 - 40 - 5 = 155: the row height plus the vertical spacing below the
    // first row.
    EXPECT_EQ(ScreenOf(3), (Rect{{0, 115}, {90, 155}}));
    // The fifth does not fit beside the fourth (90 + 10 + 250 > 300).
    EXPECT_EQ(ScreenOf(4), (Rect{{0, 80}, {250, 110}}));
    EXPECT_EQ(ScreenOf(5), (Rect{{0, 55}, {400, 75}}));
}

TEST_F(LayoutTest, FlowCentresEachRowInTheBlock) {
    FlowLayoutGroup& layout = panel.AddComponent<FlowLayoutGroup>();
    layout.SetSpacingX(10);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    AddChild({140, 40});
    AddChild({140, 40});
    AddChild({60, 40});
    layout.Rebuild();
    // The block is 290 wide, centred in 300; the second row's 60 sit in its middle.
    EXPECT_EQ(ScreenOf(0), (Rect{{5, 160}, {145, 200}}));
    // The first two children and their gap fill 290, so the third wraps. Its row starts at 5 +
    // (290 - 60) / 2 = 120, and with no vertical spacing set it touches the row above.
    EXPECT_EQ(ScreenOf(2), (Rect{{120, 120}, {180, 160}}));
}

}  // namespace layout_tests
}  // namespace fd::ui::test
