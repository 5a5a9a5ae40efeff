/*
 * Checks which map object kinds count as available building types: 3, 4, 5 and 7 do not, while the
 * other values tried do.
 */
#include "city/mapobjects/MapObjectExtensions.h"

#include <gtest/gtest.h>

namespace fd {
namespace map_object_extensions_tests {

TEST(MapObjectExtensionsTest, OnlyTheFixedKindsAreNoBuildings) {
    struct Row {
        int kind;
        bool available;
    };
    // Kind 6 passes between refused neighbours, so a plain range from 3 to 7 would fail.
    const Row rows[] = {{3, false}, {4, false}, {5, false}, {7, false}, {0, true},
                        {1, true},  {2, true},  {6, true},  {8, true},  {20, true}};
    for (const Row& row : rows) {
        EXPECT_EQ(MapObjectExtensions::IsAvailableBuildingType(static_cast<MapObjectintTypes>(row.kind)),
                  row.available)
            << row.kind;
    }
}

}  // namespace map_object_extensions_tests
}  // namespace fd
