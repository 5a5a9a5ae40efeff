/*
 * Checks what happens when a placed building is paid for, and how the answers about free building
 * space are cached. A payment looks up the shop entry by type and sector, charges the wallet, and
 * only then counts the purchase, which raises the price of the next copy. The tests change the
 * wallet, placement service or building between calls and compare the recorded payments, signals
 * and searches. Space answers are kept by sector and size until the map changes.
 */
#include "ui/panels/BuildingShopPurchaseFixture.h"

#include <gtest/gtest.h>

namespace fd::test::building_shop_service_charging_tests {

using namespace building_shop_purchase_fixture;

TEST_F(BuildingShopPurchaseTest, AMountedBuildingIsChargedOnceInOrderAndTheNextCopyCostsMore) {
    // One list for three signals, so the comparison below fixes their order as well as their
    // contents.
    std::vector<std::string> order;
    connections +=
        Instance<SignalBuyMapObject>().AddListener([&](const std::shared_ptr<IMapObject>&, int count) {
            order.push_back("bought " + std::to_string(count));
        });
    connections += Instance<SignalOnActionWithCurrency>().AddListener(
        [&](const std::shared_ptr<CurrencyInfo>& info) { order.push_back("currency " + info->Title); });
    connections += Instance<SignalAnalyticBuildStared>().AddListener([&](const std::shared_ptr<IMapObject>&,
                                                                         PriceType type, int count) {
        order.push_back("started " + std::to_string(static_cast<int>(type)) + " " + std::to_string(count));
    });
    auto building = std::make_shared<PlacedBuilding>();
    shop->PayAndRemoveFromStorage(*building);

    ASSERT_EQ(wallet->paid.size(), 1U);
    // The entry's price is read before the purchase is counted. Counting first would charge 450
    // for a copy offered at 400.
    EXPECT_EQ(wallet->paid[0].SoftPrice, 400) << "the price before this payment";
    EXPECT_EQ(order, (std::vector<std::string>{"bought 1", "currency mill", "started 1 1"}));
    EXPECT_EQ(analytics->spent, (std::vector<std::string>{"Coins 400 at ConstructMapObject for 3"}));
    EXPECT_EQ(mill->Instance->CountBuy, 1);
    EXPECT_EQ(mill->Instance->Price.SoftPrice, 450);

    // The map id decides whether a building is still to be paid. It was -1 for the first call;
    // with 1001 the second call must neither charge nor count.
    building->mapId = 1001;  // the server knows it now
    shop->PayAndRemoveFromStorage(*building);
    EXPECT_EQ(wallet->paid.size(), 1U);
    EXPECT_EQ(mill->Instance->CountBuy, 1);
}

TEST_F(BuildingShopPurchaseTest, WhatCannotBePaidIsNeitherChargedNorCounted) {
    int bought = 0;
    connections += Instance<SignalBuyMapObject>().AddListener(
        [&](const std::shared_ptr<IMapObject>&, int) { ++bought; });
    auto building = std::make_shared<PlacedBuilding>();

    engine::ScopedLogCapture log;
    // A refused payment stops before the count and the bought signal, so the price stays the same
    // for the next try.
    wallet->payable = false;
    shop->PayAndRemoveFromStorage(*building);
    EXPECT_EQ(mill->Instance->CountBuy, 0);
    EXPECT_EQ(bought, 0);

    wallet->payable = true;
    building->typeId = 77;  // sold nowhere
    shop->PayAndRemoveFromStorage(*building);
    building->typeId = kMill;
    // The mill is sold in Town and Farm only. Its type is known, but the lookup also needs a
    // matching sector.
    building->sector = BusinessSectorsTypes::HeavyIndustry;  // not sold in this sector
    shop->PayAndRemoveFromStorage(*building);
    EXPECT_TRUE(wallet->paid.empty());
    EXPECT_EQ(bought, 0);
    std::size_t errors = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        // Only entries of type Error are counted, so other log output during the three calls does
        // not disturb the total.
        errors += entry.type == engine::LogType::Error ? 1U : 0U;
    }
    EXPECT_EQ(errors, 3U) << "a failed payment and each building without an entry in its sector";
}

TEST_F(BuildingShopPurchaseTest, AFreePriceIsNotCountedAndACropPaysItsOwnCost) {
    int bought = 0;
    connections += Instance<SignalBuyMapObject>().AddListener(
        [&](const std::shared_ptr<IMapObject>&, int) { ++bought; });
    // With price type None the wallet is still called, but there is no bought signal and CountBuy
    // does not move.
    mill->Instance->Price.PriceType = PriceType::None;
    shop->PayAndRemoveFromStorage(*std::make_shared<PlacedBuilding>());
    EXPECT_EQ(mill->Instance->CountBuy, 0);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(wallet->paid.size(), 1U) << "the payment itself still goes through";

    mill->Instance->Price.PriceType = PriceType::Soft;
    auto crop = std::make_shared<PlacedCrop>();
    // The crop has the same type id as the mill, whose entry costs 400. A payment of 30 shows that
    // the building's own cost was used.
    crop->cost.SoftPrice = 30;
    crop->cost.PriceType = PriceType::Soft;
    shop->PayAndRemoveFromStorage(*crop);
    ASSERT_EQ(wallet->paid.size(), 2U);
    EXPECT_EQ(wallet->paid[1].SoftPrice, 30);
    EXPECT_EQ(bought, 1);
}

// -- Space checks ---------------------------------------------------------------------------------

TEST_F(BuildingShopPurchaseTest, OneSearchPerSectorAndSizeBetweenTwoMapChanges) {
    EXPECT_TRUE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2}));
    // From here on a new search answers no, so a yes can only come from a stored answer.
    placement->hasRoom = false;
    EXPECT_TRUE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2})) << "answered from the cache";
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {3, 3}));
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Farm, {2, 2}));
    // Four questions but three searches: Town 2x2, Town 3x3 and Farm 2x2. Sector and size are both
    // part of the key.
    EXPECT_EQ(placement->searched.size(), 3U);

    // A removed object, deleted roads and the start of road creation must each drop the stored
    // answers. After the first one the stored answer would be no as well, so for the other two
    // only the search count, 3 + 3 = 6, shows that the cache was emptied.
    Instance<SignalOnMapObjectRemoved>().Dispatch(nullptr);
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2}));
    Instance<SignalOnDeleteRoads>().Dispatch();
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2}));
    Instance<SignalOnStartRoadCreation>().Dispatch(1);
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2}));
    EXPECT_EQ(placement->searched.size(), 6U) << "each map change empties the cache";
}

TEST_F(BuildingShopPurchaseTest, ANewAsynchronousCheckSilencesTheOneBefore) {
    std::vector<std::string> answers;
    shop->HasEnoughSpaceToBuildAsync(BusinessSectorsTypes::Town, {2, 2}, [&](bool found) {
        answers.push_back(found ? "first yes" : "first no");
    });
    shop->HasEnoughSpaceToBuildAsync(BusinessSectorsTypes::Town, {2, 2}, [&](bool found) {
        answers.push_back(found ? "second yes" : "second no");
    });
    // Both checks reach the placement service, even though sector and size are the same; the
    // earlier one is not withdrawn there.
    ASSERT_EQ(placement->pendingChecks.size(), 2U);
    // The older check answers first and with yes, yet its callback stays silent, because starting
    // the second check made it outdated.
    placement->pendingChecks[0](true);
    placement->pendingChecks[1](false);
    EXPECT_EQ(answers, (std::vector<std::string>{"second no"}));
    EXPECT_TRUE(placement->searched.empty()) << "the asynchronous check neither reads nor fills the cache";
}

}  // namespace fd::test::building_shop_service_charging_tests
