/*
 * Checks what drawn roads cost, how they are paid and how the free count changes. DrawRoads makes
 * the mediator price the roads, and the confirm signal then pays, reports a shortage or refuses to
 * build. The wallet must be filled before the pricing, because the missing amount is worked out
 * there. Previewed costs are negative, while the price removed from the wallet is positive.
 */
#include "ui/hud/BuildConfirmPanelFixture.h"

#include <gtest/gtest.h>

namespace fd::test::build_confirm_road_pricing_tests {

using namespace build_confirm_panel_fixture;

// ---- road pricing ----

struct RoadPriceRow {
    // Becomes part of the gtest test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int drawn;
    int free;
    int coins;
    // Zero or negative: 5 drawn with 2 free at 10 each gives -30, and 2 drawn with 3 free gives 0,
    // not +10.
    int counter;           // the previewed cost
    std::vector<int> buy;  // the paid count sent to SignalBuyMapObject, when anything is paid
};

class RoadPricingTest : public BuildConfirmPanelTest, public ::testing::WithParamInterface<RoadPriceRow> {};

TEST_P(RoadPricingTest, TheDrawnRoadsBeyondTheFreeOnesArePreviewedAndPaidOnConfirm) {
    const RoadPriceRow& row = GetParam();
    wallet->soft = row.coins;
    DrawRoads(row.drawn, row.free, 10);

    ASSERT_FALSE(counters.empty());
    EXPECT_EQ(counters.back().ElementType, BalancePanelElement::SoftCurrency);
    EXPECT_EQ(counters.back().Value, row.counter);
    EXPECT_TRUE(counters.back().Comparative);

    Instance<SignalOnConfirmConstractInView>().Dispatch();

    EXPECT_EQ(bought, row.buy);
    if (row.buy.empty()) {
        EXPECT_TRUE(wallet->removed.empty()) << "nothing is paid";
    } else {
        // The roads are paid in one sum: a single price of 30 is removed, not three of 10, and 100
        // coins become 70.
        ASSERT_EQ(wallet->removed.size(), 1u);
        EXPECT_EQ(wallet->removed[0].SoftPrice, -row.counter);
    }
    EXPECT_EQ(wallet->soft, row.coins + row.counter);
    ASSERT_EQ(freeCounts.size(), 1u);
    // The whole drawn count is sent, paid roads included: 5 in the first row, although only 2 were
    // free.
    EXPECT_EQ(freeCounts[0].first, (std::map<int, int>{{kRoadType, row.drawn}}));
    EXPECT_EQ(freeCounts[0].second, UpdateFreeAdornmentsCountOptions::Decrease);
    EXPECT_EQ(controller->confirms, 1);
    EXPECT_EQ(succeeded, 0) << "road editing goes on";
    EXPECT_EQ(mediator->Purchase().FullPrice, 0) << "the payment is cleared for the next roads";
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadPricingTest,
                         ::testing::Values(RoadPriceRow{"ThreePaid", 5, 2, 100, -30, {3}},
                                           RoadPriceRow{"AllFree", 2, 3, 100, 0, {}}),
                         [](const ::testing::TestParamInfo<RoadPriceRow>& row) { return row.param.name; });

TEST_F(BuildConfirmPanelTest, RoadsThePlayerCannotPayForShowTheShortageAndArePricedAgainAfterIt) {
    // Three paid roads cost 30, so 20 coins leave 10 missing.
    wallet->soft = 20;
    DrawRoads(5, 2, 10);
    const std::size_t pricedBefore = counters.size();

    Instance<SignalOnConfirmConstractInView>().Dispatch();

    ASSERT_EQ(popups->shown.size(), 1u);
    auto* shortage = dynamic_cast<NotEnoughMoneyPopupSettings*>(popups->shown[0].get());
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->Missing.Type, WorthType::Soft);
    EXPECT_EQ(shortage->Missing.Amount, 10);
    EXPECT_EQ(controller->confirms, 0) << "nothing is built";
    EXPECT_TRUE(wallet->removed.empty());
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(counters.size(), pricedBefore);

    // The coins must arrive before the popup's callback runs, since that callback prices the roads
    // again. With 40 the shortage is gone, and paying 30 leaves 10.
    wallet->soft = 40;
    popups->results[0]();
    ASSERT_EQ(counters.size(), pricedBefore + 1) << "priced again once the popup closes";
    EXPECT_EQ(mediator->Purchase().RequiredAmount, 0);
    Instance<SignalOnConfirmConstractInView>().Dispatch();
    EXPECT_EQ(controller->confirms, 1);
    EXPECT_EQ(wallet->soft, 10);
}

TEST_F(BuildConfirmPanelTest, DeletingRoadsGivesEachOfThemBackToTheFreeCount) {
    // Must be set before DrawRoads, whose signal would otherwise price the roads as new ones.
    roads->create = false;
    DrawRoads(4, 0, 10);
    EXPECT_TRUE(counters.empty()) << "removal is not priced";

    Instance<SignalOnConfirmConstractInView>().Dispatch();

    // Deleting sends one signal per road with a count of 1, unlike building, which sends one
    // signal for all of them.
    ASSERT_EQ(freeCounts.size(), 4u);
    for (const auto& [counts, option] : freeCounts) {
        EXPECT_EQ(counts, (std::map<int, int>{{kRoadType, 1}}));
        EXPECT_EQ(option, UpdateFreeAdornmentsCountOptions::Increase);
    }
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(controller->confirms, 1);
}

// An earlier road's price must not be charged for roads priced in a kind roads cannot have.
TEST_F(BuildConfirmPanelTest, RoadPricesOfUnhandledKindsLogAnErrorAndBuildNothing) {
    for (const int kind : {8, 64, 65}) {
        SCOPED_TRACE(kind);
        wallet->soft = 100;
        wallet->removed.clear();
        bought.clear();
        controller->confirms = 0;
        // A valid pricing first leaves 30 in the purchase, so the zeros below can only come from
        // the second pricing clearing it.
        DrawRoads(5, 2, 10);
        ASSERT_EQ(mediator->Purchase().FullPrice, 30);

        engine::ScopedLogCapture log;
        DrawRoads(5, 2, 10, static_cast<PriceType>(kind));
        EXPECT_EQ(mediator->Purchase().FullPrice, 0);
        EXPECT_EQ(mediator->Purchase().RequiredAmount, 0);
        // A cleared purchase asks for 0 coins, yet it must not pass for free roads, which do get
        // built on confirm.
        Instance<SignalOnConfirmConstractInView>().Dispatch();

        EXPECT_EQ(controller->confirms, 0);
        EXPECT_TRUE(wallet->removed.empty());
        EXPECT_TRUE(bought.empty());
        EXPECT_TRUE(popups->shown.empty());
        int errors = 0;
        for (const auto& entry : log.Entries()) {
            // The condition is a bool, so each matching entry adds 1.
            errors += entry.type == engine::LogType::Error &&
                      entry.message.find("[BuildConfirmPanel]") != std::string::npos;
        }
        EXPECT_GE(errors, 1);
    }
}

}  // namespace fd::test::build_confirm_road_pricing_tests
