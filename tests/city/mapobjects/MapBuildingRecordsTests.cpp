/*
 * Checks what a map building stores and derives: its functional state, its upgrade queries, data
 * taken from another record, JSON reading, cloning and the signals of its quest and gift data.
 * Tests that touch the catalogue, the unlock service or the log run on the shared fixture and
 * change those fakes directly; the functional and character tests create a bare building and use
 * no fixture. Accessors share one name for both directions, so a call with an argument writes and
 * a call without one reads. Sizes and pointers are asserted before they are indexed or
 * dereferenced, so a failed read ends the test instead of crashing it.
 */
#include "city/mapobjects/MapBuildingFixture.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "data/serialization/ConversionContext.h"

#include <gtest/gtest.h>

namespace fd::test::map_building_records_tests {

using namespace map_building_fixture;

// --- Derived values --------------------------------------------------------------------------

class RoadCheckedBuilding final : public MapBuilding {
public:
    // These two answers are virtual queries rather than stored values, so the overrides return
    // plain fields that a table row can set directly.
    bool needRoad = false;
    bool blocked = false;
    bool IsNeedRoad() const override { return needRoad; }
    bool IsBlocked() const override { return blocked; }
};

TEST(MapBuildingFunctionalTest, AFunctionalBuildingIsFreeVerifiedFinishedAndOnTheRoadItNeeds) {
    struct Case {
        bool blocked, verified, finished, needRoad, connected, functional;
    };
    // The first two rows pass; each of the other four breaks one condition, so a failing row
    // points at the check that was lost. Row three needs a road and has none, while row one has
    // none either but still passes because it needs none.
    const std::vector<Case> cases = {
        {false, true, true, false, false, true},   {false, true, true, true, true, true},
        {false, true, true, true, false, false},   {true, true, true, false, false, false},
        {false, false, true, false, false, false}, {false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Strings the five inputs together in the order of the struct, which is enough to tell the
        // rows apart in a failure.
        SCOPED_TRACE(::testing::Message()
                     << c.blocked << c.verified << c.finished << c.needRoad << c.connected);
        // A new building for each row keeps flags from one case out of the next.
        const auto building = std::make_shared<RoadCheckedBuilding>();
        building->blocked = c.blocked;
        building->needRoad = c.needRoad;
        building->IsVerificated(c.verified);
        building->IsConstructFinished(c.finished);
        building->IsConnectedToGeneralRoad(c.connected);
        EXPECT_EQ(building->IsFunctional(), c.functional);
    }
}

// Products for upgrade and the unlock level come from the unlock service, asked with the next level.
TEST_F(MapBuildingTest, UpgradeProductsAndUnlockLevelComeFromTheUnlockService) {
    const auto building = Placed(1);
    unlock->upgradeAvailable = true;
    EXPECT_TRUE(building->HaveProductsForUpgrade());
    EXPECT_TRUE(building->CanBeUpgraded());
    EXPECT_EQ(building->BuildingUnlockLevel(), 4);
    // Only the service's flag changes here, not the building, so the second answer must be asked
    // for again; a result remembered from the first call would fail.
    unlock->upgradeAvailable = false;
    EXPECT_FALSE(building->HaveProductsForUpgrade());
}

// --- Records ---------------------------------------------------------------------------------

// Another record's placement data and art are taken; without art the catalogue's is used, and
// without that the error names the type and level.
TEST_F(MapBuildingTest, SetDataTakesThePlacementAndFindsTheArt) {
    // The values put on this record differ from one another (33, 6, 4, 5, 120, 9), so a field
    // copied into the wrong place shows up.
    const auto record = ServerCopy(2);
    record->MapID(33);
    record->InstanceIndex(6);
    record->MapPosition({4, 5});
    record->IsConnectedToGeneralRoad(true);
    Price price;
    price.SoftPrice = 120;
    record->CostPrice(price);
    record->CharacterId(9);
    const auto building = Placed(2);
    building->SetData(*record, static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_EQ(building->MapID().Value(), 33);
    EXPECT_EQ(building->InstanceIndex(), 6);
    EXPECT_EQ(building->MapPosition().X, 4);
    EXPECT_TRUE(building->IsConstructFinished());
    EXPECT_TRUE(building->IsConnectedToGeneralRoad());
    EXPECT_EQ(building->CostPrice().SoftPrice, 120);
    EXPECT_EQ(building->CharacterId(), 9);
    ASSERT_NE(building->Art(), nullptr);
    // This test sets no art on the record, so the expected art is the one found for the record's
    // level 2.
    EXPECT_EQ(*building->Art(), ArtLevelData(11, 2));

    // Level 8 leads to no art at all, so the pointer stays null. The 8 in the logged text is the
    // level of the record passed in, not the level 1 of the building that receives it.
    const auto unknown = ServerCopy(8);
    const auto other = Placed(1);
    other->SetData(*unknown, static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_EQ(other->Art(), nullptr);
    EXPECT_TRUE(Logged("No visual art  for 7 8"));
}

// The balance members are read with their JSON names, the products through their converters.
TEST_F(MapBuildingTest, ReadsItsBalanceMembers) {
    // Several shapes are mixed on purpose to be read in one pass: the lock is the text "1" and
    // reads as true, the cost is a nested object, and the products to unlock sit in a list under
    // products_both with product_id where the upgrade products use id.
    const nlohmann::json json = {
        {"building_id", kBakery},
        {"building_level", 2},
        {"lock", "1"},
        {"free_repair", true},
        {"isUpgradable", true},
        {"user_exp_for_up", 12},
        {"max_construction_time", 600},
        {"experience_up", 40},
        {"cost", {{"cost_soft", 250}, {"cost_hard", 3}}},
        {"character_id", 5},
        {"products_for_upgrade", {{{"id", 101}, {"count", 3}, {"done", false}}}},
        {"unlock_products", {{"products_both", {{{"product_id", 102}, {"count", 4}}}}}},
        {"split_config",
         {{"object_type", 1}, {"object_id", 44}, {"price", {{{"type", 21}, {"id", 0}, {"amount", 6}}}}}},
    };
    // Created directly rather than through the binder; the injection binder is handed to the
    // factory instead, for the conversion to use.
    const auto building = std::make_shared<MapBuilding>();
    ModelFactory factory(context.GetInjectionBinder());
    {
        // The conversion context lives only inside this block, so everything asserted below must
        // be held by the building itself once the context is gone.
        ConversionContext conversion(&factory, true);
        building->ReadJson(json, conversion);
    }
    EXPECT_EQ(building->Level(), 2);
    EXPECT_TRUE(building->IsLocked());
    EXPECT_TRUE(building->FreeRepair());
    EXPECT_TRUE(building->CanBeUpgrade());
    // The JSON name and the accessor differ here: user_exp_for_up is what fills this value.
    EXPECT_EQ(building->UserExpForConstruct(), 12);
    EXPECT_EQ(building->MaxConstructionTime(), 600);
    EXPECT_EQ(building->ExperienceUp(), 40);
    EXPECT_EQ(building->CostPrice().SoftPrice, 250);
    EXPECT_EQ(building->CostPrice().HardPrice, 3);
    EXPECT_EQ(building->CharacterId(), 5);
    ASSERT_EQ(building->ProductsForUpgrade().size(), 1u);
    EXPECT_EQ(building->ProductsForUpgrade()[0]->ProductID().Value(), 101);
    EXPECT_EQ(building->ProductsForUpgrade()[0]->ProductsCount(), 3);
    ASSERT_NE(building->ProductsToUnlock(), nullptr);
    ASSERT_EQ(building->ProductsToUnlock()->Products().size(), 1u);
    EXPECT_EQ(building->ProductsToUnlock()->Products()[0]->Count(), 4);
    // The number 1 in object_type selects the Building kind.
    EXPECT_EQ(building->GetSplitConfig().SplitObjectType, SplitConfig::ObjectType::Building);
    EXPECT_EQ(building->GetSplitConfig().SplitObjectId, 44);
    ASSERT_EQ(building->GetSplitConfig().SplitPrices.size(), 1u);
    EXPECT_EQ(building->GetSplitConfig().SplitPrices[0]->Amount, 6);
}

// A clone is a new injected building with the price and the character of the original.
TEST_F(MapBuildingTest, ACloneCarriesThePriceAndTheCharacter) {
    const auto entry = catalogue->entries[{kBakery, 2}];
    // This is the same object as the entry, seen through another interface, so the price and the
    // character written through it are what the entry's Clone copies.
    const auto building = std::dynamic_pointer_cast<IMapBuilding>(entry);
    Price price;
    price.HardPrice = 8;
    building->CostPrice(price);
    building->CharacterId(3);
    const auto clone = std::dynamic_pointer_cast<IMapBuilding>(entry->Clone());
    ASSERT_NE(clone, nullptr);
    // Compares the pointers: the clone must be a separate object, although its level, price and
    // character match.
    EXPECT_NE(clone, building);
    EXPECT_EQ(clone->CostPrice().HardPrice, 8);
    EXPECT_EQ(clone->CharacterId(), 3);
    EXPECT_EQ(clone->Level(), 2);
    // Starting an upgrade needs the injected services, which equal field values alone would not
    // prove. It comes after the value checks because it changes the clone.
    clone->UpgradeMapObject();
    EXPECT_TRUE(clone->IsTimerStarted()) << "the clone reaches the game's services";
}

TEST(MapBuildingCharacterTest, OrdersQuestsAndGiftsReadAsGivenAndTellTheirSignals) {
    MapBuilding building;
    // The listeners hold these counters by reference. The connections are declared later and so
    // are destroyed first, which means no listener outlives its counter.
    int questUpdates = 0;
    int giftChanges = 0;
    signals::ScopedConnection quests(building.QuestUpdate().AddListener([&questUpdates] { ++questUpdates; }));
    signals::ScopedConnection gifts(
        building.CitizenGiftChanged().AddListener([&giftChanges] { ++giftChanges; }));
    EXPECT_EQ(building.QuestData(), nullptr);
    EXPECT_EQ(building.CharacterOrderData(), nullptr);
    EXPECT_TRUE(building.AvailableGifts().empty());

    // Clearing what was never given still tells the listeners.
    building.QuestData(nullptr);
    building.AvailableGifts({});
    EXPECT_EQ(questUpdates, 1);
    EXPECT_EQ(giftChanges, 1);

    const auto gift = std::make_shared<CitizenGift>();
    // The same gift is given twice and counts as two, so the list is kept as given and duplicates
    // are not merged.
    building.AvailableGifts({gift, gift});
    EXPECT_EQ(building.AvailableGifts().size(), 2u);
    EXPECT_EQ(building.QuestData(), nullptr) << "one part given leaves the others empty";
    building.AvailableGifts({});
    EXPECT_TRUE(building.AvailableGifts().empty());
    // One signal per call, whatever the length of the list: the first clearing, the two gifts
    // given together and the last clearing make 3.
    EXPECT_EQ(giftChanges, 3);
}

}  // namespace fd::test::map_building_records_tests
