#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/MMapObject.h"
#include "city/production/ICityTaxesService.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/RewardSignals.h"
#include "quests/HeardCondition.h"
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

namespace fd::test {
namespace progress_condition_kinds_tests {

enum Kind : int {
    kProductProduced = 4,
    kCoinsGained = 6,
    kPremiumCoinsGained = 7,
    kCommercialCoins = 17,
    kProductsTotal = 21,
    kProductsUnique = 23,
    kCollectTaxes = 34,
    kOpenChest = 128,
    kQuestAchived = -1,
    kQuestsDoneCount = 8,
    kCertainQuestDone = 37,
    kQuestCompletedById = 101,
    kCompleteQuestByType = 129,
    kFinishStartQuestAnimation = 135,
};

class FakeCityTaxesService final : public ICityTaxesService {
public:
    signals::Signal<int>& TaxesCollected() override { return collected; }
    signals::Signal<int> collected;
};

// The quests group with the player's city and the signals these kinds listen to; conditions read
// from records through the game's converter.
class KindContext {
public:
    KindContext() {
        QuestsBinds(context);
        profile->city = city;
        Binder().Bind<IPlayerProfile>().ToValue(profile);
        Binder().Bind<ICityTaxesService>().ToValue(taxes);
        Binder().Bind<SignalOnSoftCurrencyStateChanged>().ToSingleton();
        Binder().Bind<SignalOnHardCurrencyStateChanged>().ToSingleton();
        Binder().Bind<OnProductProduceAndCollectSignal>().ToSingleton();
        Binder().Bind<SignalOnStartProduceGoodOnFactory>().ToSingleton();
        Binder().Bind<SignalOnClaimReward>().ToSingleton();
        Binder().Bind<IQuestsService>().ToValue(quests);
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    std::shared_ptr<ICondition> Read(const nlohmann::json& record) {
        ModelFactory factory(Binder());
        const ModelFactory::Scope scope(&factory, true);
        std::vector<std::shared_ptr<ICondition>> conditions;
        ConditionConverter::ReadList(nlohmann::json::array({record}), conditions);
        return conditions.at(0);
    }

    // A record of `type` with "value_1", "value_2", ... from `values` (a value may be unparsable).
    static nlohmann::json Record(int type, const std::vector<std::string>& values, int status = 3) {
        nlohmann::json params = nlohmann::json::array();
        for (std::size_t i = 0; i < values.size(); ++i) {
            params.push_back({{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", values[i]}});
        }
        return {{"condition_id", 1}, {"condition_type", type}, {"status", status}, {"params", params}};
    }

    // A balance condition read from its record, started.
    std::shared_ptr<ICondition> Started(int type, const std::vector<std::string>& values) {
        auto condition = Read(Record(type, values));
        condition->InitServerBalanceData();
        condition->StartEvaluateCondition();
        return condition;
    }

    void Collect(int productId, int amount) {
        Binder().Get<OnProductProduceAndCollectSignal>().Dispatch(nullptr, productId, amount);
    }

    ioc::Context context;
    std::shared_ptr<FakePlayerProfile> profile = std::make_shared<FakePlayerProfile>();
    std::shared_ptr<MUserCity> city = std::make_shared<MUserCity>();
    std::shared_ptr<FakeCityTaxesService> taxes = std::make_shared<FakeCityTaxesService>();
    std::shared_ptr<QuestsServiceStub> quests = std::make_shared<QuestsServiceStub>();
};

struct Counts {
    int id, needed, current;
};

void ExpectRequirement(const ICondition& condition, Counts expected) {
    const Requirement requirement = condition.GetConditionRequirement();
    EXPECT_EQ(requirement.Id, expected.id);
    EXPECT_EQ(requirement.NeededCount, expected.needed);
    EXPECT_EQ(requirement.CurrentCount, expected.current);
}

template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// --- Currency balances --------------------------------------------------------------------------

struct BalanceCase {
    std::string name;
    int type;
    std::string goal;
    std::vector<int> balances;
    std::vector<int> countsAfterEach;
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
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    for (std::size_t i = 0; i < row.balances.size(); ++i) {
        if (row.type == kCoinsGained) {
            context.Binder().Get<SignalOnSoftCurrencyStateChanged>().Dispatch(row.balances[i]);
        } else {
            context.Binder().Get<SignalOnHardCurrencyStateChanged>().Dispatch(row.balances[i]);
        }
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, row.countsAfterEach[i])
            << "balance " << i;
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
}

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
    const auto coins = context.Started(kCoinsGained, {"0"});
    EXPECT_FALSE(coins->IsAchived());
    context.Binder().Get<SignalOnHardCurrencyStateChanged>().Dispatch(700);
    EXPECT_FALSE(coins->IsAchived());
    context.Binder().Get<SignalOnSoftCurrencyStateChanged>().Dispatch(1);
    EXPECT_TRUE(coins->IsAchived());

    const auto unparsable = context.Started(kPremiumCoinsGained, {"lots"});
    EXPECT_EQ(unparsable->GetConditionRequirement().NeededCount, 0);
}

// --- Products collected -------------------------------------------------------------------------

struct CollectionCase {
    std::string name;
    int type;
    std::vector<std::string> values;
    std::vector<std::pair<int, int>> collections;  // product id, amount
    bool achieved;
    int updates;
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
    auto balance = context.Read(KindContext::Record(kProductProduced, {"7", "5"}));
    balance->InitServerBalanceData();
    auto saved = context.Read(KindContext::Record(kProductProduced, {"7", "7"}));
    saved->InitFromPrototype(*balance);
    saved->InitServerStatesData();
    saved->StartEvaluateCondition();
    EXPECT_FALSE(saved->IsAchived());
    EXPECT_TRUE(dynamic_cast<IConditionWithProgress&>(*saved).IsInProgress());
    ExpectRequirement(*saved, {7, 5, 5});
    context.Collect(8, 1);
    EXPECT_FALSE(saved->IsAchived());
    context.Collect(7, 1);
    EXPECT_TRUE(saved->IsAchived());
    ExpectRequirement(*saved, {7, 5, 5});

    const auto fresh = context.Started(kProductProduced, {"7", "5"});
    EXPECT_FALSE(dynamic_cast<IConditionWithProgress&>(*fresh).IsInProgress());
}

class RecipeStub final : public IProducingItemData {
public:
    explicit RecipeStub(int product) : m_product(product) {}
    int OutcomingProducts() const override { return m_product; }

private:
    int m_product;
};

// A production of the product that starts somewhere puts the condition in progress, before
// anything is counted; productions of other products do not.
TEST(ProductsProducedConditionTest, AProductionStartPutsItInProgress) {
    KindContext context;
    const auto condition = context.Started(kProductProduced, {"7", "5"});
    const auto& progress = dynamic_cast<IConditionWithProgress&>(*condition);
    auto& starts = context.Binder().Get<SignalOnStartProduceGoodOnFactory>();
    starts.Dispatch(ProductionStartInfo(3, "Bakery", std::make_shared<RecipeStub>(8)));
    starts.Dispatch(ProductionStartInfo(3, "Bakery", nullptr));
    EXPECT_FALSE(progress.IsInProgress());
    starts.Dispatch(ProductionStartInfo(3, "Bakery", std::make_shared<RecipeStub>(7)));
    EXPECT_TRUE(progress.IsInProgress());
    ExpectRequirement(*condition, {7, 5, 0});
}

// --- Local state from the city statistics -------------------------------------------------------

struct LocalCase {
    std::string name;
    int type;
    std::vector<std::string> values;
    std::map<int, int> producedProducts;
    std::map<int, int> collectedCoins;
    bool achieved;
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
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    condition->InitLocalStateData();
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*condition, row.requirement);
}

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
    context.city->CityStatistics().CollectedCoinsData[Id_IMapObjectType(3)] = 10;
    auto balance = context.Read(KindContext::Record(kCommercialCoins, {"100"}));
    balance->InitServerBalanceData();
    const auto saved = context.Read(KindContext::Record(kCommercialCoins, {"150"}));
    saved->InitFromPrototype(*balance);
    saved->InitServerStatesData();
    saved->StartEvaluateCondition();
    ExpectRequirement(*saved, {0, 100, 150});
    EXPECT_FALSE(saved->IsAchived());
    saved->InitLocalStateData();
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
    context.taxes->collected.Dispatch(40);
    EXPECT_FALSE(condition->IsAchived());
    context.taxes->collected.Dispatch(70);
    EXPECT_TRUE(condition->IsAchived());
    context.taxes->collected.Dispatch(70);
    EXPECT_EQ(heard.updateCount, 2);
    EXPECT_EQ(heard.achievedCount, 1);
    ExpectRequirement(*condition, {0, 100, 100});

    auto balance = context.Read(KindContext::Record(kCollectTaxes, {"100"}));
    balance->InitServerBalanceData();
    auto saved = context.Read(KindContext::Record(kCollectTaxes, {"150"}));
    saved->InitFromPrototype(*balance);
    saved->InitServerStatesData();
    ExpectRequirement(*saved, {0, 100, 100});
}

// --- Chests -------------------------------------------------------------------------------------

struct Claim {
    MapObjectintTypes kind;
    int buildingId;
    int level;
    bool allCollected;
};

struct ChestCase {
    std::string name;
    std::vector<std::string> values;  // IdChest, Level, RequiredCount
    std::vector<Claim> claims;
    bool achieved;
    int updates;
    Counts requirement;
};

class OpenChestConditionTest : public ::testing::TestWithParam<ChestCase> {};

// A claim counts for a chest whose rewards were all collected, of the kind's building type and
// level where these are not 0.
TEST_P(OpenChestConditionTest, CountsFullyCollectedChests) {
    const ChestCase& row = GetParam();
    KindContext context;
    const auto condition = context.Read(KindContext::Record(kOpenChest, row.values));
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const Claim& claim : row.claims) {
        auto object = std::make_shared<MMapObject>();
        object->MapObjectType(claim.kind);
        object->ObjectTypeID(Id_IMapObjectType(claim.buildingId));
        object->Level(claim.level);
        context.Binder().Get<SignalOnClaimReward>().Dispatch(object, claim.allCollected);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*condition, row.requirement);
}

constexpr auto kChest = MapObjectintTypes::Chest;

INSTANTIATE_TEST_SUITE_P(
    Claims, OpenChestConditionTest,
    ::testing::Values(ChestCase{"AnyChest",
                                {"0", "0", "2"},
                                {{kChest, 5, 1, false},
                                 {MapObjectintTypes::Debris, 5, 1, true},
                                 {kChest, 5, 1, true},
                                 {kChest, 6, 3, true},
                                 {kChest, 6, 3, true}},
                                true,
                                1,
                                {0, 2, 2}},
                      ChestCase{"OneTypeAndLevel",
                                {"5", "2", "2"},
                                {{kChest, 6, 2, true}, {kChest, 5, 1, true}, {kChest, 5, 2, true}},
                                false,
                                1,
                                {5, 2, 1}},
                      ChestCase{
                          "GoalZeroAtStart", {"0", "0", "0"}, {{kChest, 5, 1, true}}, true, 0, {0, 0, 0}}),
    RowName<ChestCase>);

// The saved state carries the same three values, the third as the count; a restored count at the
// goal is achieved when the condition starts. A "value_2" that does not parse keeps the level.
TEST(OpenChestConditionTest, RestoresItsValues) {
    KindContext context;
    auto record = KindContext::Record(kOpenChest, {"5", "x", "3"});
    record["level"] = 2;
    auto saved = context.Read(record);
    saved->InitServerStatesData();
    EXPECT_EQ(saved->Level(), 2);
    EXPECT_EQ(dynamic_cast<IOpenChestCondition&>(*saved).IdChest(), 5);
    dynamic_cast<IOpenChestCondition&>(*saved).RequiredCount(3);
    Heard heard(*saved, context.Binder().Get<AchievementConditionUpdateSignal>());
    saved->StartEvaluateCondition();
    EXPECT_TRUE(saved->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
}

// --- Parameters, copies and the end of listening ------------------------------------------------

struct KindCase {
    std::string name;
    int type;
    std::vector<std::string> values;
    Counts requirement;  // of a fresh balance condition
};

class ProgressKindsTest : public ::testing::TestWithParam<KindCase> {};

// A saved state takes the parameters of its balance condition, and a clone keeps them; a prototype
// of another kind is skipped, without an error.
TEST_P(ProgressKindsTest, ParametersTravelFromThePrototypeAndIntoAClone) {
    const KindCase& row = GetParam();
    KindContext context;
    auto balance = context.Read(KindContext::Record(row.type, row.values));
    balance->InitServerBalanceData();
    ExpectRequirement(*balance, row.requirement);

    auto saved = context.Read(KindContext::Record(row.type, {}));
    saved->InitFromPrototype(*balance);
    EXPECT_EQ(saved->GetConditionRequirement().NeededCount, row.requirement.needed);
    EXPECT_EQ(saved->GetConditionRequirement().Id, row.requirement.id);

    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    const ICondition& made = *clone;
    const ICondition& original = *balance;
    EXPECT_EQ(typeid(made), typeid(original));
    EXPECT_EQ(clone->GetConditionRequirement().NeededCount, row.requirement.needed);

    auto other =
        context.Read(KindContext::Record(row.type == kCoinsGained ? kCollectTaxes : kCoinsGained, {"77"}));
    other->InitServerBalanceData();
    saved->InitFromPrototype(*other);
    EXPECT_EQ(saved->GetConditionRequirement().NeededCount, row.requirement.needed);
}

// A disposed condition hears nothing more; disposing again is harmless. An achieved saved state
// shows the goal as its count.
TEST_P(ProgressKindsTest, DisposeEndsTheListeningAndAnAchievedStateShowsTheGoal) {
    const KindCase& row = GetParam();
    KindContext context;
    const auto condition = context.Started(row.type, row.values);
    condition->Dispose();
    condition->Dispose();
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    context.Binder().Get<SignalOnSoftCurrencyStateChanged>().Dispatch(1000000);
    context.Binder().Get<SignalOnHardCurrencyStateChanged>().Dispatch(1000000);
    context.Collect(row.requirement.id, 1000000);
    context.taxes->collected.Dispatch(1000000);
    auto chest = std::make_shared<MMapObject>();
    chest->MapObjectType(kChest);
    context.Binder().Get<SignalOnClaimReward>().Dispatch(chest, true);
    EXPECT_EQ(heard.achievedCount + heard.updateCount, 0);

    const auto achieved = context.Read(KindContext::Record(row.type, row.values, 4));
    achieved->InitServerBalanceData();
    achieved->InitAchievedStateData();
    EXPECT_TRUE(achieved->IsAchived());
    if (row.type != kProductsUnique) {
        EXPECT_EQ(achieved->GetConditionRequirement().CurrentCount, row.requirement.needed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProgressKindsTest,
    ::testing::Values(KindCase{"ProductProduced", kProductProduced, {"7", "5"}, {7, 5, 0}},
                      KindCase{"ProductsTotal", kProductsTotal, {"5"}, {0, 5, 0}},
                      KindCase{"ProductsUnique", kProductsUnique, {"5"}, {0, 5, 0}},
                      KindCase{"CoinsGained", kCoinsGained, {"500"}, {0, 500, 0}},
                      KindCase{"PremiumCoinsGained", kPremiumCoinsGained, {"50"}, {0, 50, 0}},
                      KindCase{"CommercialCoins", kCommercialCoins, {"100", "4"}, {0, 100, 0}},
                      KindCase{"CollectTaxes", kCollectTaxes, {"100"}, {0, 100, 0}},
                      KindCase{"OpenChest", kOpenChest, {"5", "0", "2"}, {5, 2, 0}}),
    RowName<KindCase>);

// --- Descriptions -------------------------------------------------------------------------------

struct DescriptionCase {
    std::string name;
    int type;
    std::vector<std::string> values;
    std::string key;
    std::string text;
    std::string expected;
};

class ProgressDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

// Each kind fills its own text; a text asking for more than the kind gives is shown unformatted.
TEST_P(ProgressDescriptionTest, FillsTheKindsText) {
    const DescriptionCase& row = GetParam();
    KindContext context;
    auto table = std::make_shared<localization::TranslationTable>();
    table->AddLanguage("game", {"English", "en"},
                       {{row.key, row.text},
                        {"Product/OBJECT_PRODUCT_7", "Bread"},
                        {"Building/OBJECT_BUILDING_5", "Chest"}});
    table->SetCurrentLanguage("en");
    context.Binder().Bind<localization::TranslationTable>().ToValue(table);
    const auto condition = context.Read(KindContext::Record(row.type, row.values));
    condition->InitServerBalanceData();
    EXPECT_EQ(condition->Description(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ProgressDescriptionTest,
    ::testing::Values(
        DescriptionCase{"Product",
                        kProductProduced,
                        {"7", "5"},
                        "Quests/OBJECT_CONDITION_DSCR_4",
                        "{0}/{1} {2}",
                        "0/5 Bread"},
        DescriptionCase{
            "Coins", kCoinsGained, {"500"}, "Quests/OBJECT_CONDITION_DSCR_6", "{0} of {1}", "0 of 500"},
        DescriptionCase{
            "Taxes", kCollectTaxes, {"100"}, "Quests/OBJECT_CONDITION_DSCR_34", "Taxes {0}", "Taxes 100"},
        DescriptionCase{"CommercialCoinsUnformatted",
                        kCommercialCoins,
                        {"100"},
                        "Quests/OBJECT_CONDITION_DSCR_17",
                        "Coins {0}",
                        "Coins {0}"},
        DescriptionCase{"NamedChest",
                        kOpenChest,
                        {"5", "0", "2"},
                        "Quests/OBJECT_CONDITION_DSCR_128",
                        "Open {0} {1}",
                        "Open 2 Chest"},
        DescriptionCase{"AnyChest",
                        kOpenChest,
                        {"0", "0", "3"},
                        "Quests/OBJECT_CONDITION_DSCR_128_1",
                        "Open {0}",
                        "Open 3"},
        DescriptionCase{"TooManyPlaceholders",
                        kProductsTotal,
                        {"5"},
                        "Quests/OBJECT_CONDITION_DSCR_21",
                        "{0} {1} {2}",
                        "{0} {1} {2}"}),
    RowName<DescriptionCase>);

// --- Quest progress -----------------------------------------------------------------------------

constexpr auto kDaily = QuestType::Daily;
constexpr auto kStory = QuestType::Story;
using States = UserQuestStates;

struct QuestSeed {
    int id;
    QuestType type;
    States state;
};

void Seed(KindContext& context, const std::vector<QuestSeed>& seeds) {
    for (const QuestSeed& seed : seeds) {
        context.quests->Add(seed.id, seed.type, seed.state);
    }
}

// The quest completes (its state first, as the quest does) and the signal is dispatched with it.
void Complete(KindContext& context, int id, QuestType type) {
    std::shared_ptr<IQuest> quest = context.quests->GetQuestById(id);
    if (quest == nullptr) {
        quest = context.quests->Add(id, type, States::Completed);
    }
    quest->QuestState(States::Completed);
    context.Binder().Get<SignalOnQuestCompleted>().Dispatch(quest);
}

struct CompletedCountCase {
    std::string name;
    int type;
    std::string goal;
    std::vector<QuestSeed> quests;
    std::vector<std::pair<int, QuestType>> completions;
    bool achievedAtStart;
    bool achieved;
    int updates;
    Counts requirement;
};

class QuestsCompletedConditionTest : public ::testing::TestWithParam<CompletedCountCase> {};

// Both values make the same kind, which counts the completed story quests at the start and at
// every completion of any quest.
TEST_P(QuestsCompletedConditionTest, CountsCompletedStoryQuests) {
    const CompletedCountCase& row = GetParam();
    KindContext context;
    Seed(context, row.quests);
    const auto condition = context.Read(KindContext::Record(row.type, {row.goal}));
    ASSERT_NE(dynamic_cast<MQuestsCompletedCondition*>(condition.get()), nullptr);
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
    for (const auto& [id, type] : row.completions) {
        Complete(context, id, type);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*condition, row.requirement);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, QuestsCompletedConditionTest,
    ::testing::Values(
        CompletedCountCase{"GoalZeroAtStart", kQuestsDoneCount, "0", {}, {}, true, true, 0, {0, 0, 0}},
        CompletedCountCase{"AlreadyReached",
                           kQuestAchived,
                           "1",
                           {{1, kStory, States::Completed}, {2, kStory, States::Completed}},
                           {},
                           true,
                           true,
                           0,
                           {0, 1, 1}},
        CompletedCountCase{
            "OnlyStoryQuestsCount",
            kQuestsDoneCount,
            "2",
            {{1, kStory, States::Completed}, {2, kStory, States::InProgress}, {3, kDaily, States::Completed}},
            {{4, kDaily}, {2, kStory}, {5, kStory}},
            false,
            true,
            2,
            {0, 2, 2}}),
    RowName<CompletedCountCase>);

struct AchievedQuest {
    QuestType type;
    States state;
};

struct ByTypeCase {
    std::string name;
    std::vector<std::string> balance;  // QuestType, goal
    std::vector<std::string> saved;    // QuestType, count
    std::vector<AchievedQuest> achievements;
    bool achieved;
    int updates;
    Counts requirement;
};

class CompleteQuestByTypeConditionTest : public ::testing::TestWithParam<ByTypeCase> {};

// A saved state continues from its count; each achievement of a quest of the kind that is Achived
// when the signal arrives counts once.
TEST_P(CompleteQuestByTypeConditionTest, CountsAchievedQuestsOfItsKind) {
    const ByTypeCase& row = GetParam();
    KindContext context;
    auto balance = context.Read(KindContext::Record(kCompleteQuestByType, row.balance));
    balance->InitServerBalanceData();
    const auto saved = context.Read(KindContext::Record(kCompleteQuestByType, row.saved));
    Heard heard(*saved, context.Binder().Get<AchievementConditionUpdateSignal>());
    saved->InitFromPrototype(*balance);
    saved->InitServerStatesData();
    saved->StartEvaluateCondition();
    int id = 1;
    for (const AchievedQuest& achieved : row.achievements) {
        context.Binder().Get<SignalOnQuestAchive>().Dispatch(
            std::make_shared<QuestStub>(id++, achieved.type, achieved.state));
    }
    EXPECT_EQ(saved->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*saved, row.requirement);
}

INSTANTIATE_TEST_SUITE_P(
    Achievements, CompleteQuestByTypeConditionTest,
    ::testing::Values(ByTypeCase{"CountsAchivedQuestsOfItsKindOnly",
                                 {"1", "3"},
                                 {"1", "0"},
                                 {{kDaily, States::Completed},
                                  {kDaily, States::Achived},
                                  {QuestType::Weekly, States::Achived},
                                  {kDaily, States::InProgress},
                                  {kDaily, States::Achived}},
                                 false,
                                 2,
                                 {0, 3, 2}},
                      ByTypeCase{"StopsAtTheGoal",
                                 {"1", "2"},
                                 {"1", "1"},
                                 {{kDaily, States::Achived}, {kDaily, States::Achived}},
                                 true,
                                 0,
                                 {0, 2, 2}},
                      ByTypeCase{"ContinuesTheSavedCount",
                                 {"2", "3"},
                                 {"2", "2"},
                                 {{QuestType::Weekly, States::Achived}},
                                 true,
                                 0,
                                 {0, 3, 3}},
                      ByTypeCase{"RestoredAboveTheGoal", {"1", "2"}, {"1", "5"}, {}, true, 0, {0, 2, 2}},
                      ByTypeCase{
                          "Below", {"4", "3"}, {"4", "x"}, {{kStory, States::Achived}}, false, 1, {0, 3, 1}}),
    RowName<ByTypeCase>);

struct CertainQuestCase {
    std::string name;
    std::vector<QuestSeed> quests;
    bool localState;  // given its local state after it starts, as an unlock condition is
    std::vector<std::pair<int, QuestType>> completions;
    bool achieved;
    int achievedDispatches;
    int updates;
};

class CertainQuestDoneConditionTest : public ::testing::TestWithParam<CertainQuestCase> {};

// Quest 5 is checked on the local state and at every completion, not at the start; each check
// sets the flag to its result and reports the progress.
TEST_P(CertainQuestDoneConditionTest, ChecksTheQuestsState) {
    const CertainQuestCase& row = GetParam();
    KindContext context;
    Seed(context, row.quests);
    const auto condition = context.Read(KindContext::Record(kCertainQuestDone, {"5"}));
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    if (row.localState) {
        condition->InitLocalStateData();
    }
    for (const auto& [id, type] : row.completions) {
        Complete(context, id, type);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achievedDispatches);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*condition, {5, 1, row.achieved ? 1 : 0});
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CertainQuestDoneConditionTest,
    ::testing::Values(
        CertainQuestCase{
            "CompletedAtTheLocalState", {{5, kStory, States::Completed}}, true, {{6, kStory}}, true, 1, 1},
        CertainQuestCase{"NotCheckedAtTheStart", {{5, kStory, States::Completed}}, false, {}, false, 0, 0},
        CertainQuestCase{"CompletedLater",
                         {{5, kStory, States::InProgress}},
                         true,
                         {{6, kStory}, {5, kStory}},
                         true,
                         1,
                         3},
        CertainQuestCase{"NoSuchQuest", {}, true, {{6, kDaily}}, false, 0, 2}),
    RowName<CertainQuestCase>);

enum class QuestEvent { Completed, AnimationEnded };

struct QuestEventCase {
    std::string name;
    int type;
    std::vector<QuestSeed> quests;
    std::vector<std::pair<QuestEvent, int>> events;  // about the quest with that id
    bool achievedAtStart;
    bool achieved;
};

class QuestEventKindsTest : public ::testing::TestWithParam<QuestEventCase> {};

// Quest 5 missing or past the event achieves the kind at the start; otherwise the event of quest 5
// does. No progress is reported, and the requirement carries the quest id as its goal.
TEST_P(QuestEventKindsTest, WaitForTheQuestsEvent) {
    const QuestEventCase& row = GetParam();
    KindContext context;
    Seed(context, row.quests);
    const auto condition = context.Read(KindContext::Record(row.type, {"5"}));
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
    for (const auto& [event, id] : row.events) {
        auto quest = std::make_shared<QuestStub>(id, kStory, States::InProgress);
        if (event == QuestEvent::Completed) {
            quest->QuestState(States::Completed);
            context.Binder().Get<SignalOnQuestCompleted>().Dispatch(quest);
        } else {
            context.Binder().Get<SignalOnQuestStartAnimationEndeed>().Dispatch(quest);
        }
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, 0);
    ExpectRequirement(*condition, {0, 5, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Events, QuestEventKindsTest,
    ::testing::Values(
        QuestEventCase{"CompletedNoSuchQuest", kQuestCompletedById, {}, {}, true, true},
        QuestEventCase{
            "CompletedAlready", kQuestCompletedById, {{5, kDaily, States::Completed}}, {}, true, true},
        QuestEventCase{
            "CompletedLater",
            kQuestCompletedById,
            {{5, kDaily, States::InProgress}},
            {{QuestEvent::AnimationEnded, 5}, {QuestEvent::Completed, 6}, {QuestEvent::Completed, 5}},
            false,
            true},
        QuestEventCase{"CompletedNotYet",
                       kQuestCompletedById,
                       {{5, kDaily, States::Achived}},
                       {{QuestEvent::Completed, 6}},
                       false,
                       false},
        QuestEventCase{"AnimationNoSuchQuest", kFinishStartQuestAnimation, {}, {}, true, true},
        QuestEventCase{"AnimationQuestStarted",
                       kFinishStartQuestAnimation,
                       {{5, kStory, States::InProgress}},
                       {},
                       true,
                       true},
        QuestEventCase{
            "AnimationPlayed",
            kFinishStartQuestAnimation,
            {{5, kStory, States::Avaliable}},
            {{QuestEvent::Completed, 5}, {QuestEvent::AnimationEnded, 6}, {QuestEvent::AnimationEnded, 5}},
            false,
            true},
        QuestEventCase{"AnimationNotYet",
                       kFinishStartQuestAnimation,
                       {{5, kStory, States::Unavailable}},
                       {},
                       false,
                       false}),
    RowName<QuestEventCase>);

class QuestProgressKindsTest : public ::testing::TestWithParam<KindCase> {};

// The parameters travel from a balance prototype and into a clone; a prototype of another kind is
// skipped. A disposed condition hears no quest signal; disposing again is harmless.
TEST_P(QuestProgressKindsTest, ParametersTravelAndDisposeEndsTheListening) {
    const KindCase& row = GetParam();
    KindContext context;
    context.quests->Add(5, kDaily, States::Avaliable);
    auto balance = context.Read(KindContext::Record(row.type, row.values));
    balance->InitServerBalanceData();
    auto saved = context.Read(KindContext::Record(row.type, {}));
    saved->InitFromPrototype(*balance);
    auto other = context.Read(KindContext::Record(kCoinsGained, {"77"}));
    other->InitServerBalanceData();
    saved->InitFromPrototype(*other);
    ExpectRequirement(*saved, row.requirement);
    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    const ICondition& made = *clone;
    const ICondition& original = *balance;
    EXPECT_EQ(typeid(made), typeid(original));
    ExpectRequirement(*clone, row.requirement);

    balance->StartEvaluateCondition();
    balance->Dispose();
    balance->Dispose();
    Heard heard(*balance, context.Binder().Get<AchievementConditionUpdateSignal>());
    const auto quest = context.quests->GetQuestById(5);
    quest->QuestState(States::Achived);
    context.Binder().Get<SignalOnQuestAchive>().Dispatch(quest);
    quest->QuestState(States::Completed);
    context.Binder().Get<SignalOnQuestCompleted>().Dispatch(quest);
    context.Binder().Get<SignalOnQuestStartAnimationEndeed>().Dispatch(quest);
    EXPECT_FALSE(balance->IsAchived());
    EXPECT_EQ(heard.achievedCount + heard.updateCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestProgressKindsTest,
    ::testing::Values(KindCase{"QuestsDoneCount", kQuestsDoneCount, {"3"}, {0, 3, 0}},
                      KindCase{"CertainQuestDone", kCertainQuestDone, {"5"}, {5, 1, 0}},
                      KindCase{"QuestCompletedById", kQuestCompletedById, {"5"}, {0, 5, 0}},
                      KindCase{"CompleteQuestByType", kCompleteQuestByType, {"1", "1"}, {0, 1, 0}},
                      KindCase{"FinishStartQuestAnimation", kFinishStartQuestAnimation, {"5"}, {0, 5, 0}}),
    RowName<KindCase>);

// The quest kinds' texts: counts over the goal, the quest id, or the quest's own text.
TEST(QuestProgressDescriptionTest, FillsTheKindsText) {
    KindContext context;
    auto table = std::make_shared<localization::TranslationTable>();
    table->AddLanguage("game", {"English", "en"},
                       {{"Quests/OBJECT_CONDITION_DSCR_129", "{0} of {1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_101", "Finish quest {0}"},
                        {"Quests/OBJECT_CONDITION_DSCR_8", "Story {0}/{1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_37", "Finish \"{0}\""},
                        {"Localization/OBJECT_QUEST_5", "The harbour"}});
    table->SetCurrentLanguage("en");
    context.Binder().Bind<localization::TranslationTable>().ToValue(table);
    const std::vector<std::pair<nlohmann::json, std::string>> rows = {
        {KindContext::Record(kCompleteQuestByType, {"1", "4"}), "0 of 4"},
        {KindContext::Record(kQuestCompletedById, {"42"}), "Finish quest 42"},
        {KindContext::Record(kQuestsDoneCount, {"3"}), "Story 0/3"},
        {KindContext::Record(kCertainQuestDone, {"5"}), "Finish \"The harbour\""},
    };
    for (const auto& [record, expected] : rows) {
        const auto condition = context.Read(record);
        condition->InitServerBalanceData();
        EXPECT_EQ(condition->Description(), expected) << record.dump();
    }
}

}  // namespace progress_condition_kinds_tests
}  // namespace fd::test
