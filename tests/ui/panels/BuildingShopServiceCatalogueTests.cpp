/*
 * Checks how the shop service prices its entries, indexes the catalogue and keeps free copies up
 * to date. Most tests call StartWith, which plays the server's building and terrain answers, then
 * dispatch signals or call the shop and look at the shared entry records. Because the tests hold
 * the same records as the shop, a change made by the shop is visible without another lookup. The
 * price tests need no game context, as UpdateBuildingPrice is a static method working on a single
 * entry.
 */
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "platform/engine/Log.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/panels/BuildingShopServiceFixture.h"
#include "ui/panels/shop/BuildingShopSignals.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_shop_service_catalogue_tests {

// -- Prices ---------------------------------------------------------------------------------------

struct PriceRow {
    // Also becomes the test's name suffix, so it has to be unique among the rows and may hold only
    // letters, digits and underscores.
    const char* name;
    int initPrice;
    int coefficient;
    float power;
    // Zero means no cap.
    int maxPrice;
    std::vector<int> prices;  // after each counted purchase
};

// Uses plain TestWithParam and not the shop fixture, so no game context is started for a row.
class BuildingShopPriceTest : public ::testing::TestWithParam<PriceRow> {};

TEST_P(BuildingShopPriceTest, EachCountedPurchaseRaisesThePrice) {
    const PriceRow& row = GetParam();
    BuildingItemData entry = *Entry(1, row.initPrice);
    // The field order differs from PriceRow: power, step, cap, then the starting price.
    entry.Instance->PriceCoefficient =
        PriceCoefficient{row.power, row.coefficient, row.maxPrice, row.initPrice};
    // The same entry is used throughout, so each price depends on the count left by the earlier
    // rounds. CountBuy starts at 0 and must be i + 1 after round i.
    for (std::size_t i = 0; i < row.prices.size(); ++i) {
        BuildingShopService::UpdateBuildingPrice(entry, true);
        EXPECT_EQ(entry.Instance->CountBuy, static_cast<int>(i) + 1);
        EXPECT_EQ(entry.Instance->Price.SoftPrice, row.prices[i]) << "after purchase " << i + 1;
    }
}

// With n counted purchases the expected prices fit start + step * n + n^(power * n), cut to a
// whole number, where the last term is left out for power 0. For WithPower, n = 3 gives 100 + 30 +
// 5.19, so 135, and n = 4 gives 100 + 40 + 16 = 156; a cap of 130 holds both at 130. For
// PowerPastTheRange, n = 4 gives 140 + 4^12 = 16777356, and n = 5 would need 5^15, which does not
// fit an int. A negative total, such as -500 + 100, becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Coefficients, BuildingShopPriceTest,
    ::testing::Values(PriceRow{"Linear", 100, 50, 0.0f, 0, {150, 200, 250, 300}},
                      PriceRow{"WithPower", 100, 10, 0.5f, 0, {111, 122, 135, 156}},
                      PriceRow{"WithPowerCapped", 100, 10, 0.5f, 130, {111, 122, 130, 130}},
                      // Past the 32-bit range: the cap, or without one the largest price, never 0.
                      PriceRow{"PastTheRangeUncapped", INT_MAX - 10, 20, 0.0f, 0, {INT_MAX, INT_MAX}},
                      PriceRow{"PastTheRangeCapped", INT_MAX - 10, 20, 0.0f, 5000, {5000, 5000}},
                      PriceRow{"PowerPastTheRange", 100, 10, 3.0f, 0, {111, 184, 19813, 16777356, INT_MAX}},
                      PriceRow{"NegativeTotalIsFree", -500, 100, 0.0f, 0, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<PriceRow>& row) { return std::string(row.param.name); });

TEST(BuildingShopPriceRules, WithoutCoefficientsOrWithoutCountingThePriceStays) {
    BuildingItemData fixed = *Entry(1, 70);
    // Without coefficients the call returns the entry unchanged even though counting was asked
    // for, so CountBuy cannot serve as a purchase counter for such entries.
    BuildingShopService::UpdateBuildingPrice(fixed, true);
    EXPECT_EQ(fixed.Instance->Price.SoftPrice, 70);
    EXPECT_EQ(fixed.Instance->CountBuy, 0) << "a fixed price counts nothing";

    BuildingItemData recomputed = *Entry(1, 70);
    recomputed.Instance->CountBuy = 2;
    recomputed.Instance->PriceCoefficient = PriceCoefficient{0.0f, 50, 0, 100};
    // False recomputes from the stored count without raising it: 100 + 50 * 2 = 200. The earlier
    // price of 70 plays no part, because the start comes from the coefficients.
    BuildingShopService::UpdateBuildingPrice(recomputed, false);
    EXPECT_EQ(recomputed.Instance->CountBuy, 2);
    EXPECT_EQ(recomputed.Instance->Price.SoftPrice, 200);

    // This test has no fixture to switch the log channels on and put them back, so it does both
    // itself.
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);
    engine::ScopedLogCapture log;
    BuildingItemData free = *Entry(1, 0);
    // A start of 0 only triggers a warning; the price is still worked out as 0 + 25 * 1.
    free.Instance->PriceCoefficient = PriceCoefficient{0.0f, 25, 0, 0};
    BuildingShopService::UpdateBuildingPrice(free, true);
    EXPECT_EQ(free.Instance->Price.SoftPrice, 25) << "computed after the warning";
    const auto messages = log.PlainMessages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("WARNING InitPrice is 0! The Price can be broken") != std::string::npos;
    }));
    // Reached even when a check above fails, because those are EXPECT checks and do not leave the
    // test.
    Logging::ActiveChannels(saved);
}

// -- Start-up and indexing ------------------------------------------------------------------------

TEST_F(BuildingShopServiceTest, StartUpRequestsBuildingsThenTerrainAndReportsTheBuildingAnswer) {
    // Records the signals in the order they arrive. The first listener also looks at the category
    // table at that moment, which shows whether the signal comes before or after the table is
    // filled.
    std::vector<std::string> heard;
    signals::ScopedConnection a(Instance<OnUpdateBuildingShopDataSignal>().AddListener([&] {
        heard.push_back(
            "data" +
            std::string(
                shop->GetShopDataByCategory().at(BuildingsCategories::Residential).BuildingItemsData.empty()
                    ? " before categories"
                    : " after categories"));
    }));
    signals::ScopedConnection b(
        Instance<SignalEnableNewItemOnHudShopButton>().AddListener([&] { heard.push_back("new items"); }));

    // Init only sends the requests. The server double keeps the callbacks, so nothing is answered
    // until the test calls one.
    shop->Init();
    EXPECT_EQ(server->requests, (std::vector<std::string>{"buildings", "terrain"}));
    EXPECT_TRUE(shop->IsBuildingsUpdating());
    EXPECT_TRUE(shop->IsAdornmentsUpdating());
    EXPECT_FALSE(shop->BuildingShopUpdated());
    // The records exist before an answer arrives, so the listener above can use at() without it
    // throwing.
    EXPECT_EQ(shop->GetShopDataByCategory().size(), 18U) << "one record per category, None included";
    EXPECT_TRUE(heard.empty());

    server->buildings.back()(
        {Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Residential, {Entry(1)}, true)})});
    // The data signal is sent while the category table is still empty. A listener that needs the
    // categories cannot read them from inside that signal.
    EXPECT_EQ(heard, (std::vector<std::string>{"data before categories", "new items"}));
    EXPECT_FALSE(shop->IsBuildingsUpdating());
    // The building answer alone is enough for this flag; the terrain request is still open here.
    EXPECT_TRUE(shop->BuildingShopUpdated());
    EXPECT_TRUE(shop->IsAdornmentsUpdating()) << "until the terrain answer";
    // An empty terrain answer still ends the update.
    server->terrain.back()({});
    EXPECT_FALSE(shop->IsAdornmentsUpdating());
}

TEST_F(BuildingShopServiceTest, CategoriesMergeInSectorOrderAndTheLastSectorSaysWhetherNew) {
    // Two separate records with the same id, one for each sector, so the comparisons below can
    // tell them apart by pointer.
    const auto townFarm = Entry(2);
    const auto farmFarm = Entry(2);
    const auto house = Entry(1);
    const auto mill = Entry(3);
    StartWith(
        {Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Crops, {townFarm}, true),
                                             Category(BuildingsCategories::Residential, {house, mill})}),
         Sector(BusinessSectorsTypes::Farm, {Category(BuildingsCategories::Crops, {farmFarm}, false)})});

    const BuildingShopCategoryData& crops = shop->GetShopDataByCategory().at(BuildingsCategories::Crops);
    // The lists hold shared pointers, so equality means the very same records in the same order,
    // not records with equal contents.
    EXPECT_EQ(crops.BuildingItemsData, (BuildingItemDataList{townFarm, farmFarm}));
    // The flag is overwritten by each sector and not combined: Town says true, Farm then says
    // false, and false stays.
    EXPECT_FALSE(crops.HasNewItems) << "the farm sector's flag came last";
    EXPECT_EQ(shop->GetShopDataByCategory().at(BuildingsCategories::Residential).BuildingItemsData,
              (BuildingItemDataList{house, mill}));

    const BuildingItemDataList* farms = shop->GetBuildingDataListById(2);
    ASSERT_NE(farms, nullptr);
    EXPECT_EQ(*farms, (BuildingItemDataList{townFarm, farmFarm})) << "one entry per sector, the same records";
    // Indexing writes the sector and category into the records themselves, so an entry found by id
    // still tells where it is sold.
    EXPECT_EQ(townFarm->CacheSectorType, BusinessSectorsTypes::Town);
    EXPECT_EQ(farmFarm->CacheSectorType, BusinessSectorsTypes::Farm);
    // The category comes from the list that contains the entry. This one has the id used elsewhere
    // for a factory, yet it is marked Residential.
    EXPECT_EQ(mill->CacheCategoryType, BuildingsCategories::Residential);
    EXPECT_EQ(mill->CacheSubCategoryType, BuildingSubCategories::Common);
    EXPECT_EQ(shop->GetBuildingDataListById(99), nullptr);
    EXPECT_EQ(shop->CurrentBuildingSectorData().size(), 2U);

    // Both sector entries of one id rise together.
    for (const auto& farm : {townFarm, farmFarm}) {
        // Set after indexing, which works because the shop holds these same records. Until the
        // update by id the prices do not react.
        farm->Instance->PriceCoefficient = PriceCoefficient{0.0f, 50, 0, 100};
    }
    shop->UpdateBuildingPriceById(2);
    // One call counts one purchase on each record: 100 + 50 * 1 = 150 in both sectors.
    EXPECT_EQ(townFarm->Instance->Price.SoftPrice, 150);
    EXPECT_EQ(farmFarm->Instance->Price.SoftPrice, 150);
    EXPECT_EQ(farmFarm->Instance->CountBuy, 1);
}

// The id index and the category table are filled independently. An entry with an unknown category
// is missing from the table but can still be found by id, and the valid category after it is
// handled as usual.
TEST_F(BuildingShopServiceTest, ACategoryOutsideTheTableIsLoggedAndLeftOut) {
    engine::ScopedLogCapture log;
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(static_cast<BuildingsCategories>(40), {Entry(1)}),
                                                   Category(BuildingsCategories::Residential, {Entry(2)})})});
    // The unknown value must not add a nineteenth record.
    EXPECT_EQ(shop->GetShopDataByCategory().size(), 18U);
    EXPECT_EQ(shop->GetShopDataByCategory().at(BuildingsCategories::Residential).BuildingItemsData.size(),
              1U);
    EXPECT_NE(shop->GetBuildingDataListById(1), nullptr) << "still found by its id";
    const auto messages = log.PlainMessages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("Unknown category 40") != std::string::npos;
    }));
}

TEST_F(BuildingShopServiceTest, TerrainIsSortedByUnlockLevelAndTheLastEntryOfAnIdWins) {
    // The two roads share id 6 but sit in different sectors, while the two tiles are listed with
    // the later unlock level first. That makes both the overwriting and the sorting visible.
    auto road = Entry(6);
    road->Instance->UnlockLevel = 0;
    auto tileLate = Entry(7);
    tileLate->Instance->UnlockLevel = 5;
    auto tileEarly = Entry(8);
    tileEarly->Instance->UnlockLevel = 1;
    auto otherRoad = Entry(6);
    StartWith({}, {Sector(BusinessSectorsTypes::Town,
                          {Category(BuildingsCategories::Decorations, {tileLate, tileEarly}, false, 3),
                           Category(BuildingsCategories::Roads, {road}, false, 0)}),
                   Sector(BusinessSectorsTypes::HeavyIndustry,
                          {Category(BuildingsCategories::Roads, {otherRoad})})});

    const BuildingItemDataList* decorations =
        shop->GetBuildingDataListByCategory(BuildingsCategories::Decorations);
    ASSERT_NE(decorations, nullptr);
    // Sorted by the entries' own unlock levels: 1 comes before 5, although the server listed them
    // the other way round.
    EXPECT_EQ(*decorations, (BuildingItemDataList{tileEarly, tileLate}));
    const BuildingItemDataList* roads = shop->GetBuildingDataListByCategory(BuildingsCategories::Roads);
    ASSERT_NE(roads, nullptr);
    EXPECT_EQ(*roads, (BuildingItemDataList{road})) << "only the first sector fills the category table";
    // The id index runs over all sectors and keeps one record for an id, unlike the building
    // index, which keeps a list. So id 6 leads to the HeavyIndustry road while the Roads category
    // still shows the Town one.
    EXPECT_EQ(shop->GetAdornmentDataListById(6), otherRoad.get()) << "the later sector's entry";
    EXPECT_EQ(otherRoad->CacheSectorType, BusinessSectorsTypes::HeavyIndustry);
    EXPECT_EQ(shop->GetAdornmentDataListById(99), nullptr);
    // For a category absent from the terrain answer the result is null and not an empty list, so
    // callers have to check it.
    EXPECT_EQ(shop->GetBuildingDataListByCategory(BuildingsCategories::Walls), nullptr);
}

TEST_F(BuildingShopServiceTest, EachAnswerReplacesTheTablesAndDisposeStopsListening) {
    const auto first = Entry(1);
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Residential, {first})})});
    // The signal sends a second building request, and the updating flag goes up again until that
    // one is answered.
    Instance<UpdateBuiuldingShopSignal>().Dispatch();
    ASSERT_EQ(server->buildings.size(), 2U);
    EXPECT_TRUE(shop->IsBuildingsUpdating());
    const auto second = Entry(3);
    server->buildings.back()(
        {Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Factories, {second})})});
    // Nothing from the first answer is merged into the second: id 1 is gone and its category is
    // empty again, though the category record itself remains.
    EXPECT_EQ(shop->GetBuildingDataListById(1), nullptr);
    EXPECT_TRUE(shop->GetShopDataByCategory().at(BuildingsCategories::Residential).BuildingItemsData.empty());
    EXPECT_EQ(shop->GetShopDataByCategory().at(BuildingsCategories::Factories).BuildingItemsData,
              (BuildingItemDataList{second}));

    shop->Dispose();
    // Dispose drops the sector data too, so what was read from the catalogue earlier has to be
    // fetched anew.
    EXPECT_TRUE(shop->CurrentBuildingSectorData().empty());
    Instance<UpdateBuiuldingShopSignal>().Dispatch();
    EXPECT_EQ(server->buildings.size(), 2U) << "no listener after Dispose";
}

// -- Free counts and stored copies ----------------------------------------------------------------

struct FreeCountRow {
    const char* name;
    UpdateFreeAdornmentsCountOptions option;
    // The rows give the count before, the amount sent in the signal and the count expected
    // afterwards.
    int before;
    int count;
    int after;
};

// The shop fixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BuildingShopFreeCountTest : public BuildingShopServiceTest,
                                  public ::testing::WithParamInterface<FreeCountRow> {};

// The wall is reached through two category lists. Handling it once for each list would turn 2 + 3
// into 8 instead of 5 and report it twice.
TEST_P(BuildingShopFreeCountTest, AnEntryInSeveralListsChangesAndIsReportedOnce) {
    const FreeCountRow& row = GetParam();
    const auto wall = Entry(8);
    wall->FreeBuildingsCount = row.before;
    // The same record in two terrain categories.
    StartWith({}, {Sector(BusinessSectorsTypes::Town,
                          {Category(BuildingsCategories::Walls, {wall}),
                           Category(BuildingsCategories::Decorations, {wall, Entry(7)})})});
    std::vector<std::pair<int, int>> reported;
    signals::ScopedConnection listening(Instance<SignalUpdateFreeItemsCountView>().AddListener(
        [&](int id, int count) { reported.emplace_back(id, count); }));

    Instance<SignalUpdateAdornmentsFreeBuildingsCount>().Dispatch({{8, row.count}}, row.option);
    EXPECT_EQ(wall->FreeBuildingsCount, row.after);
    // The signal carries the resulting count, not the change. Decreasing 2 by 5 therefore reports
    // 0 and not -3.
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{8, row.after}}));
}

INSTANTIATE_TEST_SUITE_P(
    Options, BuildingShopFreeCountTest,
    ::testing::Values(FreeCountRow{"Increase", UpdateFreeAdornmentsCountOptions::Increase, 2, 3, 5},
                      FreeCountRow{"Decrease", UpdateFreeAdornmentsCountOptions::Decrease, 5, 2, 3},
                      FreeCountRow{"DecreaseStopsAtZero", UpdateFreeAdornmentsCountOptions::Decrease, 2, 5,
                                   0},
                      FreeCountRow{"SetToZero", UpdateFreeAdornmentsCountOptions::Set, 4, 0, 0}),
    [](const ::testing::TestParamInfo<FreeCountRow>& row) { return std::string(row.param.name); });

TEST_F(BuildingShopServiceTest, AFreeCountOfABuildingReloadsTheBuildingCatalogue) {
    const auto road = Entry(6);
    StartWith({}, {Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Roads, {road})})});
    std::vector<std::pair<int, int>> reported;
    signals::ScopedConnection listening(Instance<SignalUpdateFreeItemsCountView>().AddListener(
        [&](int id, int count) { reported.emplace_back(id, count); }));

    // Id 6 is a terrain entry, so its count is changed in place and reported, and no building
    // request is sent.
    Instance<SignalChangeFreeBuildingCount>().Dispatch(6, 2);
    EXPECT_EQ(road->FreeBuildingsCount, 2);
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{6, 2}}));
    EXPECT_EQ(server->buildings.size(), 1U);

    // Id 1 is not in the terrain data, which is what leads to the reload. No count is reported for
    // it at this point.
    Instance<SignalChangeFreeBuildingCount>().Dispatch(1, 1);
    EXPECT_EQ(server->buildings.size(), 2U) << "a building's free copy comes with the building catalogue";
    EXPECT_EQ(reported.size(), 1U);
}

TEST_F(BuildingShopServiceTest, StoredCopiesAreAddedToAndRemovedFromEveryEntry) {
    const auto townMill = Entry(3);
    const auto farmMill = Entry(3);
    // Map id 501 appears twice on purpose, so that removal has to take out every match and not
    // just the first.
    townMill->FreeBuildingsList = {{501, 1}, {502, 2}, {501, 1}};
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Factories, {townMill})}),
               Sector(BusinessSectorsTypes::Farm, {Category(BuildingsCategories::Factories, {farmMill})})});
    std::vector<int> removed;
    signals::ScopedConnection listening(
        Instance<SignalRemoveShopItem>().AddListener([&](int mapId) { removed.push_back(mapId); }));

    // The first argument is the building id, which both sectors share, so each mill gets the copy:
    // Farm goes from 0 to 1 and Town from 3 to 4.
    shop->AddDecorationFreeBuilding(3, 777, 2);
    ASSERT_EQ(farmMill->FreeBuildingsList.size(), 1U);
    EXPECT_EQ(farmMill->FreeBuildingsList[0].Id, 777);
    EXPECT_EQ(farmMill->FreeBuildingsList[0].Level, 2);
    EXPECT_EQ(townMill->FreeBuildingsList.size(), 4U);

    // Removal goes by map id, without naming a building. Both 501 copies leave, and the other two
    // keep their order.
    shop->RemoveItemFromShopAndData(501);
    ASSERT_EQ(townMill->FreeBuildingsList.size(), 2U);
    EXPECT_EQ(townMill->FreeBuildingsList[0].Id, 502);
    EXPECT_EQ(townMill->FreeBuildingsList[1].Id, 777);
    shop->RemoveItemFromShopAndData(123);
    EXPECT_EQ(townMill->FreeBuildingsList.size(), 2U);
    EXPECT_EQ(removed, (std::vector<int>{501, 123})) << "reported also when nothing matched";
}

TEST_F(BuildingShopServiceTest, UpdateShopItemKeepsTheHigherCountAndSharesTheNewInstance) {
    const auto first = Entry(1, 150);
    // The stored entry has the higher count, 3 against 1 in the update, so the result shows which
    // one survives.
    first->Instance->CountBuy = 3;
    first->FreeBuildingsCount = 4;
    const auto second = Entry(1, 150);
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Residential, {first})}),
               Sector(BusinessSectorsTypes::Farm, {Category(BuildingsCategories::Residential, {second})})});

    BuildingItemData update = *Entry(1, 400);
    update.ArtId = 11;
    update.Limit = 2;
    update.Instance->CountBuy = 1;
    shop->UpdateShopItem(update);
    // Pointer equality: the entry takes over the update's Instance and does not copy it. The kept
    // count of 3 is therefore visible through the update as well, and later changes on either side
    // are shared.
    EXPECT_EQ(first->Instance, update.Instance);
    EXPECT_EQ(first->Instance->CountBuy, 3);
    EXPECT_EQ(first->Instance->Price.SoftPrice, 400);
    EXPECT_EQ(first->ArtId, 11);
    EXPECT_EQ(first->Limit, 2);
    // The free count belongs to the player's stock and is not taken from the update, unlike ArtId
    // and Limit.
    EXPECT_EQ(first->FreeBuildingsCount, 4);
    EXPECT_EQ(second->Instance->Price.SoftPrice, 150) << "only the first entry is replaced";

    BuildingItemData unknown = *Entry(42);
    // An update for an id the shop does not sell is ignored and adds no entry.
    shop->UpdateShopItem(unknown);
    EXPECT_EQ(shop->GetBuildingDataListById(42), nullptr);
}

}  // namespace building_shop_service_catalogue_tests
}  // namespace fd::test
