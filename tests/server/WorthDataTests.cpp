/*
 * Checks the defaults of WorthData, its growing local ids, and that a clone equals its original
 * while taking an id of its own.
 */
#include <set>

#include "server/WorthData.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

TEST(WorthDataTest, NewItemsHaveDefaultsAndDistinctLocalIds) {
    const WorthData first;
    const WorthData second(WorthType::Products, 7, 3);
    EXPECT_EQ(first.Type, WorthType::None);
    EXPECT_EQ(second.Level, 0);
    EXPECT_EQ(second.Sector, BusinessSectorsTypes::Town);
    EXPECT_FALSE(second.IgnoreReward);
    EXPECT_GT(second.LocalId, first.LocalId);
}

TEST(WorthDataTest, ClonesEqualTheOriginalButHaveTheirOwnIdsAndDefaults) {
    WorthData original(WorthType::Building, 10, 1, 2);
    original.IgnoreReward = true;
    original.Sector = BusinessSectorsTypes::Farm;
    const auto a = original.Clone();
    const auto b = original.Clone();
    // Holds although ids, sector and IgnoreReward differ, so equality looks at none of these.
    EXPECT_TRUE(a->IsEqual(original));
    EXPECT_TRUE(a->IsEqual(*b));
    // A set drops duplicates, so size 3 means three distinct ids.
    EXPECT_EQ((std::set<int>{original.LocalId, a->LocalId, b->LocalId}).size(), 3u);
    EXPECT_FALSE(a->IgnoreReward);
    EXPECT_EQ(a->Sector, BusinessSectorsTypes::Town);
    EXPECT_FALSE(a->IsEqual(WorthData(WorthType::Building, 10, 2, 2)));
}

}  // namespace
}  // namespace fd
