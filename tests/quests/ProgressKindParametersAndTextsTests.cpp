/*
 * Checks what the progress kinds have in common: how parameters pass from a balance condition to a
 * saved state and a clone, that disposal ends the listening, and how each kind fills its
 * description. One list of kinds feeds both of the first two tests, so a row added there has to
 * satisfy both. The description test binds a translation table of its own and compares the
 * finished text.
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

namespace fd::test::progress_kind_parameters_and_texts_tests {

using progress_kind_context::ExpectRequirement;
using progress_kind_context::kChest;
using progress_kind_context::kCoinsGained;
using progress_kind_context::kCollectTaxes;
using progress_kind_context::kCommercialCoins;
using progress_kind_context::KindCase;
using progress_kind_context::KindContext;
using progress_kind_context::kOpenChest;
using progress_kind_context::kPremiumCoinsGained;
using progress_kind_context::kProductProduced;
using progress_kind_context::kProductsTotal;
using progress_kind_context::kProductsUnique;
using progress_kind_context::RowName;

// --- Parameters, copies and the end of listening ------------------------------------------------

class ProgressKindsTest : public ::testing::TestWithParam<KindCase> {};

// A saved state takes the parameters of its balance condition, and a clone keeps them; a prototype
// of another kind is skipped, without an error.
TEST_P(ProgressKindsTest, ParametersTravelFromThePrototypeAndIntoAClone) {
    // Checked before any copying, so a wrong reading of the record is not mistaken for a failure
    // to copy.
    const KindCase& row = GetParam();
    KindContext context;
    auto balance = context.Read(KindContext::Record(row.type, row.values));
    balance->InitServerBalanceData();
    ExpectRequirement(*balance, row.requirement);

    // Read with no values at all, so the goal and id found afterwards can only have come from the
    // prototype.
    auto saved = context.Read(KindContext::Record(row.type, {}));
    saved->InitFromPrototype(*balance);
    EXPECT_EQ(saved->GetConditionRequirement().NeededCount, row.requirement.needed);
    EXPECT_EQ(saved->GetConditionRequirement().Id, row.requirement.id);

    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    // Applied to a reference of a polymorphic type, typeid gives the type of the object itself, so
    // this catches a Clone that returns a different kind.
    const ICondition& made = *clone;
    const ICondition& original = *balance;
    EXPECT_EQ(typeid(made), typeid(original));
    EXPECT_EQ(clone->GetConditionRequirement().NeededCount, row.requirement.needed);

    // Picks a kind that differs from the row's own: taxes for the coins row, coins for the others.
    // The goal 77 appears in no row, so a wrongly accepted prototype would show at once.
    auto other =
        context.Read(KindContext::Record(row.type == kCoinsGained ? kCollectTaxes : kCoinsGained, {"77"}));
    // Gives the foreign condition a real goal to pass on; without it the skipped copy would prove
    // less.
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
    // Repeated on purpose, because a second call must find nothing left to detach and still return
    // normally.
    condition->Dispose();
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    // One dispatch goes to the source of each kind, with amounts far above the goals in the list,
    // so a listener that survived would be achieved or report progress.
    context.Binder().Get<SignalOnSoftCurrencyStateChanged>().Dispatch(1000000);
    context.Binder().Get<SignalOnHardCurrencyStateChanged>().Dispatch(1000000);
    // The requirement id is the product id in the kProductProduced row, which makes this a
    // matching collection there; the total kinds take any product.
    context.Collect(row.requirement.id, 1000000);
    context.taxes->collected.Dispatch(1000000);
    auto chest = std::make_shared<MMapObject>();
    chest->MapObjectType(kChest);
    context.Binder().Get<SignalOnClaimReward>().Dispatch(chest, true);
    // The sum of both counters must be 0, whichever signal a kind might still have heard.
    EXPECT_EQ(heard.achievedCount + heard.updateCount, 0);

    // Status 4 replaces the default of 3 that the other records carry.
    const auto achieved = context.Read(KindContext::Record(row.type, row.values, 4));
    achieved->InitServerBalanceData();
    achieved->InitAchievedStateData();
    EXPECT_TRUE(achieved->IsAchived());
    // The unique kind is left out because its requirement shows a count of 0 even when it is
    // achieved.
    if (row.type != kProductsUnique) {
        EXPECT_EQ(achieved->GetConditionRequirement().CurrentCount, row.requirement.needed);
    }
}

// The requirement is that of a balance condition not yet started, so its count is 0. The goal is
// not always in the same place: product 7 takes it from the second value, the chest row {"5", "0",
// "2"} from the third, giving id 5 and goal 2. The "4" of the commercial coins narrows the
// building type but does not appear as the id.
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
    // The key the row's text is stored under; it must match the one the kind looks up, which ends
    // in the number of the kind.
    std::string key;
    std::string text;
    // The full text for a condition that has its goal but has not been started, so a count in it
    // is 0.
    std::string expected;
};

class ProgressDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

// Each kind fills its own text; a text asking for more than the kind gives is shown unformatted.
TEST_P(ProgressDescriptionTest, FillsTheKindsText) {
    const DescriptionCase& row = GetParam();
    KindContext context;
    auto table = std::make_shared<localization::TranslationTable>();
    // Besides the row's text, the table holds the names that product 7 and building 5 are replaced
    // with.
    table->AddLanguage("game", {"English", "en"},
                       {{row.key, row.text},
                        {"Product/OBJECT_PRODUCT_7", "Bread"},
                        {"Building/OBJECT_BUILDING_5", "Chest"}});
    table->SetCurrentLanguage("en");
    // Bound in the test itself because the table's content depends on the row, and before the
    // condition is read and asked for its text.
    context.Binder().Bind<localization::TranslationTable>().ToValue(table);
    const auto condition = context.Read(KindContext::Record(row.type, row.values));
    // The description takes the goal from here; no start is needed.
    condition->InitServerBalanceData();
    EXPECT_EQ(condition->Description(), row.expected);
}

// The kinds number their placeholders differently. For product 7 they are count, goal and name,
// giving "0/5 Bread"; for coins {0} is the count, for taxes it is the goal of 100. A chest id of 0
// switches to the key ending in _1, where {0} is the goal of 3. The commercial coins supply no
// argument, so even a single placeholder stays as written, and the total kind cannot fill three.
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

}  // namespace fd::test::progress_kind_parameters_and_texts_tests
