/*
 * Reads three quest conditions through the game's converter and follows them until each is
 * achieved. They draw on different sources: completed desk orders arrive by signal, happiness
 * comes from the happiness data, and auction sales from the city's statistics. Each condition gets
 * a listener and its balance data first, then the sources are set, and only then does evaluation
 * start. One condition is met at once, the other two by later events.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/map/IUserCity.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "quests/conditions/AuctionSalesCondition.h"
#include "quests/conditions/CompleteOrderByDeskCondition.h"
#include "quests/conditions/MPopulationSatisfactionCondition.h"
#include "support/GameConditions.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_life_trade_conditions_game_tests {

using fd::testing::ReadConditions;
using fd::testing::WholeGame;

// Builds one condition record. Parameters become a list of name and value pairs, with numbers
// passed as strings.
nlohmann::json Record(int id, int type, const std::vector<std::pair<std::string, std::string>>& params) {
    // Made an array explicitly, so a record without parameters carries an empty list and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : params) {
        list.push_back({{"attribute_name", key}, {"value", value}});
    }
    return {{"condition_id", id}, {"condition_type", type}, {"status", 3}, {"params", list}};
}

// The conditions of an answer, read by the game's serializer on a worker.

// Trade and city life kinds read through the game's converter follow the game's own signals and
// services: completed orders of the city desk, the city's happiness, the auction statistics.
TEST(CityLifeTradeConditionsGameTest, KindsFollowTheGamesSignals) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    // The targets are two completed city orders, a happiness of 60 and ten auction sales.
    const auto conditions = ReadConditions(
        game,
        nlohmann::json::array({Record(1, 137, {{"value_1", "1"}, {"value_2", "2"}}),
                               Record(2, 10, {{"value_1", "60"}}), Record(3, 24, {{"value_1", "10"}})}));
    ASSERT_EQ(conditions.size(), 3u);
    ASSERT_NE(dynamic_cast<CompleteOrderByDeskCondition*>(conditions[0].get()), nullptr);
    ASSERT_NE(dynamic_cast<MPopulationSatisfactionCondition*>(conditions[1].get()), nullptr);
    ASSERT_NE(dynamic_cast<AuctionSalesCondition*>(conditions[2].get()), nullptr);
    int achieved = 0;
    std::vector<signals::ScopedConnection> heard;
    for (const auto& condition : conditions) {
        // Connected before any data is set, so a condition that is achieved as soon as evaluation
        // starts is counted as well.
        heard.emplace_back(condition->SignalOnAchieved().AddListener([&](ICondition*) { ++achieved; }));
        condition->InitServerBalanceData();
    }
    game.Get<IHappinessData>()->UpdateData(45);
    // Set before the auction condition loads its local state and before evaluation starts, so that
    // 12 sales are already there to be found.
    game.Get<IUserCity>()->CityStatistics().AuctionSellItemsCount = 12;
    conditions[2]->InitLocalStateData();
    for (const auto& condition : conditions) {
        condition->StartEvaluateCondition();
    }
    // Only the auction condition is met at the start, with 12 sales against 10. Happiness stands
    // at 45 of 60, and no order has been completed yet.
    EXPECT_EQ(achieved, 1);
    EXPECT_TRUE(conditions[2]->IsAchived());
    // The reported count stops at the target: 12 sales show as 10.
    EXPECT_EQ(conditions[2]->GetConditionRequirement().CurrentCount, 10);

    const auto completed = game.Get<SignalOrderCompleted>();
    // Of these three orders only the City one counts, which brings the first condition to one of
    // two. Orders from the farm desk, or with no desk, must leave it unchanged.
    for (const OrderDeskType desk : {OrderDeskType::Farm, OrderDeskType::City, OrderDeskType::None}) {
        auto slot = std::make_shared<OrderDeskSlotData>();
        slot->Id = 3;
        slot->OrderType = desk;
        completed->Dispatch(slot);
    }
    EXPECT_FALSE(conditions[0]->IsAchived());
    auto cityOrder = std::make_shared<OrderDeskSlotData>();
    cityOrder->Id = 4;
    cityOrder->OrderType = OrderDeskType::City;
    // No frames are run here: the condition reacts during the dispatch, and this second city order
    // completes it.
    completed->Dispatch(cityOrder);
    EXPECT_TRUE(conditions[0]->IsAchived());
    EXPECT_EQ(conditions[0]->GetConditionRequirement().CurrentCount, 2);

    EXPECT_FALSE(conditions[1]->IsAchived());
    EXPECT_EQ(conditions[1]->GetConditionRequirement().CurrentCount, 45);
    // Exactly the target is enough. The condition hears of the change through the happiness data,
    // without being evaluated again by the test.
    game.Get<IHappinessData>()->UpdateData(60);
    EXPECT_TRUE(conditions[1]->IsAchived());
    // One announcement from the start and one from each of the two later events; a condition
    // announcing itself twice would push this above three.
    EXPECT_EQ(achieved, 3);
    for (const auto& condition : conditions) {
        // Done while the game still exists, since the conditions follow signals and services that
        // belong to it.
        condition->Dispose();
    }
}

}  // namespace city_life_trade_conditions_game_tests
}  // namespace fd::test
