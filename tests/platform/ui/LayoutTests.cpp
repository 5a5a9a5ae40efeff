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

    RectTransform& AddChild(Vector2 size) {
        return *MakeRect(panel, "Child" + std::to_string(panel.ChildCount()), {999, 999}, size)
                    .GetComponent<RectTransform>();
    }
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

    EXPECT_EQ(ScreenOf(0), (Rect{{65, 80}, {115, 120}}));
    EXPECT_EQ(ScreenOf(1), (Rect{{120, 70}, {200, 130}}));
    EXPECT_EQ(ScreenOf(3), (Rect{{205, 90}, {235, 110}}));
    EXPECT_EQ(layout.LaidOutChildren().size(), 3u);
}

TEST_F(LayoutTest, VerticalStacksFromTheAlignedCorner) {
    VerticalLayoutGroup& layout = panel.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(10);
    AddChild({50, 40});
    AddChild({80, 60});
    layout.Rebuild();
    EXPECT_EQ(ScreenOf(0), (Rect{{0, 160}, {50, 200}}));
    EXPECT_EQ(ScreenOf(1), (Rect{{0, 90}, {80, 150}}));

    layout.SetChildAlignment(TextAnchor::LowerRight);
    layout.Rebuild();
    EXPECT_EQ(ScreenOf(0), (Rect{{250, 70}, {300, 110}}));
    EXPECT_EQ(ScreenOf(1), (Rect{{220, 0}, {300, 60}}));
}

TEST_F(LayoutTest, LayoutRunsAtTheEndOfEachFrame) {
    VerticalLayoutGroup& layout = panel.AddComponent<VerticalLayoutGroup>();
    AddChild({50, 40});
    engine.Tick(0.016f);
    EXPECT_EQ(ScreenOf(0), (Rect{{0, 160}, {50, 200}}));
    AddChild({50, 40});
    layout.SetPadding({0, 0, 20, 0});
    engine.Tick(0.016f);
    EXPECT_EQ(ScreenOf(0), (Rect{{0, 140}, {50, 180}}));
    EXPECT_EQ(ScreenOf(1), (Rect{{0, 100}, {50, 140}}));
}

struct GridCase {
    const char* name;
    std::function<void(GridLayoutGroup&)> configure;
    Rect first;
    Rect fifth;
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesFiveCells) {
    GridLayoutGroup& grid = panel.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    GetParam().configure(grid);
    for (int i = 0; i < 5; ++i) {
        AddChild({7, 7});
    }
    grid.Rebuild();
    EXPECT_EQ(ScreenOf(0), GetParam().first);
    EXPECT_EQ(ScreenOf(4), GetParam().fifth);
    EXPECT_EQ(panel.GetChild(2).GetComponent<RectTransform>()->Size(), (Vector2{100, 50}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{
            "FlexibleFitsTwoColumns", [](GridLayoutGroup&) {}, {{0, 150}, {100, 200}}, {{0, 30}, {100, 80}}},
        GridCase{"ThreeColumnsFromUpperRight",
                 [](GridLayoutGroup& grid) {
                     grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
                     grid.SetConstraintCount(3);
                     grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
                 },
                 {{220, 150}, {320, 200}},
                 {{110, 90}, {210, 140}}},
        GridCase{"TwoRowsFilledByColumn",
                 [](GridLayoutGroup& grid) {
                     grid.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
                     grid.SetConstraintCount(2);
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

}  // namespace layout_tests
}  // namespace fd::ui::test
