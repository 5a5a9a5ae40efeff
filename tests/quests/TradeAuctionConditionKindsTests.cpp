#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/map/PopulationBindings.h"
#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "citylife/IOrbView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/quests/conditions/IConditionKinds.h"
#include "data/config/GameConfigRecords.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConditionKinds.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "quests/CityLifeTradeKindContext.h"
#include "quests/HeardCondition.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/Condition.h"

#include <gtest/gtest.h>

namespace fd::test::trade_auction_condition_kinds_tests {

using city_life_trade_kind_context::Expected;
using city_life_trade_kind_context::ExpectProgress;
using city_life_trade_kind_context::KindContext;
using city_life_trade_kind_context::Params;

// --- The auction ---

struct AuctionCase {
    const char* name;
    int type;
    int goal;
    std::string saved;  // the saved count ("value_1"), empty for none
    int statistic;      // the city statistic the kind reads; below 0 no local state is read (a quest)
    Expected expected;
};

class AuctionKindsTest : public ::testing::TestWithParam<AuctionCase> {};

// The auction kinds take their count from the city statistics when the local state is read;
// starting them afterwards leaves them as they are and they listen to nothing.
TEST_P(AuctionKindsTest, ReadTheCityStatistics) {
    const AuctionCase& row = GetParam();
    KindContext context;
    auto city = std::make_shared<MUserCity>();
    CityStatistics& statistics = city->CityStatistics();
    statistics.AuctionSellItemsCount = statistics.AuctionPurchasedItemsCount = statistics.AuctionEarnedCoins =
        statistics.AuctionSpendCoins = row.statistic;
    context.Binder().Bind<IUserCity>().ToValue(city);

    const auto balance = context.Read(KindContext::Record(row.type, {{"value_1", std::to_string(row.goal)}}));
    balance->InitServerBalanceData();
    auto condition = context.Read(
        KindContext::Record(row.type, row.saved.empty() ? Params{} : Params{{"value_1", row.saved}}));
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitFromPrototype(*balance);
    condition->InitServerStatesData();
    if (row.statistic >= 0) {
        condition->InitLocalStateData();
    }
    condition->StartEvaluateCondition();
    ExpectProgress(*condition, heard, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Auction, AuctionKindsTest,
    ::testing::Values(AuctionCase{"SalesReachTheGoal", 24, 10, "", 12, {true, 0, 0, 10, 10}},
                      AuctionCase{"PurchasesBelowTheGoal", 25, 10, "", 4, {false, 0, 0, 10, 4}},
                      AuctionCase{"SavedSalesAreLoweredToTheGoal", 24, 10, "15", -1, {false, 0, 0, 10, 10}},
                      AuctionCase{"SavedPurchasesAreKeptAsSaved", 25, 10, "15", -1, {false, 0, 0, 10, 15}},
                      AuctionCase{
                          "EarnedCoinsAddToTheSavedCount", 27, 500, "100", 300, {false, 1, 0, 500, 400}},
                      AuctionCase{"SpentCoinsReachTheGoal", 28, 500, "300", 300, {true, 1, 0, 500, 500}}),
    [](const auto& row) { return std::string(row.param.name); });

// The descriptions of the auction kinds: the sales text as it is, the coins text with count and goal.
TEST(TradeConditionKindsTest, AuctionDescriptions) {
    KindContext context;
    const auto sales = context.Started(24, {{"value_1", "10"}});
    EXPECT_EQ(sales->Description(), "sell {0} lots");
    const auto coins = context.Started(27, {{"value_1", "500"}});
    EXPECT_EQ(coins->Description(), "earn 0/500");
    const auto desk = context.Started(137, {{"value_1", "1"}, {"value_2", "4"}});
    EXPECT_EQ(desk->Description(), "complete 4 orders");
}

// --- Every kind of both families ---

class KindParametersTest : public ::testing::TestWithParam<int> {};

// The number a kind's requirement shows its balance parameter in: the id for the character kinds.
int Parameter(int type, const Requirement& requirement) {
    return type == 103 || type == 67 ? requirement.Id : requirement.NeededCount;
}

// The goal travels from a balance prototype and into a clone through the kind's interface; a
// prototype of another kind leaves the kind's members as they were, and nothing throws.
TEST_P(KindParametersTest, TheGoalIsCopiedOnlyFromItsOwnKind) {
    const int type = GetParam();
    KindContext context;
    const Params goal{{"value_1", "4"}, {"value_2", "4"}};
    const auto balance = context.Read(KindContext::Record(type, goal));
    ASSERT_EQ(dynamic_cast<UnknownCondition*>(balance.get()), nullptr) << "kind " << type << " is not bound";
    balance->InitServerBalanceData();
    ASSERT_EQ(Parameter(type, balance->GetConditionRequirement()), 4);

    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    const ICondition& made = *clone;
    const ICondition& original = *balance;
    EXPECT_EQ(typeid(made), typeid(original));
    EXPECT_EQ(Parameter(type, clone->GetConditionRequirement()), 4);

    const auto state = context.Read(KindContext::Record(type, {}));
    const auto other = context.Read(KindContext::Record(type == 24 ? 25 : 24, goal));
    other->InitServerBalanceData();
    EXPECT_NO_THROW(state->InitFromPrototype(*other));
    EXPECT_EQ(Parameter(type, state->GetConditionRequirement()), 0);
    state->InitFromPrototype(*balance);
    EXPECT_EQ(Parameter(type, state->GetConditionRequirement()), 4);
}

INSTANTIATE_TEST_SUITE_P(Trade, KindParametersTest,
                         ::testing::Values(24, 25, 27, 28, 48, 49, 50, 80, 131, 136, 137),
                         [](const auto& row) {
                             return ConditionTypeName(static_cast<ConditionTypes>(row.param));
                         });

}  // namespace fd::test::trade_auction_condition_kinds_tests
