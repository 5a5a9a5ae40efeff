/*
 * Checks how a block's cliff and unplayable cells are read from JSON lists of points. Both loaders
 * replace their own list when the text is acceptable, and the cliff loader is also shown to leave
 * its list untouched when it is not.
 */
#include <string>
#include <vector>

#include "city/mapobjects/BlockServiceAsset.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace block_service_asset_tests {

using Cells = std::vector<engine::Vector2Int>;

TEST(BlockServiceAssetTest, PointsBecomeCellsTruncatedTowardZero) {
    struct Case {
        const char* text;
        Cells cells;
    };
    // Truncation drops the fraction towards zero, so -1.2 gives -1 where rounding down would give
    // -2, and -0.5 gives 0. Empty or blank text counts as an empty list and succeeds.
    const std::vector<Case> cases{
        {R"([{"x": 2.9, "y": -1.2}])", {{2, -1}}},
        {R"([{"x": 3, "y": 7}, {"x": 4.5, "y": 7}, {"x": -0.5, "y": 0.99}])", {{3, 7}, {4, 7}, {0, 0}}},
        {"[]", {}},
        {"", {}},
        {"  \n", {}},
    };
    for (const Case& row : cases) {
        BlockServiceAsset asset;
        // Both lists start filled, so a loader that appended, or wrote to the wrong list, would be
        // noticed.
        asset.CliffPoints = {{9, 9}};
        asset.UnplayablePoints = {{8, 8}};
        EXPECT_TRUE(asset.LoadCliffsFromJson(row.text)) << row.text;
        EXPECT_EQ(asset.CliffPoints, row.cells) << row.text;
        EXPECT_EQ(asset.UnplayablePoints, (Cells{{8, 8}})) << "the other list stays";
        EXPECT_TRUE(asset.LoadUnplayableZonesJson(row.text)) << row.text;
        EXPECT_EQ(asset.UnplayablePoints, row.cells) << row.text;
    }
}

TEST(BlockServiceAssetTest, ATextOfAnotherShapeChangesNothing) {
    // Covers an object instead of a list, a missing or textual coordinate, a number far beyond int
    // (1e20), points given as arrays, broken JSON and null.
    for (const std::string text : {R"({"x": 1, "y": 2})", R"([{"x": 1}])", R"([{"x": "1", "y": 2}])",
                                   R"([{"x": 1e20, "y": 2}])", R"([[1, 2]])", "[{", "null"}) {
        BlockServiceAsset asset;
        asset.CliffPoints = {{9, 9}};
        EXPECT_FALSE(asset.LoadCliffsFromJson(text)) << text;
        EXPECT_EQ(asset.CliffPoints, (Cells{{9, 9}})) << text;
    }
}

}  // namespace block_service_asset_tests
}  // namespace fd::test
