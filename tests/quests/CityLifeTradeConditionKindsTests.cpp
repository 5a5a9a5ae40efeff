/*
 * Runs quest conditions about orders, the bazaar, the auction and city life through the route the
 * game's data takes: a JSON record goes through ConditionConverter, the condition gets its data
 * and is started, and signals then move its count. KindContext owns the injection context and
 * translations that this needs, and CityLifeContext adds doubles for the city services. Most
 * parameterized tests attach a Heard before the start and finish in ExpectProgress, which compares
 * achievement, number of updates and requirement. Conditions and tests meet in the signals taken
 * from the same binder, so each test builds its own context.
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
#include "quests/HeardCondition.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/Condition.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_life_trade_condition_kinds_tests {

using Params = std::vector<std::pair<std::string, std::string>>;

// The quests group on a real context with the game's translations of the descriptions; conditions
// are read from records as the converter reads them.
class KindContext {
public:
    KindContext() {
        // The quest bindings come first because the signals and conditions used later are obtained
        // through this binder.
        QuestsBinds(context);
        // Only the texts that the tests read are listed. The number in a key is the condition
        // type, and type 62 has two texts, ending in _0 for a goal of 1 and _1 for larger goals.
        // Placeholders may stand in any order: in the text of type 49 the product's name is {2}
        // but is printed first.
        table->AddLanguage("game", {"English", "en"},
                           {{"Quests/OBJECT_CONDITION_DSCR_137", "complete {0} orders"},
                            {"Quests/OBJECT_CONDITION_DSCR_48", "buy loot boxes {0}/{1}"},
                            {"Quests/OBJECT_CONDITION_DSCR_49", "buy {2} {0}/{1}"},
                            {"Quests/OBJECT_CONDITION_DSCR_50", "spend gold bars {0}/{1}"},
                            {"Quests/OBJECT_CONDITION_DSCR_24", "sell {0} lots"},
                            {"Quests/OBJECT_CONDITION_DSCR_27", "earn {0}/{1}"},
                            {"Product/OBJECT_PRODUCT_12", "bread"},
                            {"Quests/OBJECT_CONDITION_DSCR_81", "catch {0} {1}"},
                            {"Localization/ORB_LABEL_blue", "blue orbs"},
                            {"Quests/OBJECT_CONDITION_DSCR_103", "find {0}"},
                            {"Localization/CHARACTER_LABEL_4", "the baker"},
                            {"Quests/OBJECT_CONDITION_DSCR_10", "happiness {0}/{1}"},
                            {"Quests/OBJECT_CONDITION_DSCR_62_0", "fill the bar {0} time"},
                            {"Quests/OBJECT_CONDITION_DSCR_62_1", "fill the bar {0}/{1}"},
                            {"Quests/OBJECT_CONDITION_DSCR_51", "cook {0}/{1}"},
                            {"Quests/OBJECT_CONDITION_DSCR_52", "fill {0}/{1}%"}});
        // The descriptions are looked up in the current language, so English is chosen before any
        // condition is read.
        table->SetCurrentLanguage("en");
        Binder().Bind<localization::TranslationTable>().ToValue(table);
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename S>
    S& Signal() {
        // Tests dispatch on the reference returned here. This works because the conditions listen
        // to the signal that this same binder supplies.
        return Binder().Get<S>();
    }

    std::shared_ptr<ICondition> Read(const nlohmann::json& record) {
        // The scope is declared after the factory it points to, so it ends first when the method
        // returns. Both last only for the reading; the condition is kept by the returned pointer.
        ModelFactory factory(Binder());
        const ModelFactory::Scope scope(&factory, true);
        std::vector<std::shared_ptr<ICondition>> conditions;
        // The converter reads lists, so the single record is wrapped in an array.
        ConditionConverter::ReadList(nlohmann::json::array({record}), conditions);
        // Using at makes an empty result throw std::out_of_range instead of reading beyond the
        // vector.
        return conditions.at(0);
    }

    static nlohmann::json Record(int type, const Params& params, int status = 3) {
        // Made an array explicitly because a default json value is null; a record without
        // parameters then carries an empty list. Saved auction states without a count and the
        // blank state in the last test depend on that.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [key, value] : params) {
            // The values stay strings, also for numbers, so a goal of 3 is written as "3" in the
            // cases.
            list.push_back({{"attribute_name", key}, {"value", value}});
        }
        return {{"condition_id", 1}, {"condition_type", type}, {"status", status}, {"params", list}};
    }

    // A balance condition of `type`, read and started.
    std::shared_ptr<ICondition> Started(int type, const Params& params) {
        // The balance data is taken over before the start, since starting already compares the
        // count with the goal. A Heard can be attached only after this method returns, so a test
        // that must hear what happens at the start does these steps itself.
        auto condition = Read(Record(type, params));
        condition->InitServerBalanceData();
        condition->StartEvaluateCondition();
        return condition;
    }

    ioc::Context context;
    std::shared_ptr<localization::TranslationTable> table =
        std::make_shared<localization::TranslationTable>();
};

// The last three numbers mirror Requirement. An achievement is not given a count of its own,
// because ExpectProgress derives it from achieved.
struct Expected {
    bool achieved;
    int updates;
    int id, needed, current;
};

void ExpectProgress(const ICondition& condition, const Heard& heard, const Expected& expected) {
    EXPECT_EQ(condition.IsAchived(), expected.achieved);
    // An achieved condition must have announced it exactly once, even when more events followed,
    // and a condition that is not achieved must not have announced it at all.
    EXPECT_EQ(heard.achievedCount, expected.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, expected.updates);
    const Requirement requirement = condition.GetConditionRequirement();
    EXPECT_EQ(requirement.Id, expected.id);
    EXPECT_EQ(requirement.NeededCount, expected.needed);
    EXPECT_EQ(requirement.CurrentCount, expected.current);
}

// --- Orders and the seaport ---

nlohmann::json DeskOrder(int id, OrderDeskType desk) {
    // The enum is written as its number, the form in which the record holds it.
    return {{"id", id}, {"order_type", static_cast<int>(desk)}, {"position", 1}};
}
nlohmann::json ShipOrder(int id) {
    // A ship's order has no "order_type", which is how the cases tell it from a desk order.
    return {{"id", id}};
}

// An order is kept as JSON and not as slot data, so that one list can also hold null entries and
// records with missing fields.
struct OrderCase {
    const char* name;
    int type;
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
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const auto& order : row.orders) {
        // A character's order has its own signal without data, so it needs no slot object.
        if (order.is_null()) {
            context.Signal<SignalCharacterOrderComplete>().Dispatch();
        } else {
            // Each order becomes a fresh slot object, as listeners receive a shared pointer.
            context.Signal<SignalOrderCompleted>().Dispatch(std::make_shared<OrderDeskSlotData>(order));
        }
    }
    ExpectProgress(*condition, heard, row.expected);
}

// For type 137 "value_1" chooses the desk and "value_2" is the goal. With desk 1 the farm and ship
// orders are passed over and the city order gives 1 of 2. With desk 0 the farm order gives 1 and
// an update, the ship order gives 2 and achieves, and the city order comes too late to count. For
// type 136 an id of 0 accepts every order: 3 and 7 give 2 of 3 with two updates. Type 131 counts
// desk orders as well as ships, and type 80 counts only characters' orders.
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

struct Purchase {
    bool lootBox;
    int productId, count, price;
};

// The description is compared as well, because it can differ from the count: 110 gold bars spent
// against a goal of 100 read "100/100".
struct BazaarCase {
    const char* name;
    int type;
    Params params;
    std::vector<Purchase> purchases;
    Expected expected;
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
        // The two kinds of purchase travel on separate signals. A condition that adds up prices
        // has to listen to both, while the loot box and product conditions react to one.
        if (purchase.lootBox) {
            context.Signal<BazaarBuyLootBoxSignal>().Dispatch(BazaarLootBox{purchase.price});
        } else {
            // Only the fields that the conditions may look at are set; the others keep the slot's
            // defaults.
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

// In the first case 30 and 80 make 110, which achieves the goal of 100; the last purchase of 5 is
// not added because the condition no longer listens. ProductAddsItsCount skips product 13 and the
// loot box and adds 3 and 2 to reach 5, and its requirement carries the product id 12. A loot box
// with a price of 0 still counts as one.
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
    // Each tuple holds the type, the balance parameters and the saved parameters. The saved record
    // uses the goal's attribute for the count, so type 137 starts with 4 of 3, type 131 with 2 of
    // 2 and type 49 with 6 of 5.
    for (const auto& [type, goal, state] : std::vector<std::tuple<int, Params, Params>>{
             {137, {{"value_1", "1"}, {"value_2", "3"}}, {{"value_1", "1"}, {"value_2", "4"}}},
             {131, {{"value_1", "2"}}, {{"value_1", "2"}}},
             {49, {{"value_1", "12"}, {"value_2", "5"}}, {{"value_1", "12"}, {"value_2", "6"}}}}) {
        // Puts the type into the message of any failure below, since the three rounds share the
        // same checks.
        SCOPED_TRACE(type);
        const auto balance = context.Read(KindContext::Record(type, goal));
        balance->InitServerBalanceData();
        auto restored = context.Read(KindContext::Record(type, state));
        // The goal must come from the prototype before the saved data is applied, because the
        // saved record has just a count in that place.
        restored->InitFromPrototype(*balance);
        restored->InitServerStatesData();
        // Created after the condition it watches, so it is also destroyed before it at the end of
        // the round.
        Heard heard(*restored, context.Signal<AchievementConditionUpdateSignal>());
        restored->StartEvaluateCondition();
        EXPECT_TRUE(restored->IsAchived());
        EXPECT_EQ(heard.achievedCount, 1);
        // This city order would pass the filters of types 137 and 131, and the product bought next
        // is the 12 that type 49 waits for. The unchanged counts therefore show that nothing is
        // listening.
        context.Signal<SignalOrderCompleted>().Dispatch(
            std::make_shared<OrderDeskSlotData>(DeskOrder(1, OrderDeskType::City)));
        context.Signal<BazaarBuyProductSignal>().Dispatch(SoukTopSlot{0, 12, 1, 1, false, false});
        EXPECT_EQ(heard.achievedCount, 1);
        EXPECT_EQ(heard.updateCount, 0);
    }
}

// A disposed kind hears no more events; disposing again is harmless.
TEST(TradeConditionKindsTest, DisposeEndsTheListening) {
    KindContext context;
    // Both goals are small enough for a single event to reach them: one order of any id, and 10
    // gold bars against a loot box of 50. If listening went on after Dispose, the checks at the
    // end would fail.
    const auto order = context.Started(136, {{"value_1", "0"}, {"value_2", "1"}});
    const auto gold = context.Started(50, {{"value_1", "10"}});
    // The list holds copies of the pointers, so the loop disposes the same two conditions that are
    // checked below.
    for (const auto& condition : {order, gold}) {
        condition->Dispose();
        condition->Dispose();
    }
    context.Signal<SignalOrderCompleted>().Dispatch(std::make_shared<OrderDeskSlotData>(ShipOrder(1)));
    context.Signal<BazaarBuyLootBoxSignal>().Dispatch(BazaarLootBox{50});
    EXPECT_FALSE(order->IsAchived());
    EXPECT_FALSE(gold->IsAchived());
    EXPECT_EQ(gold->GetConditionRequirement().CurrentCount, 0);
}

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
    // All four statistics get the row's number, so the test needs no table from type to statistic.
    statistics.AuctionSellItemsCount = statistics.AuctionPurchasedItemsCount = statistics.AuctionEarnedCoins =
        statistics.AuctionSpendCoins = row.statistic;
    // The city is bound before any condition is read, because the conditions are built through a
    // factory on this binder.
    context.Binder().Bind<IUserCity>().ToValue(city);

    const auto balance = context.Read(KindContext::Record(row.type, {{"value_1", std::to_string(row.goal)}}));
    balance->InitServerBalanceData();
    auto condition = context.Read(
        KindContext::Record(row.type, row.saved.empty() ? Params{} : Params{{"value_1", row.saved}}));
    // Attached this early because these conditions can be achieved while the local state is read,
    // before they are started.
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitFromPrototype(*balance);
    condition->InitServerStatesData();
    if (row.statistic >= 0) {
        // Runs after the saved state, since the coin conditions add the statistic to the saved
        // count: 100 saved and 300 earned give 400.
        condition->InitLocalStateData();
    }
    // Called for the negative rows too: saved sales of 10 out of 10 must stay not achieved after
    // the start.
    condition->StartEvaluateCondition();
    ExpectProgress(*condition, heard, row.expected);
}

// Sales of 12 are cut to the goal of 10 and achieve it, and purchases of 4 stay below it. A saved
// 15 becomes 10 for sales but stays 15 for purchases. Spent coins make 300 plus 300, which is 600
// and is shown as 500. Only the two coin cases expect an update, and the second one expects it
// together with the achievement.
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
    // The placeholder is expected to stay in the text, since this condition returns the
    // translation without filling it in.
    EXPECT_EQ(sales->Description(), "sell {0} lots");
    const auto coins = context.Started(27, {{"value_1", "500"}});
    EXPECT_EQ(coins->Description(), "earn 0/500");
    const auto desk = context.Started(137, {{"value_1", "1"}, {"value_2", "4"}});
    // The number in the text is the goal from "value_2", not the desk from "value_1" and not the
    // count, which is still 0.
    EXPECT_EQ(desk->Description(), "complete 4 orders");
}

// --- Orbs, characters, population and food supply ---

// The city life services that the game does not have yet, and the population's.
class FakeFoodSupply final : public IFoodSupplyService {
public:
    // The lifecycle calls do nothing and there are no slots; the double works through its three
    // signals. The accessors return references to the public members, so what a test dispatches on
    // a member reaches whoever subscribed through the interface.
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    std::vector<FoodSupplyFeedingSlot> GetSlotsData() const override { return {}; }
    signals::Signal<float>& FoodSupplyAmountChanged() override { return amountChanged; }
    signals::Signal<int>& FoodSupplyProductCooked() override { return productCooked; }
    signals::Signal<>& FoodSupplyBarFilled() override { return barFilled; }
    signals::Signal<float> amountChanged;
    signals::Signal<int> productCooked;
    signals::Signal<> barFilled;
};

// Passed by address in a tap signal. Only the id can influence a condition, because PlayFx does
// nothing.
class FakeCharacterView final : public IMapCharacterView {
public:
    explicit FakeCharacterView(int characterId) : id(characterId) {}
    void PlayFx(bool) override {}
    int CharacterId() const override { return id; }
    int id;
};

// Visibility and type are independent here: a character can be visible without a type, as 7 is in
// one case below. Nothing but the test writes to the two containers.
class FakeCharacters final : public IMapCharacterService {
public:
    std::optional<CharacterActiveBooster> GetActiveBooster() const override { return std::nullopt; }
    // Returns null for every id, so the type lookup is the one source for what sort of character
    // an id belongs to.
    IMapCharacterView* GetObjectView(int) override { return nullptr; }
    void UpdateCharacterAttention(int) override {}
    void UpdateCharacterData(std::function<void()>) override {}
    void InitCharacters() override {}
    bool IsVisibilityCharacter(int id) const override { return visible.contains(id); }
    MapCharacterData::Type GetCharacterTypeById(int id) const override {
        // The method is const, so the map cannot be read with operator[], which would also insert
        // the missing id. An unknown id is reported as None.
        const auto found = types.find(id);
        return found != types.end() ? found->second : MapCharacterData::Type::None;
    }
    std::set<int> visible;
    std::map<int, MapCharacterData::Type> types;
};

// Holds its own copy of the art id, so a temporary string can be passed to the constructor.
class FakeOrb final : public IOrbView {
public:
    explicit FakeOrb(std::string artId) : art(std::move(artId)) {}
    const std::string& ArtId() const override { return art; }
    std::string art;
};

// Only the population field matters to the tests; the capacity and the limit are fixed at 0 and
// building is always allowed.
class FakePopulation final : public ICityPopulation {
public:
    int CurrentDistinctionLimit() const override { return 0; }
    int GetPopulationCapacity() const override { return 0; }
    int GetTotalCityPopulation() const override { return population; }
    bool CanBeBuilding(int) override { return true; }
    // Reaching the number exactly is enough, so 99 of 100 fails and 100 passes.
    bool HasPopulation(int count) const override { return population >= count; }
    int population = 0;
};

// The previous percent is not kept: its setter drops the value and its getter returns 0. A test
// can therefore rely on the current percent alone.
class FakeHappiness final : public IHappinessData {
public:
    int TotalHappinessPercent() const override { return percent; }
    void UpdateData(int value) override { percent = value; }
    int PreviousHappinessPercent() const override { return 0; }
    void PreviousHappinessPercent(int) override {}
    void UpdateHappiness() override {}
    int percent = 0;
};

// The kind context with the population's own bindings and the city life doubles bound.
class CityLifeContext : public KindContext {
public:
    CityLifeContext() {
        // By now the KindContext constructor has added the quest bindings and the translations, so
        // this body just adds what the city life conditions need on top.
        PopulationBinds(context);
        Binder().Bind<ICityPopulation>().ToValue(population);
        Binder().Bind<IHappinessData>().ToValue(happiness);
        Binder().Bind<IFoodSupplyService>().ToValue(foodSupply);
        Binder().Bind<IMapCharacterService>().ToValue(characters);
    }

    void Populate(int people) {
        // Write first, then announce. Tests that want a silent change, such as the drop to 10
        // people, write the field themselves and leave this method out.
        population->population = people;
        Signal<SignalOnCityPopulationUpdated>().Dispatch();
    }
    void MakeHappy(int percent) {
        // The percent is stored before the shared object is sent, so a listener sees the new value
        // whether it reads the argument or the bound service.
        happiness->percent = percent;
        Signal<UpdatePopulationSatisfactionSignal>().Dispatch(happiness);
    }

    // Shared pointers let the binder and the test refer to the same object, so a change made by
    // the test is what a condition reads.
    std::shared_ptr<FakePopulation> population = std::make_shared<FakePopulation>();
    std::shared_ptr<FakeHappiness> happiness = std::make_shared<FakeHappiness>();
    std::shared_ptr<FakeFoodSupply> foodSupply = std::make_shared<FakeFoodSupply>();
    std::shared_ptr<FakeCharacters> characters = std::make_shared<FakeCharacters>();
};

// The meaning of an event follows from the type: an art id for 81, a recipe number for 51, and no
// content for 62.
struct CountCase {
    const char* name;
    int type;
    Params params;
    // Orbs caught (their art ids), meals cooked (their recipe ids) or bars filled, by the kind.
    std::vector<std::string> events;
    Expected expected;
};

class CityLifeCountingKindsTest : public ::testing::TestWithParam<CountCase> {};

// Orbs of the kind's art id (all with none), meals of any recipe and filled bars count one each;
// only the orbs announce the progress.
TEST_P(CityLifeCountingKindsTest, CountOneForEachEvent) {
    const CountCase& row = GetParam();
    CityLifeContext context;
    auto condition = context.Read(KindContext::Record(row.type, row.params));
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const std::string& event : row.events) {
        if (row.type == 81) {
            // The orb lives on the stack for one round and the signal gets its address, so it is
            // dispatched before the round ends.
            FakeOrb orb(event);
            context.Signal<OrbCollectedSignal>().Dispatch(&orb);
        } else if (row.type == 51) {
            // std::stoi throws if the entry does not start with a number, so cases of type 51 must
            // use numeric texts.
            context.foodSupply->productCooked.Dispatch(std::stoi(event));
        } else {
            context.foodSupply->barFilled.Dispatch();
        }
    }
    ExpectProgress(*condition, heard, row.expected);
}

// OrbsOfAnyArt has no "value_3", so "blue" and "red" both count and give 2 of 3 with two updates.
// With the filter "blue" and a goal of 2, only the third and fourth orbs count; the fourth
// achieves the goal and the fifth is ignored. Meals and bars reach or miss their goals without a
// single update.
INSTANTIATE_TEST_SUITE_P(
    Counting, CityLifeCountingKindsTest,
    ::testing::Values(
        CountCase{"OrbsOfAnyArt", 81, {{"value_2", "3"}}, {"blue", "red"}, {false, 2, 0, 3, 2}},
        CountCase{"OrbsOfOneArtExactly",
                  81,
                  {{"value_3", "blue"}, {"value_2", "2"}},
                  {"Blue", "red", "blue", "blue", "blue"},
                  {true, 1, 0, 2, 2}},
        CountCase{"MealsOfAnyRecipe", 51, {{"value_1", "2"}}, {"5", "9", "5"}, {true, 0, 0, 2, 2}},
        CountCase{"BarsFilledBelowTheTarget", 62, {{"value_1", "3"}}, {"", ""}, {false, 0, 0, 3, 2}},
        CountCase{"BarsFilledToTheTarget", 62, {{"value_1", "1"}}, {"", ""}, {true, 0, 0, 1, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

// The goal is a percent while the dispatched values are fractions, so 0.25 stands for 25.
struct FillCase {
    const char* name;
    int goal;
    std::vector<std::pair<float, int>> fractionsAndBest;
    bool achieved;
};

class FoodSupplyFillBarTest : public ::testing::TestWithParam<FillCase> {};

// Each fill fraction becomes a whole percent rounded up; the best percent never decreases.
TEST_P(FoodSupplyFillBarTest, KeepsTheBestPercent) {
    const FillCase& row = GetParam();
    CityLifeContext context;
    // No Heard is needed here, so the short way of reading and starting is enough.
    auto condition = context.Started(52, {{"value_1", std::to_string(row.goal)}});
    for (const auto& [fraction, best] : row.fractionsAndBest) {
        context.foodSupply->amountChanged.Dispatch(fraction);
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, best) << fraction;
    }
    // Achievement is checked once, after all fractions, while the best percent is checked after
    // each of them.
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(condition->GetConditionRequirement().NeededCount, row.goal);
}

// In NeverDecreases 0.6 gives 60 and the later 0.3 leaves it there, short of 80. In
// AFloatsNoiseIsNotAPercent the goal is 8 just so that rounding the 7 percent up to 8 by mistake
// would show at once in the first check. The NaN case matters because every ordered comparison
// with NaN is false and converting it to int is undefined, so it has to be filtered out.
INSTANTIATE_TEST_SUITE_P(
    Fill, FoodSupplyFillBarTest,
    ::testing::Values(FillCase{"RoundsUpToTheGoal", 50, {{0.25f, 25}, {0.494f, 50}}, true},
                      FillCase{"NeverDecreases", 80, {{0.6f, 60}, {0.3f, 60}}, false},
                      FillCase{"AFloatsNoiseIsNotAPercent", 8, {{0.07f, 7}, {0.5f, 50}}, true},
                      FillCase{"NotANumberIsIgnored",
                               50,
                               {{0.1f, 10}, {std::numeric_limits<float>::quiet_NaN(), 10}},
                               false}),
    [](const auto& row) { return std::string(row.param.name); });

// Tap and TapWithoutView use the same signal and differ in whether a view comes with it, which
// makes the null view a case of its own.
enum class CharacterEvent { Visible, Tap, TapWithoutView, Claim };

// The events run in the order given, and later ones often check that an achieved condition has
// stopped counting.
struct CharacterCase {
    const char* name;
    int type;
    int character;  // the kind's character
    std::set<int> visibleAtStart;
    std::vector<std::pair<CharacterEvent, int>> events;
    Expected expected;
};

class CharacterKindsTest : public ::testing::TestWithParam<CharacterCase> {};

// Character 9 is a generator, 5 a seaport character, 4 a quest character and 6 has no view.
TEST_P(CharacterKindsTest, WaitForTheirCharacter) {
    const CharacterCase& row = GetParam();
    CityLifeContext context;
    context.characters->visible = row.visibleAtStart;
    // Character 6 is left out of the map, so the double reports None for it. The types matter for
    // claims: only a generator's claim can achieve a condition.
    context.characters->types = {{9, MapCharacterData::Type::Generator},
                                 {5, MapCharacterData::Type::Seaport},
                                 {4, MapCharacterData::Type::Quest}};
    const int id = row.character;
    auto condition = context.Read(KindContext::Record(row.type, {{"value_1", std::to_string(id)}}));
    // Listening begins before the start because a character that is already visible achieves its
    // condition during it.
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const auto& [event, character] : row.events) {
        // Built in every round, though only a tap hands it out; the pointer must not be used after
        // the round.
        FakeCharacterView view(character);
        switch (event) {
            case CharacterEvent::Visible:
                context.Signal<SignalSwitchVisibleCharacter>().Dispatch(character);
                break;
            case CharacterEvent::Tap: context.Signal<SignalOnCharacterAttentionTap>().Dispatch(&view); break;
            case CharacterEvent::TapWithoutView:
                // A tap can arrive without a view, and the condition has to cope with the null
                // instead of asking it for an id.
                context.Signal<SignalOnCharacterAttentionTap>().Dispatch(nullptr);
                break;
            case CharacterEvent::Claim: context.Signal<SignalOnSeedCollected>().Dispatch(2, character); break;
        }
    }
    // The parameter object is const, so a copy receives the id. The requirement of these
    // conditions names the character, and their goal is 1.
    Expected expected = row.expected;
    expected.id = id;
    ExpectProgress(*condition, heard, expected);
}

// VisibleAtTheStart is achieved by the start, and the later event for 4 adds no update. In
// AnotherCharacterOnlyAnnounces 7 is visible and 4 is not, so 4 must come by signal; its
// repetition does not achieve again. A tap does not help type 103. Claims at 4, 6 and 9 all leave
// a type 67 condition for 4 open: 4 is no generator, 6 has no type, and 9 is a different
// character.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterKindsTest,
    ::testing::Values(
        CharacterCase{"VisibleAtTheStart", 103, 4, {4}, {{CharacterEvent::Visible, 4}}, {true, 0, 0, 1, 1}},
        CharacterCase{
            "AnotherCharacterOnlyAnnounces",
            103,
            4,
            {7},
            {{CharacterEvent::Visible, 7}, {CharacterEvent::Visible, 4}, {CharacterEvent::Visible, 4}},
            {true, 1, 0, 1, 1}},
        CharacterCase{"NotYetVisible", 103, 4, {}, {{CharacterEvent::Tap, 4}}, {false, 0, 0, 1, 0}},
        CharacterCase{"ATapOfItsCharacter",
                      67,
                      4,
                      {},
                      {{CharacterEvent::Tap, 5},
                       {CharacterEvent::TapWithoutView, 0},
                       {CharacterEvent::Tap, 4},
                       {CharacterEvent::Tap, 4}},
                      {true, 2, 0, 1, 1}},
        CharacterCase{"AClaimAtItsGenerator", 67, 9, {}, {{CharacterEvent::Claim, 9}}, {true, 0, 0, 1, 1}},
        CharacterCase{"AClaimAtAnotherKindOfCharacter",
                      67,
                      4,
                      {},
                      {{CharacterEvent::Claim, 4}, {CharacterEvent::Claim, 6}, {CharacterEvent::Claim, 9}},
                      {false, 0, 0, 1, 0}},
        CharacterCase{
            "AClaimAtACharacterWithoutView", 67, 6, {}, {{CharacterEvent::Claim, 6}}, {false, 0, 0, 1, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

// The population is tested at each update; the progress is announced only when the result
// changes, so growing below the goal announces nothing.
TEST(CityLifeConditionKindsTest, ReachPopulation) {
    CityLifeContext context;
    context.population->population = 80;
    auto condition = context.Started(9, {{"value_1", "100"}});
    // Attached after the start, so the counts below cover the updates alone.
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 80);
    for (const int people : {90, 99}) {
        context.Populate(people);
    }
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_EQ(heard.updateCount, 0);
    EXPECT_EQ(condition->GetConditionRequirement().NeededCount, 100);
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 99);
    // The step from 99 to 100 changes the result and gives the one update together with the
    // achievement; 120 then changes nothing.
    context.Populate(100);
    context.Populate(120);
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
    EXPECT_EQ(heard.updateCount, 1);
    // No signal is sent, so this checks what an achieved condition reports when the city has
    // shrunk: its goal and not the live number.
    context.population->population = 10;
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 100);

    // The new condition finds the exact goal already met when it starts.
    context.population->population = 100;
    EXPECT_TRUE(context.Started(9, {{"value_1", "100"}})->IsAchived());
}

// The happiness shows until it reaches the level; from then on the level shows, also when the
// happiness falls again.
TEST(CityLifeConditionKindsTest, SatisfactionLevel) {
    CityLifeContext context;
    context.happiness->percent = 45;
    auto condition = context.Started(10, {{"value_1", "60"}});
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    // The text is filled from the current percent and the level, here 45 and 60, without any
    // signal having been sent.
    EXPECT_EQ(condition->Description(), "happiness 45/60");
    context.MakeHappy(59);
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 59);
    context.MakeHappy(60);
    // Sent after the level was reached. The checks below would see 30 if the condition still
    // showed the live percent.
    context.MakeHappy(30);
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
    EXPECT_EQ(heard.updateCount, 0);
    EXPECT_EQ(condition->Description(), "happiness 60/60");
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 60);

    context.happiness->percent = 75;
    // 75 is above the level of 60, so a condition started now is achieved straight away.
    EXPECT_TRUE(context.Started(10, {{"value_1", "60"}})->IsAchived());
}

// The number of events may exceed the goal, to test that the text stops at the goal.
struct DescriptionCase {
    int type;
    Params params;
    int events;  // bars filled or meals cooked before the text is read
    const char* text;
};

class CityLifeDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(CityLifeDescriptionTest, FormatsTheKindsText) {
    const DescriptionCase& row = GetParam();
    CityLifeContext context;
    auto condition = context.Started(row.type, row.params);
    for (int i = 0; i < row.events; ++i) {
        // Dispatching both signals spares the test a choice by type; a condition for bars is not
        // moved by meals, nor the other way round.
        context.foodSupply->barFilled.Dispatch();
        context.foodSupply->productCooked.Dispatch(1);
    }
    EXPECT_EQ(condition->Description(), row.text);
}

// Names come from their own translations: the art id "blue" leads to ORB_LABEL_blue and gives
// "blue orbs", and character 4 leads to CHARACTER_LABEL_4 and gives "the baker". The percent sign
// belongs to the text of type 52, not to the value.
INSTANTIATE_TEST_SUITE_P(
    Texts, CityLifeDescriptionTest,
    ::testing::Values(DescriptionCase{62, {{"value_1", "1"}}, 0, "fill the bar 1 time"},
                      DescriptionCase{62, {{"value_1", "3"}}, 2, "fill the bar 2/3"},
                      DescriptionCase{51, {{"value_1", "3"}}, 5, "cook 3/3"},
                      DescriptionCase{52, {{"value_1", "40"}}, 0, "fill 0/40%"},
                      DescriptionCase{81, {{"value_3", "blue"}, {"value_2", "3"}}, 0, "catch 3 blue orbs"},
                      DescriptionCase{103, {{"value_1", "4"}}, 0, "find the baker"}));

// A saved orb state without its art id keeps the balance's filter and continues from its count.
TEST(CityLifeConditionKindsTest, ASavedOrbStateKeepsTheArtId) {
    CityLifeContext context;
    const auto balance = context.Read(KindContext::Record(81, {{"value_3", "blue"}, {"value_2", "3"}}));
    balance->InitServerBalanceData();
    // The saved record has a count of 2 and no "value_3", so the filter can only come from the
    // prototype.
    auto restored = context.Read(KindContext::Record(81, {{"value_2", "2"}}));
    // Comes before the saved state is read, so that the goal of 3 and the filter are in place when
    // the count is applied.
    restored->InitFromPrototype(*balance);
    restored->InitServerStatesData();
    restored->StartEvaluateCondition();
    FakeOrb red("red");
    // The count is one short of the goal, so a red orb that slipped past the filter would achieve
    // the condition here.
    context.Signal<OrbCollectedSignal>().Dispatch(&red);
    EXPECT_FALSE(restored->IsAchived());
    FakeOrb blue("blue");
    context.Signal<OrbCollectedSignal>().Dispatch(&blue);
    EXPECT_TRUE(restored->IsAchived());
    EXPECT_EQ(dynamic_cast<ICatchOrbCondition&>(*restored).OrbsType(), "blue");
}

// The food supply kinds continue from their saved count, and a disposed one hears nothing more.
TEST(CityLifeConditionKindsTest, SavedCountsAndDispose) {
    CityLifeContext context;
    const auto balance = context.Read(KindContext::Record(51, {{"value_1", "3"}}));
    balance->InitServerBalanceData();
    // The 2 is a saved count; the goal of 3 comes from the balance condition.
    auto restored = context.Read(KindContext::Record(51, {{"value_1", "2"}}));
    restored->InitFromPrototype(*balance);
    restored->InitServerStatesData();
    restored->StartEvaluateCondition();
    context.foodSupply->productCooked.Dispatch(8);
    EXPECT_TRUE(restored->IsAchived());

    // These two conditions listen to different signals, orbs and taps, so disposing is checked for
    // both.
    const auto orbs = context.Started(81, {{"value_2", "1"}});
    const auto tap = context.Started(67, {{"value_1", "4"}});
    for (const auto& condition : {orbs, tap}) {
        condition->Dispose();
        condition->Dispose();
    }
    FakeOrb orb("blue");
    FakeCharacterView view(4);
    // One blue orb would meet the goal of 1, and the view's id 4 is the awaited character, so a
    // listener left behind would show as an achievement.
    context.Signal<OrbCollectedSignal>().Dispatch(&orb);
    context.Signal<SignalOnCharacterAttentionTap>().Dispatch(&view);
    EXPECT_FALSE(orbs->IsAchived());
    EXPECT_FALSE(tap->IsAchived());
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
    // Some kinds keep their goal in "value_1" and others in "value_2". Giving both the same 4 lets
    // one record serve each kind.
    const Params goal{{"value_1", "4"}, {"value_2", "4"}};
    const auto balance = context.Read(KindContext::Record(type, goal));
    // A type without a binding is read as an UnknownCondition. This stops the test there, since
    // the later checks would say nothing about the kind.
    ASSERT_EQ(dynamic_cast<UnknownCondition*>(balance.get()), nullptr) << "kind " << type << " is not bound";
    balance->InitServerBalanceData();
    ASSERT_EQ(Parameter(type, balance->GetConditionRequirement()), 4);

    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    // typeid on a reference to a polymorphic object gives its real class, so the two references
    // compare the classes behind the interface. A clone cut down to a base class would fail.
    const ICondition& made = *clone;
    const ICondition& original = *balance;
    EXPECT_EQ(typeid(made), typeid(original));
    EXPECT_EQ(Parameter(type, clone->GetConditionRequirement()), 4);

    const auto state = context.Read(KindContext::Record(type, {}));
    // Type 24 gets 25 as its counterpart and all others get 24, so the prototype is never of the
    // tested kind.
    const auto other = context.Read(KindContext::Record(type == 24 ? 25 : 24, goal));
    other->InitServerBalanceData();
    EXPECT_NO_THROW(state->InitFromPrototype(*other));
    // The foreign prototype also carries a 4, so a 0 here shows that its goal was not taken over.
    EXPECT_EQ(Parameter(type, state->GetConditionRequirement()), 0);
    // The same condition then accepts its own kind, which proves that the refusal did not leave it
    // unusable.
    state->InitFromPrototype(*balance);
    EXPECT_EQ(Parameter(type, state->GetConditionRequirement()), 4);
}

// The type number itself is the parameter, and the test name is made from it. Googletest requires
// these names to be unique and to consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Trade, KindParametersTest,
                         ::testing::Values(24, 25, 27, 28, 48, 49, 50, 80, 131, 136, 137),
                         [](const auto& row) {
                             return ConditionTypeName(static_cast<ConditionTypes>(row.param));
                         });

}  // namespace city_life_trade_condition_kinds_tests
}  // namespace fd::test
