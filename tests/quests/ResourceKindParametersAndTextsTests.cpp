/*
 * Holds the resource condition kinds to common rules by running tables of rows through
 * parameterized tests. Each row of Kinds supplies the parameters, the expected class and goal, and
 * a step that should achieve the condition; the tests then cover disposal, copying between
 * conditions and the achieved state. A second table checks the description text. Every test builds
 * its own ResourceContext, so no wallet balance or signal listener carries over from one row to
 * the next.
 */
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "citylife/ObtainProductSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/IEnergyService.h"
#include "quests/HeardCondition.h"
#include "quests/QuestsBindings.h"
#include "quests/ResourceKindContext.h"
#include "quests/conditions/ConsumeWorkerCondition.h"
#include "quests/conditions/HaveAnyProductWarehouseCondition.h"
#include "quests/conditions/HaveEnergyCondition.h"
#include "quests/conditions/HaveResourcesCondition.h"
#include "quests/conditions/ObtainProductFromSourceCondition.h"
#include "quests/conditions/ObtainSourceCondition.h"
#include "quests/conditions/ObtainSpecificCurrencyCondition.h"
#include "quests/conditions/ReachEnergyCapacityCondition.h"
#include "quests/conditions/SpendCurrencyCondition.h"
#include "quests/conditions/SpendEnergyCondition.h"
#include "quests/conditions/SpendProductCondition.h"
#include "support/PlayerFakes.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test::resource_kind_parameters_and_texts_tests {

using resource_kind_context::Capacity;
using resource_kind_context::Change;
using resource_kind_context::Coins;
using resource_kind_context::Energy;
using resource_kind_context::Item;
using resource_kind_context::kPlanks;
using resource_kind_context::Params;
using resource_kind_context::ResourceContext;
using resource_kind_context::Rewards;
using resource_kind_context::Step;
using resource_kind_context::Stock;
using resource_kind_context::Workers;

// One row per kind. The name becomes part of the test's name, so it must be unique in the table
// and keep to letters, digits and underscores.
struct KindCase {
    const char* name;
    int type;
    Params balance;
    // A pointer, since type_info cannot be copied; the object it points to lives until the program
    // ends.
    const std::type_info* made;  // the class bound to the kind's interface
    // Equals the last parameter in balance, whatever comes before it: 50 for the values 568 and
    // 50, 5 for 12, 1 and 5. The reach step has to go past this number.
    int goal;
    Step reach;  // what would achieve the condition once started on an empty wallet
};

const std::vector<KindCase>& Kinds() {
    // Built on the first call, so the rows, which hold strings and closures, do not depend on the
    // initialization order of other globals.
    static const std::vector<KindCase> kinds{
        {"HaveResources",
         68,
         {{"value_1", "568"}, {"value_2", "50"}},
         &typeid(HaveResourcesCondition),
         50,
         Coins(60)},
        {"SpendSpecificCurrency",
         60,
         {{"value_1", "1"}, {"value_2", "5"}},
         &typeid(SpendCurrencyCondition),
         5,
         Change(-9, PriceType::Soft)},
        {"ObtainSpecificCurrency",
         61,
         {{"value_1", "1"}, {"value_2", "5"}},
         &typeid(ObtainSpecificCurrencyCondition),
         5,
         Change(9, PriceType::Soft)},
        {"ObtainProduct",
         78,
         {{"value_1", "12"}, {"value_2", "5"}},
         &typeid(ObtainSourceCondition),
         5,
         Stock({{kPlanks, 9}})},
        {"ObtainProductBySource",
         79,
         {{"value_1", "12"}, {"value_2", "1"}, {"value_3", "5"}},
         &typeid(ObtainProductFromSourceCondition),
         5,
         Rewards({Item(WorthType::Products, kPlanks, 9)}, ProductSourceEnum::Order)},
        {"SpendProduct",
         89,
         {{"value_1", "12"}, {"value_2", "5"}},
         &typeid(SpendProductCondition),
         5,
         [](ResourceContext& c) {
             // The count has to stand high before it can fall: 20 down to 1 is a drop of 19, past
             // the goal of 5. Dispatching directly leaves the wallet's warehouse empty and sends
             // the product signal alone.
             c.Signal<SignalOnProductsStateChanged>().Dispatch({{kPlanks, 20}});
             c.Signal<SignalOnProductsStateChanged>().Dispatch({{kPlanks, 1}});
         }},
        {"HaveAnyProductWarehouse",
         124,
         {{"value_1", "5"}},
         &typeid(HaveAnyProductWarehouseCondition),
         5,
         Stock({{kPlanks, 9}})},
        {"SpendEnergy",
         110,
         {{"value_1", "5"}},
         &typeid(SpendEnergyCondition),
         5,
         [](ResourceContext& c) {
             // Each call makes a step and runs it at once. The first raises the balance so that
             // there is something to spend; the second announces a change of -19, beyond the goal
             // of 5.
             Energy(20)(c);
             Energy(1)(c);
         }},
        {"HaveEnergy", 114, {{"value_1", "5"}}, &typeid(HaveEnergyCondition), 5, Energy(9)},
        {"ReachEnergyCapacity",
         117,
         {{"value_1", "5"}},
         &typeid(ReachEnergyCapacityCondition),
         5,
         Capacity(9)},
        {"ConsumeWorker", 130, {{"value_1", "5"}}, &typeid(ConsumeWorkerCondition), 5, Workers(-9)},
    };
    return kinds;
}

class ResourceKindTest : public ::testing::TestWithParam<KindCase> {};

// A disposed condition hears nothing more, and disposing it again, or one never started, is
// harmless.
TEST_P(ResourceKindTest, DisposeEndsTheListening) {
    const KindCase& row = GetParam();
    ResourceContext context;
    // Disposed without being initialized or started, which covers the case of a condition that
    // never subscribed.
    const auto idle = context.Read(row.type, row.balance);
    idle->Dispose();
    const auto condition = context.Read(row.type, row.balance);
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    condition->Dispose();
    condition->Dispose();
    // Runs in the same context, so the signals dispatched are the ones the condition could have
    // subscribed to before it was disposed.
    row.reach(context);
    EXPECT_FALSE(condition->IsAchived());

    // The same steps achieve a condition that still listens.
    ResourceContext other;
    // Shows that the result above came from Dispose and not from a step too weak to reach the
    // goal. It needs a fresh context because reach has already altered the first one: a second
    // Workers(-9) would start from 1 worker instead of 10.
    const auto listening = other.Read(row.type, row.balance);
    listening->InitServerBalanceData();
    listening->StartEvaluateCondition();
    row.reach(other);
    EXPECT_TRUE(listening->IsAchived());
}

// The balance parameters travel from a balance prototype to a saved state and into a clone; a
// prototype of another kind, or unreadable parameters, leave them as they were, without an error.
TEST_P(ResourceKindTest, TheBalanceParametersAreCopied) {
    const KindCase& row = GetParam();
    ResourceContext context;
    const auto balance = context.Read(row.type, row.balance);
    balance->InitServerBalanceData();
    Params unreadable = row.balance;
    for (auto& [key, value] : unreadable) {
        // The keys stay and only the values stop being numbers, so "50" becomes "x50".
        value = "x" + value;
    }
    const auto state = context.Read(row.type, unreadable);
    state->InitServerBalanceData();
    // Zero is the baseline for the checks below: no row has it as its goal, so a later match
    // proves that something was copied.
    EXPECT_EQ(state->GetConditionRequirement().NeededCount, 0);

    // Type 1 is in no row of Kinds, so this prototype differs in kind from every state tested. Its
    // 9 is no row's goal either, and would show up in the count if it were wrongly taken over.
    const auto otherKind = context.Read(1, {{"value_1", "9"}});
    otherKind->InitServerBalanceData();
    EXPECT_NO_THROW(state->InitFromPrototype(*otherKind));
    EXPECT_EQ(state->GetConditionRequirement().NeededCount, 0);

    // The state's own parameters are still unreadable and it is not initialized again, so the goal
    // can only come from the prototype.
    state->InitFromPrototype(*balance);
    EXPECT_EQ(state->GetConditionRequirement().NeededCount, row.goal);
    EXPECT_EQ(state->GetConditionRequirement().Id, balance->GetConditionRequirement().Id);

    // Cloned after the original was initialized; the clone gets no such call itself, so its goal
    // and id must arrive with the copy.
    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    // Through a reference to a polymorphic class, typeid gives the class of the actual object
    // rather than ICondition.
    const ICondition& made = *clone;
    const ICondition& original = *balance;
    // Checks that the type number led to the expected class; the next line then ties the clone to
    // that same class.
    EXPECT_EQ(typeid(original), *row.made);
    EXPECT_EQ(typeid(made), typeid(original));
    EXPECT_EQ(clone->GetConditionRequirement().NeededCount, row.goal);
    EXPECT_EQ(clone->GetConditionRequirement().Id, balance->GetConditionRequirement().Id);
}

// A quest already achieved makes its conditions achieved at the goal, without a dispatch.
TEST_P(ResourceKindTest, AnAchievedStateStandsAtTheGoal) {
    const KindCase& row = GetParam();
    ResourceContext context;
    const auto balance = context.Read(row.type, row.balance);
    balance->InitServerBalanceData();
    // Read without parameters and with status 4 in place of the default 3, so the goal has to come
    // from the prototype.
    const auto state = context.Read(row.type, {}, 4);
    // Attached before the state is initialized, so that a dispatch from either call below would be
    // counted.
    Heard heard(*state, context.Binder().Get<AchievementConditionUpdateSignal>());
    // Has to precede InitAchievedStateData, which brings the current count up to the goal; before
    // this copy the state has no goal from its parameters.
    state->InitFromPrototype(*balance);
    state->InitAchievedStateData();
    EXPECT_TRUE(state->IsAchived());
    EXPECT_EQ(heard.achievedCount, 0);
    // No step has run and the warehouse is empty, so the count comes from the goal and not from
    // the wallet.
    EXPECT_EQ(state->GetConditionRequirement().CurrentCount, row.goal);
}

// The last argument names each run after its row, as in DisposeEndsTheListening/SpendEnergy,
// instead of by index.
INSTANTIATE_TEST_SUITE_P(Kinds, ResourceKindTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& row) { return std::string(row.param.name); });

// The type picks both the condition and the translation key that text is stored under, so each row
// supplies its own wording.
struct DescriptionCase {
    const char* name;
    int type;
    Params balance;
    std::string text;  // the translation of the kind's description key
    std::string expected;
};

class ResourceDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

// The kind's text filled with its goal and the names of what it counts.
TEST_P(ResourceDescriptionTest, NamesTheGoal) {
    const DescriptionCase& row = GetParam();
    ResourceContext context;
    // Rows may name a currency by product id or by a small number, yet expect the same word: 568
    // in HaveCoins and 1 in ObtainCoins both give "coins".
    context.texts->AddLanguage("game", {"English", "en"},
                               {{"Quests/OBJECT_CONDITION_DSCR_" + std::to_string(row.type), row.text},
                                {"UICommon/PRICE_TYPE_SOFT", "coins"},
                                {"UICommon/PRICE_TYPE_HARD", "bucks"},
                                {"UICommon/PRICE_TYPE_ENERGY", "energy"},
                                {"Product/OBJECT_PRODUCT_12", "planks"},
                                {"Localization/PRODUCT_SOURCE_LABEL_1", "orders"}});
    // Selected before Description is called, so that the keys resolve to the texts added above.
    context.texts->SetCurrentLanguage("en");
    const auto condition = context.Read(row.type, row.balance);
    condition->InitServerBalanceData();
    EXPECT_EQ(condition->Description(), row.expected);
}

// Placeholder {0} takes the goal and the names follow, whatever the parameter order: FromOrders
// lists product 12, source 1 and goal 4, and reads "Get 4 from orders: planks". The Workers text
// has no placeholder, so its goal of 2 does not appear.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResourceDescriptionTest,
    ::testing::Values(
        DescriptionCase{
            "HaveCoins", 68, {{"value_1", "568"}, {"value_2", "500"}}, "Hold {0} {1}", "Hold 500 coins"},
        DescriptionCase{
            "HavePlanks", 68, {{"value_1", "12"}, {"value_2", "7"}}, "Hold {0} {1}", "Hold 7 planks"},
        DescriptionCase{
            "SpendBucks", 60, {{"value_1", "2"}, {"value_2", "30"}}, "Spend {0} {1}", "Spend 30 bucks"},
        DescriptionCase{
            "ObtainCoins", 61, {{"value_1", "1"}, {"value_2", "9"}}, "Earn {0} {1}", "Earn 9 coins"},
        DescriptionCase{
            "ObtainEnergy", 78, {{"value_1", "570"}, {"value_2", "8"}}, "Get {0} {1}", "Get 8 energy"},
        DescriptionCase{"FromOrders",
                        79,
                        {{"value_1", "12"}, {"value_2", "1"}, {"value_3", "4"}},
                        "Get {0} from {1}: {2}",
                        "Get 4 from orders: planks"},
        DescriptionCase{
            "SpendPlanks", 89, {{"value_1", "12"}, {"value_2", "3"}}, "Use {0} {1}", "Use 3 planks"},
        DescriptionCase{"Warehouse", 124, {{"value_1", "40"}}, "Store {0}", "Store 40"},
        DescriptionCase{"SpendEnergy", 110, {{"value_1", "13"}}, "Spend {0}", "Spend 13"},
        DescriptionCase{"HaveEnergy", 114, {{"value_1", "30"}}, "Hold {0}", "Hold 30"},
        DescriptionCase{"Capacity", 117, {{"value_1", "120"}}, "Reach {0}", "Reach 120"},
        DescriptionCase{"Workers", 130, {{"value_1", "2"}}, "Use workers", "Use workers"},
        // More placeholders than the kind fills: the text as it is.
        DescriptionCase{
            "TooManyPlaceholders", 110, {{"value_1", "13"}}, "Spend {0} of {1}", "Spend {0} of {1}"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace fd::test::resource_kind_parameters_and_texts_tests
