/*
 * Runs conditions about coins, energy, workers and products against a prepared wallet and energy
 * service and checks what they count and announce. Each table row goes through one test body: a
 * balance record is read, joined with a saved state if the row has one, started, and then led
 * through steps that change the context. Heard counts the dispatches of
 * AchievementConditionUpdateSignal meanwhile, and the final requirement gives the id, goal and
 * count. Rows share no state, since the body builds a new ResourceContext each time. The order is
 * fixed: prepare, attach the counter, start, step, compare.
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

namespace fd::test::resource_condition_kinds_tests {

using resource_kind_context::Capacity;
using resource_kind_context::Change;
using resource_kind_context::Coins;
using resource_kind_context::Energy;
using resource_kind_context::Item;
using resource_kind_context::kEnergyId;
using resource_kind_context::kNails;
using resource_kind_context::kPlanks;
using resource_kind_context::kSoftId;
using resource_kind_context::kWorkerId;
using resource_kind_context::Params;
using resource_kind_context::ResourceContext;
using resource_kind_context::Rewards;
using resource_kind_context::Step;
using resource_kind_context::Stock;
using resource_kind_context::Workers;

// Rows fill this aggregate by position, so moving or inserting a field shifts the later values of
// the whole table. The two counters and the three requirement numbers are all ints, and a swap
// among them would still compile.
struct ProgressCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and keep to the
    // characters GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    // The record's condition type. Several rows share one type because a kind can behave
    // differently by its first parameter: type 68 follows the coins for 568 but keeps its saved
    // count for 570 and 571.
    int type;
    // Attribute names and texts as a record holds them. What an attribute means depends on the
    // type: value_2 is the goal for type 68, while type 79 has the source there and its goal in
    // value_3.
    Params balance;
    // An attribute that holds the goal in the balance can hold the progress here. In
    // `SpendEnergyResumesItsSavedAmount` value_1 is 13 in the balance and 10 here, so the
    // condition starts at 10 of 13.
    Params saved;  // the saved state of a quest in progress; none when empty
    // For kinds that count the changes of a level this is the baseline: with 20 energy before the
    // start, a later balance of 15 counts as 5 spent.
    Step before;   // the wallet as the condition finds it at its start
    // The steps act on one context, so each starts from what the previous one left. Steps placed
    // after the goal check that an achieved condition has stopped counting or, for type 130, that
    // it goes on.
    std::vector<Step> steps;
    bool achieved;
    // Counts and not flags, because one step can report several times. `ObtainCoinsFromOrders` has
    // a goal of 50 and gets soft items of 30, 30 and 10 in its first list: 30 is an update, 60 is
    // achieved, 70 is achieved again. The second list is no longer counted.
    int achievedDispatches, updates;
    // `id` need not equal the parameter text: `SpendCombinedCodeNeverAdvances` passes 4 and
    // expects 3. `current` may exceed `needed`: spending 30 and 15 coins for a goal of 40 ends at
    // 45. Types 114 and 117 show the goal itself once they are past it, so 45 energy for a goal of
    // 30 reads 30.
    int id, needed, current;
};

// The fixture adds no set-up of its own, so whatever a row needs has to come from its `before` and
// `steps`.
class ResourceProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// A condition made from its balance record (and, for a quest in progress, its saved state joined
// with it) starts on the wallet and follows what the wallet and its neighbours announce.
TEST_P(ResourceProgressTest, FollowsTheWallet) {
    const ProgressCase& row = GetParam();
    ResourceContext context;
    // Built from a type number and texts, not by naming a class, so a row also covers the way from
    // a record to its condition class.
    const auto balance = context.Read(row.type, row.balance);
    // A type that reads as UnknownCondition ends the row here. ASSERT returns from the test body,
    // while the EXPECT lines below let it go on, and their results would say nothing about the
    // kind.
    ASSERT_EQ(dynamic_cast<UnknownCondition*>(balance.get()), nullptr);
    // Comes before both uses of the balance condition: being evaluated itself, or serving as the
    // prototype of a saved one.
    balance->InitServerBalanceData();
    // Without a saved state the balance condition itself is evaluated; no copy is made. With one,
    // `condition` is pointed at a second object, while `balance` keeps the prototype alive until
    // the test ends.
    std::shared_ptr<ICondition> condition = balance;
    if (!row.saved.empty()) {
        // Read with the balance's type, because the join is between two conditions of the same
        // kind.
        condition = context.Read(row.type, row.saved);
        condition->InitFromPrototype(*balance);
        // After the join both records must show: `HaveWorkersKeepsItsSavedCount` has 50 in the
        // balance and 30 in the saved state, and ends at 30 of 50. The saved count does not win
        // for every kind, though. `HaveEnergyReadsOverTheSavedCount` saves 99, but the start reads
        // the 10 energy at hand over it, so its goal of 30 is not met.
        condition->InitServerStatesData();
    }
    // Rows that give {} here keep the context as ResourceContext builds it; the empty step tests
    // false and is not called.
    if (row.before) {
        // Has to run before the start, when a condition that follows a level takes its first
        // reading. With 10 planks set here `ObtainPlanks` begins at 0 obtained; the same stock
        // arriving after the start would count as a rise.
        row.before(context);
    }
    // Attached after the set-up, so nothing that `before` sends is counted, and before the start,
    // so a goal met at once is. `HaveCoinsAtStart` holds 600 coins for a goal of 500 and expects
    // one achieved dispatch, although its later steps change nothing.
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    // A first reading that misses the goal is not announced: `HaveEnergyReadsOverTheSavedCount`
    // goes from 99 to 10 here, has no steps and expects 0 updates.
    condition->StartEvaluateCondition();
    // The order matters to kinds that compare with a cached level. `ObtainPlanks` goes from 10
    // down to 7 and up to 12, which counts 5. With those two steps swapped, 10 to 12 would count 2
    // and the fall to 7 nothing.
    for (const Step& step : row.steps) {
        step(context);
    }
    // Must stay true when the level falls again after the goal: `WarehouseUnitsGrowing` ends with
    // an empty stock and `HaveEnergyGrowing` with 5 energy, and both remain achieved.
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    // Type 130 reports again after its goal. With a goal of 2, drops of 1, 2 and 1 workers take
    // the count to 1, 3 and 4, and the last two steps each dispatch, which gives 2.
    EXPECT_EQ(heard.achievedCount, row.achievedDispatches);
    // The step that reaches the goal counts as achieved, not as an update: `HaveCoinsGrowing` gets
    // 300, 500 and 900 for a goal of 500 and expects one of each. An update does not prove
    // progress either, as the rise to 18 in `SpendEnergy` adds nothing and is still one of its
    // three updates. Type 130 expects 0 updates even while its count grows.
    EXPECT_EQ(heard.updateCount, row.updates);
    // Taken once after the last step, so the three checks below look at the same result.
    const Requirement requirement = condition->GetConditionRequirement();
    // Types whose only parameter is the goal, such as 110 and 124, expect 0. Types that name a
    // resource expect its id, so the text 568 comes back as kSoftId.
    EXPECT_EQ(requirement.Id, row.id);
    // The goal has to come from the balance even if the saved state has another number under the
    // same attribute: `SpendResumesItsSavedAmount` saves 35 and still needs 40.
    EXPECT_EQ(requirement.NeededCount, row.needed);
    // New progress is added to a saved amount: in that same row 35 saved and 5 spent make 40.
    // Ignored steps leave no trace, so `SpendCoins` stays at 30 after a gain of 50 and a removal
    // in another currency.
    EXPECT_EQ(requirement.CurrentCount, row.current);
}

// The expected numbers of a row follow from tracing its steps by hand: what each step adds, which
// one reaches the goal, and which earlier ones are announced. Rows named NeverAdvances use
// parameters that their kind reads but does not count, such as workers for type 78; they fix the
// id and the goal while the count stays 0. The lambda at the end turns `name` into the std::string
// that GoogleTest expects as a suffix.
INSTANTIATE_TEST_SUITE_P(Kinds, ResourceProgressTest,
                         ::testing::Values(
                             // Holding coins: read at the start, then at each new balance; done at the goal.
                             ProgressCase{"HaveCoinsAtStart",
                                          68,
                                          {{"value_1", "568"}, {"value_2", "500"}},
                                          {},
                                          Coins(600),
                                          {Coins(100), Coins(700)},
                                          true,
                                          1,
                                          0,
                                          kSoftId,
                                          500,
                                          600},
                             ProgressCase{"HaveCoinsGrowing",
                                          68,
                                          {{"value_1", "568"}, {"value_2", "500"}},
                                          {},
                                          Coins(100),
                                          {Coins(300), Coins(500), Coins(900)},
                                          true,
                                          1,
                                          1,
                                          kSoftId,
                                          500,
                                          500},
                             ProgressCase{"HaveCoinsBelow",
                                          68,
                                          {{"value_1", "568"}, {"value_2", "500"}},
                                          {},
                                          Coins(100),
                                          {Coins(300)},
                                          false,
                                          0,
                                          1,
                                          kSoftId,
                                          500,
                                          300},
                             // Energy and workers keep the saved count and never change after the start.
                             ProgressCase{"HaveEnergyByIdKeepsItsSavedCount",
                                          68,
                                          {{"value_1", "570"}, {"value_2", "500"}},
                                          {{"value_2", "120"}},
                                          Energy(600),
                                          {Energy(700)},
                                          false,
                                          0,
                                          0,
                                          kEnergyId,
                                          500,
                                          120},
                             ProgressCase{"HaveWorkersKeepsItsSavedCount",
                                          68,
                                          {{"value_1", "571"}, {"value_2", "50"}},
                                          {{"value_2", "30"}},
                                          [](ResourceContext& c) { c.wallet->maxWorkers = 80; },
                                          {Workers(-2)},
                                          false,
                                          0,
                                          0,
                                          kWorkerId,
                                          50,
                                          30},
                             // Spending one currency: removals of its kind add up; gains and other currencies
                             // do not.
                             ProgressCase{"SpendCoins",
                                          60,
                                          {{"value_1", "1"}, {"value_2", "40"}},
                                          {},
                                          {},
                                          {Change(-30, PriceType::Soft), Change(50, PriceType::Soft),
                                           Change(-30, PriceType::Hard)},
                                          false,
                                          0,
                                          1,
                                          1,
                                          40,
                                          30},
                             ProgressCase{"SpendCoinsToTheGoal",
                                          60,
                                          {{"value_1", "1"}, {"value_2", "40"}},
                                          {},
                                          {},
                                          {Change(-30, PriceType::Soft), Change(-15, PriceType::Soft),
                                           Change(-5, PriceType::Soft)},
                                          true,
                                          1,
                                          1,
                                          1,
                                          40,
                                          45},
                             ProgressCase{"SpendCombinedCodeNeverAdvances",
                                          60,
                                          {{"value_1", "4"}, {"value_2", "10"}},
                                          {},
                                          {},
                                          {Change(-30, PriceType::Soft), Change(-30, PriceType::Hard)},
                                          false,
                                          0,
                                          0,
                                          3,
                                          10,
                                          0},
                             ProgressCase{"SpendResumesItsSavedAmount",
                                          60,
                                          {{"value_1", "2"}, {"value_2", "40"}},
                                          {{"value_1", "2"}, {"value_2", "35"}},
                                          {},
                                          {Change(-5, PriceType::Hard)},
                                          true,
                                          1,
                                          0,
                                          2,
                                          40,
                                          40},
                             // Obtaining one currency: only additions above 0 of its kind count.
                             ProgressCase{"ObtainBucks",
                                          61,
                                          {{"value_1", "2"}, {"value_2", "50"}},
                                          {},
                                          {},
                                          {Change(0, PriceType::Hard), Change(-10, PriceType::Hard),
                                           Change(20, PriceType::Hard), Change(40, PriceType::Soft)},
                                          false,
                                          0,
                                          1,
                                          2,
                                          50,
                                          20},
                             ProgressCase{"ObtainBucksToTheGoal",
                                          61,
                                          {{"value_1", "2"}, {"value_2", "50"}},
                                          {},
                                          {},
                                          {Change(20, PriceType::Hard), Change(40, PriceType::Hard)},
                                          true,
                                          1,
                                          1,
                                          2,
                                          50,
                                          60},
                             // Obtaining a product: rises of the stock above the cached one count, falls move
                             // the cache.
                             ProgressCase{
                                 "ObtainPlanks",
                                 78,
                                 {{"value_1", "12"}, {"value_2", "6"}},
                                 {},
                                 [](ResourceContext& c) {
                                     // The first cached stock. The fall to 7 moves the cache and
                                     // is announced as an update, the rise to 12 adds 5 and is the
                                     // second update, and nails are another product, so the row
                                     // ends at 5 of 6.
                                     c.wallet->warehouse = {{kPlanks, 10}};
                                 },
                                 {Stock({{kPlanks, 7}}), Stock({{kPlanks, 12}}), Stock({{kNails, 40}})},
                                 false,
                                 0,
                                 2,
                                 kPlanks,
                                 6,
                                 5},
                             ProgressCase{"ObtainPlanksToTheGoal",
                                          78,
                                          {{"value_1", "12"}, {"value_2", "6"}},
                                          {},
                                          [](ResourceContext& c) {
                                              // The same start taken to the goal: 10 to 7 counts
                                              // 0, 7 to 12 counts 5, and 12 to 13 counts 1, which
                                              // makes 6. The stock of 20 comes after the goal, so
                                              // the count stays 6 and does not become 13.
                                              c.wallet->warehouse = {{kPlanks, 10}};
                                          },
                                          {Stock({{kPlanks, 7}}), Stock({{kPlanks, 12}}),
                                           Stock({{kPlanks, 13}}), Stock({{kPlanks, 20}})},
                                          true,
                                          1,
                                          2,
                                          kPlanks,
                                          6,
                                          6},
                             ProgressCase{"ObtainCoins",
                                          78,
                                          {{"value_1", "568"}, {"value_2", "50"}},
                                          {},
                                          Coins(100),
                                          {Change(30, PriceType::Soft), Change(-10, PriceType::Soft),
                                           Change(9, PriceType::Hard), Change(25, PriceType::Soft)},
                                          true,
                                          1,
                                          2,
                                          kSoftId,
                                          50,
                                          55},
                             ProgressCase{"ObtainWorkersNeverAdvances",
                                          78,
                                          {{"value_1", "571"}, {"value_2", "5"}},
                                          {},
                                          {},
                                          {Workers(9), Change(9, WorthData::kWorkersPriceType),
                                           Change(9, PriceType::None)},
                                          false,
                                          0,
                                          0,
                                          kWorkerId,
                                          5,
                                          0},
                             // Obtaining from one source: the matching items of its rewards add up.
                             ProgressCase{
                                 "ObtainPlanksFromOrders",
                                 79,
                                 {{"value_1", "12"}, {"value_2", "1"}, {"value_3", "10"}},
                                 {},
                                 {},
                                 {Rewards({Item(WorthType::Experience, 0, 30),
                                           Item(WorthType::Products, kPlanks, 4)},
                                          ProductSourceEnum::Order),
                                  Rewards({Item(WorthType::Products, kPlanks, 9)}, ProductSourceEnum::Debris),
                                  Rewards({Item(WorthType::Products, kNails, 9)}, ProductSourceEnum::Order)},
                                 false,
                                 0,
                                 1,
                                 kPlanks,
                                 10,
                                 4},
                             ProgressCase{
                                 "ObtainCoinsFromOrders",
                                 79,
                                 {{"value_1", "568"}, {"value_2", "1"}, {"value_3", "50"}},
                                 {},
                                 {},
                                 {Rewards({Item(WorthType::Soft, 0, 30), Item(WorthType::Hard, 0, 90),
                                           Item(WorthType::Products, kPlanks, 90),
                                           Item(WorthType::Soft, 0, 30), Item(WorthType::Soft, 0, 10)},
                                          ProductSourceEnum::Order),
                                  Rewards({Item(WorthType::Soft, 0, 30)}, ProductSourceEnum::Order)},
                                 true,
                                 2,
                                 1,
                                 kSoftId,
                                 50,
                                 70},
                             // Spending a product: falls of its stock below the cached one count, rises move
                             // the cache.
                             ProgressCase{"SpendPlanks",
                                          89,
                                          {{"value_1", "12"}, {"value_2", "4"}},
                                          {},
                                          [](ResourceContext& c) {
                                              // From this stock, 5 to 2 counts 3, the rise to 9
                                              // only moves the cache, and 9 to 8 counts 1, which
                                              // reaches the goal of 4. Had the cache stayed at 2,
                                              // the final 8 would not look like a fall. The nails
                                              // step concerns another product and is neither
                                              // counted nor announced.
                                              c.wallet->warehouse = {{kPlanks, 5}};
                                          },
                                          {Stock({{kPlanks, 2}}), Stock({{kPlanks, 9}}), Stock({{kNails, 0}}),
                                           Stock({{kPlanks, 8}})},
                                          true,
                                          1,
                                          2,
                                          kPlanks,
                                          4,
                                          4},
                             ProgressCase{"SpendPlanksRiseCountsNothing",
                                          89,
                                          {{"value_1", "12"}, {"value_2", "4"}},
                                          {},
                                          [](ResourceContext& c) {
                                              // The same start without the last fall: 3 spent,
                                              // then a rise of 7 that must neither add to the
                                              // count nor reduce it, so it stays at 3 of 4. Both
                                              // steps are announced as updates.
                                              c.wallet->warehouse = {{kPlanks, 5}};
                                          },
                                          {Stock({{kPlanks, 2}}), Stock({{kPlanks, 9}})},
                                          false,
                                          0,
                                          2,
                                          kPlanks,
                                          4,
                                          3},
                             ProgressCase{"SpendCoinsAsAProductNeverAdvances",
                                          89,
                                          {{"value_1", "568"}, {"value_2", "4"}},
                                          {},
                                          Coins(100),
                                          {Coins(10), Change(-90, PriceType::Soft)},
                                          false,
                                          0,
                                          0,
                                          kSoftId,
                                          4,
                                          0},
                             // Units in the warehouse, all products together.
                             ProgressCase{"WarehouseUnitsGrowing",
                                          124,
                                          {{"value_1", "10"}},
                                          {},
                                          [](ResourceContext& c) {
                                              // These 4 units are read at the start without an
                                              // update. With 3 nails the total is 7, the one
                                              // update; with 6 nails it is 10, the goal. The empty
                                              // stock arrives afterwards and must leave the shown
                                              // 10 as it is.
                                              c.wallet->warehouse = {{kPlanks, 4}};
                                          },
                                          {Stock({{kPlanks, 4}, {kNails, 3}}),
                                           Stock({{kPlanks, 4}, {kNails, 6}}), Stock({})},
                                          true,
                                          1,
                                          1,
                                          0,
                                          10,
                                          10},
                             ProgressCase{"WarehouseUnitsBelow",
                                          124,
                                          {{"value_1", "10"}},
                                          {},
                                          [](ResourceContext& c) {
                                              // Units held at the start count towards this goal,
                                              // unlike for type 78, where they are only the
                                              // baseline. So 4 planks and 3 nails give 7 of 10,
                                              // with one update and no achieved dispatch.
                                              c.wallet->warehouse = {{kPlanks, 4}};
                                          },
                                          {Stock({{kPlanks, 4}, {kNails, 3}})},
                                          false,
                                          0,
                                          1,
                                          0,
                                          10,
                                          7},
                             // Spending energy: drops below the cached balance count, regeneration only moves
                             // the cache.
                             ProgressCase{"SpendEnergy",
                                          110,
                                          {{"value_1", "20"}},
                                          {},
                                          Energy(20),
                                          {Energy(15), Energy(18), Energy(10)},
                                          false,
                                          0,
                                          3,
                                          0,
                                          20,
                                          13},
                             ProgressCase{"SpendEnergyToTheGoal",
                                          110,
                                          {{"value_1", "13"}},
                                          {},
                                          Energy(20),
                                          {Energy(15), Energy(18), Energy(10), Energy(0)},
                                          true,
                                          1,
                                          2,
                                          0,
                                          13,
                                          13},
                             ProgressCase{"SpendEnergyResumesItsSavedAmount",
                                          110,
                                          {{"value_1", "13"}},
                                          {{"value_1", "10"}},
                                          Energy(20),
                                          {Energy(18), Energy(17)},
                                          true,
                                          1,
                                          1,
                                          0,
                                          13,
                                          13},
                             // Holding energy: read at the start (over the saved count) and at each change;
                             // the goal shows once it is reached.
                             ProgressCase{"HaveEnergyGrowing",
                                          114,
                                          {{"value_1", "30"}},
                                          {},
                                          Energy(10),
                                          {Energy(25), Energy(45), Energy(5)},
                                          true,
                                          1,
                                          1,
                                          0,
                                          30,
                                          30},
                             ProgressCase{"HaveEnergyReadsOverTheSavedCount",
                                          114,
                                          {{"value_1", "30"}},
                                          {{"value_1", "99"}},
                                          Energy(10),
                                          {},
                                          false,
                                          0,
                                          0,
                                          0,
                                          30,
                                          10},
                             // The energy capacity, read live.
                             ProgressCase{"ReachCapacity",
                                          117,
                                          {{"value_1", "120"}},
                                          {},
                                          [](ResourceContext& c) { c.energy->capacity = 100; },
                                          {Capacity(110), Capacity(130), Capacity(90)},
                                          true,
                                          1,
                                          1,
                                          0,
                                          120,
                                          120},
                             ProgressCase{"ReachCapacityBelow",
                                          117,
                                          {{"value_1", "120"}},
                                          {},
                                          [](ResourceContext& c) { c.energy->capacity = 100; },
                                          {Capacity(110)},
                                          false,
                                          0,
                                          1,
                                          0,
                                          120,
                                          110},
                             // Workers used: drops of the available workers count; it goes on listening once
                             // achieved.
                             ProgressCase{"ConsumeWorkers",
                                          130,
                                          {{"value_1", "2"}},
                                          {},
                                          {},
                                          {Workers(5), Workers(-1), Workers(-2), Workers(-1)},
                                          true,
                                          2,
                                          0,
                                          0,
                                          2,
                                          4},
                             ProgressCase{"ConsumeWorkersSavedAtTheGoal",
                                          130,
                                          {{"value_1", "2"}},
                                          {{"value_1", "2"}},
                                          {},
                                          {Workers(-1)},
                                          true,
                                          2,
                                          0,
                                          0,
                                          2,
                                          3},
                             ProgressCase{"ConsumeWorkersBelow",
                                          130,
                                          {{"value_1", "3"}},
                                          {},
                                          {},
                                          {Workers(-1), Workers(4)},
                                          false,
                                          0,
                                          0,
                                          0,
                                          3,
                                          1}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace fd::test::resource_condition_kinds_tests
