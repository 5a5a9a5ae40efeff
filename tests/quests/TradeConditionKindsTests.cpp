/*
 * Checks the quest conditions that count completed orders and bazaar purchases by dispatching game
 * signals and comparing the progress that results. Both table-driven suites take the same path: a
 * condition is read from a record of kind number and parameters, takes its goal in
 * InitServerBalanceData, starts in StartEvaluateCondition, receives the row's events and is
 * compared with the row's expected values. Two plain tests cover a count restored from saved state
 * and a condition that is disposed before its event arrives. Conditions and dispatches must go
 * through the same KindContext, since it supplies both the reader and the signals; each test makes
 * its own.
 */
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

namespace fd::test::trade_condition_kinds_tests {

using city_life_trade_kind_context::Expected;
using city_life_trade_kind_context::ExpectProgress;
using city_life_trade_kind_context::KindContext;
using city_life_trade_kind_context::Params;

// --- Orders and the seaport ---

nlohmann::json DeskOrder(int id, OrderDeskType desk) {
    // The desk is written as a number because SlotOf takes integer values only; anything else
    // would arrive there as 0.
    return {{"id", id}, {"order_type", static_cast<int>(desk)}, {"position", 1}};
}
nlohmann::json ShipOrder(int id) {
    // No "order_type" is written, so SlotOf gives a ship order desk type 0. Kind 137 with desk
    // filter 1 passes it over, with filter 0 counts it.
    return {{"id", id}};
}
// The slot record of a completed order: its integer "id" and "order_type" (0 when absent or not an
// integer, as a ship order carries).
std::shared_ptr<OrderDeskSlotData> SlotOf(const nlohmann::json& order) {
    auto slot = std::make_shared<OrderDeskSlotData>();
    // Looks a key up without throwing on an absent one. {"id": 7} gives 7, while {"id": "7"} and
    // an empty object both give 0, so neither of those two passes a filter on id 7.
    const auto number = [&order](const char* key) {
        const auto found = order.find(key);
        return found != order.end() && found->is_number_integer() ? found->get<int>() : 0;
    };
    slot->Id = number("id");
    slot->OrderType = static_cast<OrderDeskType>(number("order_type"));
    slot->Position = number("position");
    return slot;
}

struct OrderCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold letters and
    // digits only, as GoogleTest requires.
    const char* name;
    int type;
    // The meaning of the keys depends on the kind: 137 and 136 take their filter (desk or order
    // id, 0 for no filter) in "value_1" and the goal in "value_2", while 131 and 80 have no filter
    // and take the goal in "value_1".
    Params params;
    // Each a completed order's slot data; null stands for a map character's order handed in.
    std::vector<nlohmann::json> orders;
    Expected expected;
};

class OrderKindsTest : public ::testing::TestWithParam<OrderCase> {};

// Each completed order moves the kinds whose filter it passes; below the goal the progress is
// announced, at the goal the condition is achieved once and stops listening.
TEST_P(OrderKindsTest, CountTheOrdersThatPassTheirFilter) {
    const OrderCase& row = GetParam();
    KindContext context;
    auto condition = context.Read(KindContext::Record(row.type, row.params));
    // Attached before the start, so that an achievement made while starting would be counted too.
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const auto& order : row.orders) {
        // Only a JSON null means a character's order. An empty object is not null and goes on as a
        // desk slot with id 0.
        if (order.is_null()) {
            context.Signal<SignalCharacterOrderComplete>().Dispatch();
        } else {
            context.Signal<SignalOrderCompleted>().Dispatch(SlotOf(order));
        }
    }
    ExpectProgress(*condition, heard, row.expected);
}

// The rows run on past the goal or mix in orders that must not count. With id 7 and goal 2, order
// 3 is passed over, ship order 7 makes 1 and is announced, the empty record and the text "7" both
// read as id 0, and farm order 7 makes 2 and achieves: one announcement, count 2. In the seaport
// row the third order comes after the goal of 2 is met, so the count stays 2.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderKindsTest,
    ::testing::Values(
        OrderCase{"CityDeskIgnoresFarmAndShipOrders",
                  137,
                  {{"value_1", "1"}, {"value_2", "2"}},
                  {DeskOrder(1, OrderDeskType::Farm), ShipOrder(5), DeskOrder(2, OrderDeskType::City)},
                  {false, 1, 0, 2, 1}},
        OrderCase{"AnyDeskCountsFarmAndShipOrders",
                  137,
                  {{"value_1", "0"}, {"value_2", "2"}},
                  {DeskOrder(1, OrderDeskType::Farm), ShipOrder(5), DeskOrder(2, OrderDeskType::City)},
                  {true, 1, 0, 2, 2}},
        OrderCase{"OrderIdCountsOnlyThatId",
                  136,
                  {{"value_1", "7"}, {"value_2", "2"}},
                  {DeskOrder(3, OrderDeskType::City), ShipOrder(7), nlohmann::json::object(),
                   nlohmann::json{{"id", "7"}}, DeskOrder(7, OrderDeskType::Farm)},
                  {true, 1, 0, 2, 2}},
        OrderCase{"OrderIdZeroCountsEveryOrder",
                  136,
                  {{"value_1", "0"}, {"value_2", "3"}},
                  {DeskOrder(3, OrderDeskType::City), ShipOrder(7)},
                  {false, 2, 0, 3, 2}},
        OrderCase{"SeaportCountsShipAndDeskOrders",
                  131,
                  {{"value_1", "2"}},
                  {ShipOrder(4), DeskOrder(3, OrderDeskType::Farm), ShipOrder(5)},
                  {true, 1, 0, 2, 2}},
        OrderCase{"CharacterOrdersIgnoreDeskOrders",
                  80,
                  {{"value_1", "2"}},
                  {DeskOrder(3, OrderDeskType::City), nullptr, nullptr, nullptr},
                  {true, 1, 0, 2, 2}}),
    [](const auto& row) { return std::string(row.param.name); });

// --- The bazaar ---

BazaarLootBox BoxOfPrice(int price) {
    BazaarLootBox box;
    box.BoxPrice = price;
    return box;
}

// For a loot box only the price is used; productId and count are ignored, and the rows set them to
// 0.
struct Purchase {
    bool lootBox;
    int productId, count, price;
};

struct BazaarCase {
    const char* name;
    int type;
    // Kind 49 takes the product id in "value_1" and the goal in "value_2"; kinds 48 and 50 take
    // the goal in "value_1".
    Params params;
    std::vector<Purchase> purchases;
    Expected expected;
    // The whole text after the last purchase, with count and goal filled in.
    const char* description;
};

class BazaarKindsTest : public ::testing::TestWithParam<BazaarCase> {};

// Purchases add one loot box, the product's count or the price paid; the bazaar kinds announce no
// progress, and the count is kept beyond the goal while the description shows at most the goal.
TEST_P(BazaarKindsTest, AddWhatEachPurchaseBrings) {
    const BazaarCase& row = GetParam();
    KindContext context;
    auto condition = context.Read(KindContext::Record(row.type, row.params));
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const Purchase& purchase : row.purchases) {
        // Boxes and products travel on separate signals, so a row can show that a kind passes over
        // the other sort of purchase.
        if (purchase.lootBox) {
            context.Signal<BazaarBuyLootBoxSignal>().Dispatch(BoxOfPrice(purchase.price));
        } else {
            SoukTopSlot slot;
            slot.ProductId = purchase.productId;
            slot.Count = purchase.count;
            slot.Price = purchase.price;
            context.Signal<BazaarBuyProductSignal>().Dispatch(slot);
        }
    }
    ExpectProgress(*condition, heard, row.expected);
    EXPECT_EQ(condition->Description(), row.description);
}

// Gold bars: 30 for the product and 80 for the box make 110, which passes 100 and achieves; the
// last box's 5 is no longer added, and the text stops at 100/100. Bread, product 12: the 4 of
// product 13 and the box are passed over, then 3 + 2 reach 5. Loot boxes: two boxes make 2 of 3,
// even the one priced 0, and the product's count of 4 adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Bazaar, BazaarKindsTest,
    ::testing::Values(BazaarCase{"GoldBarsOfAProductAndALootBox",
                                 50,
                                 {{"value_1", "100"}},
                                 {{false, 12, 1, 30}, {true, 0, 0, 80}, {true, 0, 0, 5}},
                                 {true, 0, 0, 100, 110},
                                 "spend gold bars 100/100"},
                      BazaarCase{"GoldBarsBelowTheGoal",
                                 50,
                                 {{"value_1", "100"}},
                                 {{false, 12, 1, 30}},
                                 {false, 0, 0, 100, 30},
                                 "spend gold bars 30/100"},
                      BazaarCase{
                          "ProductAddsItsCount",
                          49,
                          {{"value_1", "12"}, {"value_2", "5"}},
                          {{false, 13, 4, 10}, {false, 12, 3, 10}, {true, 0, 0, 80}, {false, 12, 2, 10}},
                          {true, 0, 12, 5, 5},
                          "buy bread 5/5"},
                      BazaarCase{"OtherProductsAreIgnored",
                                 49,
                                 {{"value_1", "12"}, {"value_2", "5"}},
                                 {{false, 13, 9, 10}},
                                 {false, 0, 12, 5, 0},
                                 "buy bread 0/5"},
                      BazaarCase{"LootBoxesCountOneEach",
                                 48,
                                 {{"value_1", "3"}},
                                 {{true, 0, 0, 80}, {false, 12, 4, 10}, {true, 0, 0, 0}},
                                 {false, 0, 0, 3, 2},
                                 "buy loot boxes 2/3"}),
    [](const auto& row) { return std::string(row.param.name); });

// A restored count at the goal achieves the order and bazaar kinds when they start, and they
// listen to nothing then.
TEST(TradeConditionKindsTest, ARestoredCountAtTheGoalAchievesAtTheStart) {
    KindContext context;
    // Each entry is kind, balance parameters and saved parameters. Kinds 137 and 49 are saved one
    // above the goal (4 of 3, 6 of 5) and 131 exactly at it (2 of 2), so both sides of the
    // comparison are covered.
    for (const auto& [type, goal, state] : std::vector<std::tuple<int, Params, Params>>{
             {137, {{"value_1", "1"}, {"value_2", "3"}}, {{"value_1", "1"}, {"value_2", "4"}}},
             {131, {{"value_1", "2"}}, {{"value_1", "2"}}},
             {49, {{"value_1", "12"}, {"value_2", "5"}}, {{"value_1", "12"}, {"value_2", "6"}}}}) {
        // Names the kind in a failure message, since all three share one test body.
        SCOPED_TRACE(type);
        const auto balance = context.Read(KindContext::Record(type, goal));
        balance->InitServerBalanceData();
        auto restored = context.Read(KindContext::Record(type, state));
        // The goal comes from the balance condition and the count from the condition's own saved
        // record; both must be in place before the start, where they are compared.
        restored->InitFromPrototype(*balance);
        restored->InitServerStatesData();
        Heard heard(*restored, context.Signal<AchievementConditionUpdateSignal>());
        restored->StartEvaluateCondition();
        EXPECT_TRUE(restored->IsAchived());
        EXPECT_EQ(heard.achievedCount, 1);
        // A city order and a purchase of product 12 would pass the filters of the kinds listed
        // above, so an unchanged tally means that they no longer listen, not that the events were
        // filtered out.
        context.Signal<SignalOrderCompleted>().Dispatch(SlotOf(DeskOrder(1, OrderDeskType::City)));
        context.Signal<BazaarBuyProductSignal>().Dispatch(SoukTopSlot{0, 12, 1, 1, false, false});
        EXPECT_EQ(heard.achievedCount, 1);
        EXPECT_EQ(heard.updateCount, 0);
    }
}

// A disposed kind hears no more events; disposing again is harmless.
TEST(TradeConditionKindsTest, DisposeEndsTheListening) {
    KindContext context;
    // Id 0 accepts any order and the goal is 1, so the single order below would achieve this
    // condition if it still listened.
    const auto order = context.Started(136, {{"value_1", "0"}, {"value_2", "1"}});
    const auto gold = context.Started(50, {{"value_1", "10"}});
    // The braced list copies the handles, not the conditions, so the objects disposed here are the
    // ones checked below.
    for (const auto& condition : {order, gold}) {
        condition->Dispose();
        condition->Dispose();
    }
    context.Signal<SignalOrderCompleted>().Dispatch(SlotOf(ShipOrder(1)));
    // A price of 50 is well above the goal of 10, so one heard purchase would be enough to
    // achieve.
    context.Signal<BazaarBuyLootBoxSignal>().Dispatch(BoxOfPrice(50));
    EXPECT_FALSE(order->IsAchived());
    EXPECT_FALSE(gold->IsAchived());
    // The count is checked as well, because an unachieved condition could still have added
    // something.
    EXPECT_EQ(gold->GetConditionRequirement().CurrentCount, 0);
}

}  // namespace fd::test::trade_condition_kinds_tests
