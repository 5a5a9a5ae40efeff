/*
 * Takes the coin, product, commercial-coin and tax condition kinds through their life and checks
 * the achieved flag, the requirement and the number of signals heard. Each test builds its own
 * KindContext, so no bound service or statistic passes from one row to the next. A condition is
 * read from a JSON record, takes its goal, is started, and is then moved by dispatched signals or
 * by the city statistics. Restored progress needs two records: a balance record that gives the
 * goal and a saved one that gives the count. A Heard listener has to be attached before the
 * dispatches it is meant to count.
 */
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/MMapObject.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/RewardSignals.h"
#include "quests/HeardCondition.h"
#include "quests/ProgressKindContext.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/IncomeConditions.h"
#include "quests/conditions/MGoldGainedCondition.h"
#include "quests/conditions/OpenChestCondition.h"
#include "quests/conditions/ProductsProducedCondition.h"
#include "quests/conditions/QuestCountConditions.h"
#include "quests/conditions/QuestStateConditions.h"
#include "support/PlayerFakes.h"
#include "support/QuestDoubles.h"

#include <gtest/gtest.h>

namespace fd::test::progress_condition_kinds_tests {

using progress_kind_context::Counts;
using progress_kind_context::ExpectRequirement;
using progress_kind_context::kCoinsGained;
using progress_kind_context::kCollectTaxes;
using progress_kind_context::kCommercialCoins;
using progress_kind_context::KindContext;
using progress_kind_context::kPremiumCoinsGained;
using progress_kind_context::kProductProduced;
using progress_kind_context::kProductsTotal;
using progress_kind_context::kProductsUnique;
using progress_kind_context::RowName;

// --- Currency balances --------------------------------------------------------------------------

struct BalanceCase {
    std::string name;
    int type;
    std::string goal;
    std::vector<int> balances;
    // Needs an entry for each balance, because the test indexes it with the balance's position; a
    // shorter list would be read past its end.
    std::vector<int> countsAfterEach;
    // Counts progress reports. The balance that reaches the goal is not among them: it shows up in
    // achievedCount instead.
    int updates;
    bool achieved;
};

class CurrencyBalanceKindsTest : public ::testing::TestWithParam<BalanceCase> {};

// The count is the latest balance: a repeated balance is ignored, a lower one is taken, and the
// goal is met by a balance at or above it, which stops the listening.
TEST_P(CurrencyBalanceKindsTest, CountsTheLatestBalance) {
    const BalanceCase& row = GetParam();
    KindContext context;
    const auto condition = context.Started(row.type, {row.goal});
    // Attached after the start, so the counters cover the dispatched balances alone.
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    for (std::size_t i = 0; i < row.balances.size(); ++i) {
        // A type other than kCoinsGained is sent to the hard currency, so a row for a third kind
        // would need a branch of its own here.
        if (row.type == kCoinsGained) {
            context.Binder().Get<SignalOnSoftCurrencyStateChanged>().Dispatch(row.balances[i]);
        } else {
            context.Binder().Get<SignalOnHardCurrencyStateChanged>().Dispatch(row.balances[i]);
        }
        // Checked inside the loop because the last count alone would hide the steps: 300 followed
        // by 100 has to show 300 first and then 100.
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, row.countsAfterEach[i])
            << "balance " << i;
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    // A balance that comes after the goal must not achieve the condition again, so one is the most
    // a row can expect.
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
}

// In the first row, with goal 500, the balance 200 is reported, its repeat is ignored, 450 is
// reported and 600 achieves the goal while showing as 500. The 900 comes after the listening has
// ended, which leaves two updates. In the premium row 10 is the one update and 50, equal to the
// goal, achieves it.
INSTANTIATE_TEST_SUITE_P(
    Balances, CurrencyBalanceKindsTest,
    ::testing::Values(BalanceCase{"CoinsReachTheGoal",
                                  kCoinsGained,
                                  "500",
                                  {200, 200, 450, 600, 900},
                                  {200, 200, 450, 500, 500},
                                  2,
                                  true},
                      BalanceCase{"CoinsFallBack", kCoinsGained, "500", {300, 100}, {300, 100}, 2, false},
                      BalanceCase{
                          "PremiumReachesTheGoal", kPremiumCoinsGained, "50", {10, 50}, {10, 50}, 1, true}),
    RowName<BalanceCase>);

// The hard currency does not move the coins kind; the goal is logged when it is read, also when it
// does not parse; nothing is tested at the start.
TEST(CurrencyBalanceKindsTest, ListensOnlyToItsCurrencyAndStartsUntested) {
    KindContext context;
    // A goal of 0 is already met by a count of 0, so the unachieved condition below proves that
    // starting it runs no test.
    const auto coins = context.Started(kCoinsGained, {"0"});
    EXPECT_FALSE(coins->IsAchived());
    context.Binder().Get<SignalOnHardCurrencyStateChanged>().Dispatch(700);
    EXPECT_FALSE(coins->IsAchived());
    // The first soft balance triggers the test, and 1 is at or above 0.
    context.Binder().Get<SignalOnSoftCurrencyStateChanged>().Dispatch(1);
    EXPECT_TRUE(coins->IsAchived());

    // Text that is not a number leaves the goal at 0 and still yields a usable condition.
    const auto unparsable = context.Started(kPremiumCoinsGained, {"lots"});
    EXPECT_EQ(unparsable->GetConditionRequirement().NeededCount, 0);
}

// --- Products collected -------------------------------------------------------------------------

struct CollectionCase {
    std::string name;
    int type;
    // For kProductProduced these are the product id and then the goal; kProductsTotal and
    // kProductsUnique take the goal alone.
    std::vector<std::string> values;
    std::vector<std::pair<int, int>> collections;  // product id, amount
    bool achieved;
    // The collection that reaches the goal adds no update, so a row achieved by its second counted
    // collection expects 1.
    int updates;
    // Id, goal and count in that order. The id is 0 for the kinds that are not tied to one
    // product.
    Counts requirement;
};

class ProductCollectionKindsTest : public ::testing::TestWithParam<CollectionCase> {};

// Collections of a non-zero amount count (of the kind's product, or of any for the totals) until
// the goal; the count stops there.
TEST_P(ProductCollectionKindsTest, CountsCollectedProducts) {
    const CollectionCase& row = GetParam();
    KindContext context;
    const auto condition = context.Started(row.type, row.values);
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    for (const auto& [product, amount] : row.collections) {
        context.Collect(product, amount);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*condition, row.requirement);
}

// In the first row product 7 needs 5 units: 2 are counted and reported, product 8 and the amount 0
// are passed over, and 4 more make 6, shown as 5. The last unit comes too late to matter. The
// unique row adds 2 and 1 units to reach its goal of 3 from two products, yet its requirement
// keeps showing 0.
INSTANTIATE_TEST_SUITE_P(
    Collections, ProductCollectionKindsTest,
    ::testing::Values(
        CollectionCase{"OneProductIgnoresOthersAndZero",
                       kProductProduced,
                       {"7", "5"},
                       {{7, 2}, {8, 3}, {7, 0}, {7, 4}, {7, 1}},
                       true,
                       1,
                       {7, 5, 5}},
        CollectionCase{"OneProductBelowTheGoal", kProductProduced, {"7", "5"}, {{7, 1}}, false, 1, {7, 5, 1}},
        CollectionCase{
            "TotalOfEveryProduct", kProductsTotal, {"5"}, {{7, 2}, {8, 0}, {9, 3}}, true, 1, {0, 5, 5}},
        CollectionCase{
            "UniqueCountsUnitsNotProducts", kProductsUnique, {"3"}, {{7, 2}, {8, 1}}, true, 1, {0, 3, 0}},
        CollectionCase{
            "UniqueBelowTheGoalShowsNoCount", kProductsUnique, {"3"}, {{7, 2}}, false, 1, {0, 3, 0}}),
    RowName<CollectionCase>);

// A restored count above the goal is lowered to it but waits for the next matching collection; the
// condition is in progress once it has a count.
TEST(ProductsProducedConditionTest, ARestoredCountWaitsForTheNextCollection) {
    KindContext context;
    // The second value means the goal in a balance record and the count in a saved one, so 5 is
    // the goal here and the 7 below is progress.
    auto balance = context.Read(KindContext::Record(kProductProduced, {"7", "5"}));
    balance->InitServerBalanceData();
    auto saved = context.Read(KindContext::Record(kProductProduced, {"7", "7"}));
    // The prototype comes first because the saved record holds no goal of its own; the count of 7
    // can be lowered to 5 once that goal is known.
    saved->InitFromPrototype(*balance);
    saved->InitServerStatesData();
    saved->StartEvaluateCondition();
    EXPECT_FALSE(saved->IsAchived());
    // The cast to a reference throws std::bad_cast if the kind does not offer
    // IConditionWithProgress, which fails the test rather than reading a null pointer.
    EXPECT_TRUE(dynamic_cast<IConditionWithProgress&>(*saved).IsInProgress());
    ExpectRequirement(*saved, {7, 5, 5});
    // Product 8 does not match, so it must not trigger the test even though the count already
    // equals the goal.
    context.Collect(8, 1);
    EXPECT_FALSE(saved->IsAchived());
    context.Collect(7, 1);
    EXPECT_TRUE(saved->IsAchived());
    ExpectRequirement(*saved, {7, 5, 5});

    // With no count and no production started, a new condition is not in progress.
    const auto fresh = context.Started(kProductProduced, {"7", "5"});
    EXPECT_FALSE(dynamic_cast<IConditionWithProgress&>(*fresh).IsInProgress());
}

// The product id is the one part that varies between recipes; the other arguments are fixed filler
// for these tests.
std::shared_ptr<IProducingItemData> RecipeOf(int product) {
    return std::make_shared<ProducingItemData>(IProducingItemData::ProductAmounts{}, product, 1, 10.0f);
}

// A production of the product that starts somewhere puts the condition in progress, before
// anything is counted; productions of other products do not.
TEST(ProductsProducedConditionTest, AProductionStartPutsItInProgress) {
    KindContext context;
    const auto condition = context.Started(kProductProduced, {"7", "5"});
    // A reference into the object that condition owns, so it follows later changes and stays valid
    // as long as condition lives.
    const auto& progress = dynamic_cast<IConditionWithProgress&>(*condition);
    auto& starts = context.Binder().Get<SignalOnStartProduceGoodOnFactory>();
    starts.Dispatch(ProductionStartInfo(3, "Bakery", RecipeOf(8)));
    // A start without a recipe has to be tolerated and must not count as a match.
    starts.Dispatch(ProductionStartInfo(3, "Bakery", nullptr));
    EXPECT_FALSE(progress.IsInProgress());
    starts.Dispatch(ProductionStartInfo(3, "Bakery", RecipeOf(7)));
    EXPECT_TRUE(progress.IsInProgress());
    // The flag is raised by the start alone: the count is still 0 of 5.
    ExpectRequirement(*condition, {7, 5, 0});
}

// --- Local state from the city statistics -------------------------------------------------------

struct LocalCase {
    std::string name;
    int type;
    std::vector<std::string> values;
    // Product id to units produced, copied into the city statistics before the condition is read.
    std::map<int, int> producedProducts;
    // Building type to coins collected from it.
    std::map<int, int> collectedCoins;
    bool achieved;
    // Depends on the kind: commercial coins report their progress even when it achieves the goal,
    // while the product kinds are achieved without an update.
    int updates;
    Counts requirement;
};

class LocalStateKindsTest : public ::testing::TestWithParam<LocalCase> {};

// A condition given its local state after it started (a locked quest's unlock condition, an
// achievement) takes its progress from the city statistics; an absent entry counts 0.
TEST_P(LocalStateKindsTest, TakesTheProgressFromTheCityStatistics) {
    const LocalCase& row = GetParam();
    KindContext context;
    for (const auto& [product, count] : row.producedProducts) {
        context.city->CityStatistics().ProducedProducts[Id<Product>(product)] = count;
    }
    for (const auto& [building, coins] : row.collectedCoins) {
        context.city->CityStatistics().CollectedCoinsData[Id_IMapObjectType(building)] = coins;
    }
    const auto condition = context.Read(KindContext::Record(row.type, row.values));
    // Attached before any initialization, so a dispatch from the start or from the local state
    // would be counted too.
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    // The goal must be known before the local state is taken, as that last step compares the
    // statistics with it for most of these kinds.
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    condition->InitLocalStateData();
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*condition, row.requirement);
}

// The total row sums 3 and 3 to 6, shows it unlowered over the goal of 5 and stays unachieved; the
// unique row has the same sum, is achieved and shows 0. For commercial coins the second value
// picks the building type: "0" takes 60 and 50 together, 110 lowered to 100, while "4" takes the
// 50 alone. A tax goal of 0 is met by the starting count of 0.
INSTANTIATE_TEST_SUITE_P(
    Statistics, LocalStateKindsTest,
    ::testing::Values(
        LocalCase{"ProductReached", kProductProduced, {"7", "5"}, {{7, 6}, {8, 1}}, {}, true, 0, {7, 5, 5}},
        LocalCase{"ProductAbsent", kProductProduced, {"7", "5"}, {{8, 9}}, {}, false, 0, {7, 5, 0}},
        LocalCase{"TotalIsNotTested", kProductsTotal, {"5"}, {{7, 3}, {8, 3}}, {}, false, 0, {0, 5, 6}},
        LocalCase{"UniqueIsTested", kProductsUnique, {"5"}, {{7, 3}, {8, 3}}, {}, true, 0, {0, 5, 0}},
        LocalCase{"UniqueBelowTheGoal", kProductsUnique, {"9"}, {{7, 3}}, {}, false, 1, {0, 9, 0}},
        LocalCase{"CoinsOfEveryType",
                  kCommercialCoins,
                  {"100", "0"},
                  {},
                  {{3, 60}, {4, 50}},
                  true,
                  1,
                  {0, 100, 100}},
        LocalCase{
            "CoinsOfOneType", kCommercialCoins, {"100", "4"}, {}, {{3, 60}, {4, 50}}, false, 1, {0, 100, 50}},
        LocalCase{
            "CoinsOfAnAbsentType", kCommercialCoins, {"100", "5"}, {}, {{3, 60}}, false, 0, {0, 100, 0}},
        LocalCase{"TaxesGoalZero", kCollectTaxes, {"0"}, {}, {}, true, 0, {0, 0, 0}},
        LocalCase{"TaxesStartFromZero", kCollectTaxes, {"10"}, {}, {}, false, 0, {0, 10, 0}}),
    RowName<LocalCase>);

// The commercial coins continue from the saved count, which is not lowered to the goal; nothing
// but the statistics moves them.
TEST(CommercialCoinsConditionTest, ContinuesFromTheSavedCount) {
    KindContext context;
    // Far below the goal of 100, so the statistics alone could not achieve the condition.
    context.city->CityStatistics().CollectedCoinsData[Id_IMapObjectType(3)] = 10;
    auto balance = context.Read(KindContext::Record(kCommercialCoins, {"100"}));
    balance->InitServerBalanceData();
    // The single value is the saved count here, not a goal; the goal of 100 comes from the
    // prototype.
    const auto saved = context.Read(KindContext::Record(kCommercialCoins, {"150"}));
    saved->InitFromPrototype(*balance);
    saved->InitServerStatesData();
    saved->StartEvaluateCondition();
    ExpectRequirement(*saved, {0, 100, 150});
    // Already above the goal, but the start does not test it; the local state does.
    EXPECT_FALSE(saved->IsAchived());
    saved->InitLocalStateData();
    // Reaching 100 shows that the saved 150 still takes part, since the 10 from the statistics
    // would fall short.
    ExpectRequirement(*saved, {0, 100, 100});
    EXPECT_TRUE(saved->IsAchived());
}

// --- City-hall taxes ----------------------------------------------------------------------------

// Each collection adds its coins and reports the progress, the achieving one included; a saved
// count is lowered to the goal.
TEST(CollectTaxesConditionTest, CountsTheCollectedTaxes) {
    KindContext context;
    const auto condition = context.Started(kCollectTaxes, {"100"});
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    // The condition hears this because the fake that owns the signal is the bound
    // ICityTaxesService. The count goes from 0 to 40.
    context.taxes->collected.Dispatch(40);
    EXPECT_FALSE(condition->IsAchived());
    // 40 and 70 make 110, which is shown as 100.
    context.taxes->collected.Dispatch(70);
    EXPECT_TRUE(condition->IsAchived());
    // Sent after the goal to prove that listening has stopped: neither counter may move.
    context.taxes->collected.Dispatch(70);
    EXPECT_EQ(heard.updateCount, 2);
    EXPECT_EQ(heard.achievedCount, 1);
    ExpectRequirement(*condition, {0, 100, 100});

    // The second half needs no start: the saved count is lowered from 150 to 100 while the state
    // is being initialized.
    auto balance = context.Read(KindContext::Record(kCollectTaxes, {"100"}));
    balance->InitServerBalanceData();
    auto saved = context.Read(KindContext::Record(kCollectTaxes, {"150"}));
    saved->InitFromPrototype(*balance);
    saved->InitServerStatesData();
    ExpectRequirement(*saved, {0, 100, 100});
}

}  // namespace fd::test::progress_condition_kinds_tests
