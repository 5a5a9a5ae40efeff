/*
 * Checks the two ways of duplicating a shop item, which differ in what happens to the building
 * instance it points to. Clone makes a separate instance and drops the members that belong to the
 * original alone, while Copy shares the instance of its source and leaves some members of the
 * target as they were. Both tests start from the same filled item, so a member that is wrongly
 * carried over or lost shows up as a changed value.
 */
#include <memory>

#include "contracts/data/shop/BuildingItemData.h"

#include <gtest/gtest.h>

namespace fd {
namespace building_item_data_tests {

// The members that a test expects to be cleared or kept out get values unlike the expected ones,
// such as 17 for OldMapId where a clone has 0. A new member of the item should be set here too, or
// the tests can't tell copied from default.
std::shared_ptr<BuildingItemData> SoldItem() {
    auto instance = std::make_shared<BuildingInstanceData>();
    instance->Index = 1;
    instance->PriceCoefficient = PriceCoefficient{0.5f, 10, 0, 100};
    instance->Price.SoftPrice = 120;
    instance->ConstructionTime = 60;
    instance->Experience = 5;
    instance->Population = 4;
    instance->Happiness = 3;
    instance->Size = {2.0f, 3.0f};
    instance->Products = {7, 8};
    instance->UnlockLevel = 6;
    instance->BuildingLevel = 2;
    instance->CountBuy = 2;
    auto item = std::make_shared<BuildingItemData>();
    item->IsNew = true;
    item->Id = 45;
    item->ArtId = 9;
    item->FreeBuildingsList = {{45, 1}};
    item->Instance = instance;
    item->IsAvailable = true;
    item->Discoverable = true;
    item->Limit = 3;
    item->FreeBuildingsCount = 1;
    item->RestoreBuilding = true;
    item->OldMapId = 17;
    item->ProductName = "Farm";
    item->Source = BuildingSource::BuyMenuClick;
    return item;
}

// A clone keeps what the shop shows and the price of its next copy, but nothing that re-prices it
// or ties it to the original: its instance and product list are its own.
TEST(BuildingItemDataTest, ACloneKeepsItsPriceButIsNeverRepriced) {
    const std::shared_ptr<BuildingItemData> item = SoldItem();
    const std::shared_ptr<BuildingItemData> clone = item->Clone();
    EXPECT_EQ(clone->Id, 45);
    EXPECT_EQ(clone->ArtId, 9);
    EXPECT_TRUE(clone->IsAvailable);
    EXPECT_TRUE(clone->Discoverable);
    EXPECT_EQ(clone->Limit, 3);
    EXPECT_FALSE(clone->IsNew);
    EXPECT_TRUE(clone->FreeBuildingsList.empty());
    EXPECT_EQ(clone->FreeBuildingsCount, 0);
    EXPECT_FALSE(clone->RestoreBuilding);
    EXPECT_EQ(clone->OldMapId, 0);
    EXPECT_TRUE(clone->ProductName.empty());
    EXPECT_EQ(clone->Source, BuildingSource::None);

    ASSERT_NE(clone->Instance, nullptr);
    // With a shared instance the changes made to the original further down would show in the clone
    // as well.
    ASSERT_NE(clone->Instance, item->Instance);
    const BuildingInstanceData& copied = *clone->Instance;
    EXPECT_EQ(copied.Index, 1);
    EXPECT_EQ(copied.Price.SoftPrice, 120);
    EXPECT_EQ(copied.ConstructionTime, 60);
    EXPECT_EQ(copied.Experience, 5);
    EXPECT_EQ(copied.Population, 4);
    EXPECT_EQ(copied.Happiness, 3);
    EXPECT_EQ(copied.Size.intY(), 3);
    EXPECT_EQ(copied.UnlockLevel, 6);
    EXPECT_EQ(copied.BuildingLevel, 2);
    EXPECT_FALSE(copied.PriceCoefficient.has_value()) << "a clone is not re-priced";
    EXPECT_EQ(copied.CountBuy, 0);

    // The original changes after cloning. A clone that shared the instance would now show products
    // 7, 8, 9 and a price of 200.
    item->Instance->Products.push_back(9);
    item->Instance->Price.SoftPrice = 200;
    EXPECT_EQ(copied.Products, (std::vector<int>{7, 8}));
    EXPECT_EQ(copied.Price.SoftPrice, 120);

    // An item without an instance can be cloned too, and the clone then has none either.
    BuildingItemData bare;
    EXPECT_EQ(bare.Clone()->Instance, nullptr);
}

// Copy takes the shop's own members of the new data and its very instance; the rest stays.
TEST(BuildingItemDataTest, CopyTakesTheNewDataAndItsInstance) {
    const std::shared_ptr<BuildingItemData> newer = SoldItem();
    BuildingItemData item;
    // Both values differ from those of the newer item, 1 and "Farm", so a copy that took them
    // would be noticed.
    item.FreeBuildingsCount = 2;
    item.ProductName = "Old farm";
    item.Copy(*newer);
    EXPECT_EQ(item.Id, 45);
    EXPECT_EQ(item.ArtId, 9);
    // Compares the pointers: after Copy both items own one instance, and a change through either
    // is seen by both.
    EXPECT_EQ(item.Instance, newer->Instance);
    EXPECT_TRUE(item.IsAvailable);
    EXPECT_EQ(item.Limit, 3);
    EXPECT_TRUE(item.Discoverable);
    // The newer item has this flag set, so false shows that Copy does not take it.
    EXPECT_FALSE(item.IsNew);
    EXPECT_EQ(item.FreeBuildingsCount, 2);
    EXPECT_EQ(item.ProductName, "Old farm");
}

}  // namespace building_item_data_tests
}  // namespace fd
