#include <string>
#include <vector>

#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "platform/engine/Vector2Int.h"

namespace fd::test::split_cells_tests {

using Cells = std::vector<engine::Vector2Int>;

// The cells a split sends: of three (the building's own first, then the two found), the two nearest
// to the drop cell, list order winning ties; two are sent as they are; fewer refuse the split.
struct ChooseCase {
    const char* name;
    Cells cells;
    engine::Vector2Int drop;
    Cells chosen;
};

class SplitCellsTest : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(SplitCellsTest, TheNearestCellsToTheDropAreKept) {
    EXPECT_EQ(SplitDragAndDropBehaviour::ChooseCells(GetParam().cells, GetParam().drop), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SplitCellsTest,
    ::testing::Values(
        ChooseCase{"TheFarthestOfThreeGoes", {{17, 24}, {30, 30}, {16, 23}}, {15, 24}, {{16, 23}, {17, 24}}},
        // The own cell and the second found cell lie as far from the drop: the own cell comes first.
        ChooseCase{"TheOwnCellWinsATie", {{17, 24}, {40, 40}, {13, 24}}, {15, 24}, {{17, 24}, {13, 24}}},
        ChooseCase{"TheFirstFoundWinsATieWithTheSecond",
                   {{30, 30}, {15, 26}, {15, 22}},
                   {15, 24},
                   {{15, 26}, {15, 22}}},
        ChooseCase{"TwoAreSentInListOrder", {{30, 30}, {15, 24}}, {15, 24}, {{30, 30}, {15, 24}}},
        ChooseCase{"OneIsNoRoom", {{17, 24}}, {15, 24}, {}}, ChooseCase{"NoneIsNoRoom", {}, {15, 24}, {}}),
    [](const ::testing::TestParamInfo<ChooseCase>& each) { return std::string(each.param.name); });

// A cancelled split lands the building on the kept cell nearest to the drop, the first at equal
// distance: its own cell when that is as near as a found one.
TEST(SplitCellsNearestTest, TheNearestKeptCellTheFirstOnATie) {
    EXPECT_EQ(SplitDragAndDropBehaviour::NearestCell({{17, 24}, {13, 24}}, {15, 24}),
              (engine::Vector2Int{17, 24}));
    EXPECT_EQ(SplitDragAndDropBehaviour::NearestCell({{17, 24}, {14, 24}}, {15, 24}),
              (engine::Vector2Int{14, 24}));
}

}  // namespace fd::test::split_cells_tests
