/*
 * Checks the conditions that count merges, upgrades, repairs and ruin requirements, using tables
 * of events. A row names a condition type, its numeric parameters and a sequence of events; an
 * event is a callable that acts on the shared context and so reaches the condition through its
 * signals. The tests follow three paths: counting from zero, resuming from a saved count, and
 * restoring an achieved state. In the first two, balance data is in place before the start, since
 * the goal comes from there.
 */
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "quests/MergeKindContext.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/CompletelyRepairRuinsCondition.h"
#include "quests/conditions/DragRuinRequirementsCondition.h"
#include "quests/conditions/MergeBuildingBySubcategoryCondition.h"
#include "quests/conditions/MergedByIdCondition.h"
#include "quests/conditions/MergedByTypeCondition.h"
#include "quests/conditions/ReachLevelMaxByCategoryCondition.h"
#include "quests/conditions/RepairBuildingCondition.h"
#include "quests/conditions/UpgradeBuildingByTypeCondition.h"
#include "quests/conditions/UpgradePowerStationCondition.h"
#include "quests/conditions/UpgradeWarehouseTimesCondition.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test::merge_condition_kinds_tests {

using merge_kind_context::BlockedChanged;
using merge_kind_context::BuildFinished;
using merge_kind_context::DwellingUpgraded;
using merge_kind_context::Event;
using merge_kind_context::HeardMerge;
using merge_kind_context::HouseReplaced;
using merge_kind_context::kPowerStation;
using merge_kind_context::Merged;
using merge_kind_context::MergeKindContext;
using merge_kind_context::MergePerformed;
using merge_kind_context::RequirementDropped;
using merge_kind_context::RuinRepaired;
using merge_kind_context::WarehouseUpgraded;

// One run of a counting condition: what it is configured with, what happens to it in order, and
// what its owner should then see.
struct CountCase {
    const char* name;
    int type;
    std::vector<int> values;  // "value_1", "value_2", ...
    // Played in order after the start. Rows often add events that must be ignored, either because
    // the filter rejects them or because the goal was already reached.
    std::vector<Event> events;
    bool achieved;
    // Counted steps below the goal. The step that reaches the goal is reported by the achieved
    // signal instead, so a goal of 3 reached in full gives 2 updates.
    int updates;
    // Written as id, needed count, current count. The id is the building, kind, subcategory or
    // ruin that is filtered on, and 0 if the condition has no such filter or takes any.
    Requirement requirement;
};

class MergeKindCountTest : public ::testing::TestWithParam<CountCase> {};

// Each kind counts the events its filter takes; below the goal it dispatches the update, at the
// goal it is achieved once and hears nothing more.
TEST_P(MergeKindCountTest, CountsTheEventsItsFilterTakes) {
    const CountCase& row = GetParam();
    MergeKindContext context;
    const auto condition = context.Read(row.type, row.values);
    // Attached before the start, so a condition that wrongly reports something before the first
    // event is also caught.
    HeardMerge heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const Event& event : row.events) {
        // The event is called with the same context the condition was read from, so both use the
        // same signals.
        event(context);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    // A second dispatch would show here, which is how the rows with surplus events prove that
    // listening ended at the goal.
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, row.requirement.Id);
    EXPECT_EQ(requirement.NeededCount, row.requirement.NeededCount);
    EXPECT_EQ(requirement.CurrentCount, row.requirement.CurrentCount);
}

const auto kDwelling = MapObjectintTypes::DwellingHouse;
const auto kFactory = MapObjectintTypes::Factory;

// The place of the goal differs by type: last for 76, 75, 125, 73 and 132, first for 123 and 122,
// and alone for 88. Id or kind 0 takes anything, but level 0 depends on the type: for 125 it means
// exactly level 0, so Merged(21, 2) is refused and Merged(21, 0) counts. SubcategoryLevelMax
// counts building 31 twice, so repeated ids are not filtered out. Type 39 compares a level instead
// of counting: a station of level 2 against goal 3 leaves the current count at 0 and sends no
// update.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MergeKindCountTest,
    ::testing::Values(
        // Two merges and a dwelling upgrade; a fourth event after the goal changes nothing.
        CountCase{"MergeByIdAnyBuilding",
                  76,
                  {0, 3},
                  {Merged(12, 2), Merged(40, 3), HouseReplaced(4), Merged(12, 3)},
                  true,
                  2,
                  {0, 3, 3}},
        CountCase{"MergeByIdOneBuilding", 76, {12, 2}, {Merged(13, 2), Merged(12, 2)}, false, 1, {12, 2, 1}},
        CountCase{"MergeByTypeOneKind",
                  75,
                  {2, 2},
                  {Merged(1, 2, kDwelling), Merged(12, 2), Merged(13, 4)},
                  true,
                  1,
                  {2, 2, 2}},
        CountCase{
            "MergeByTypeAnyKind", 75, {0, 2}, {Merged(1, 2, kDwelling), Merged(12, 2)}, true, 1, {0, 2, 2}},
        CountCase{"MergeBySubcategoryLevelZero",
                  125,
                  {2, 0, 1},
                  {Merged(21, 2), Merged(11, 0), Merged(21, 0)},
                  true,
                  0,
                  {2, 1, 1}},
        CountCase{"MergeBySubcategoryLevelThree",
                  125,
                  {1, 3, 2},
                  {Merged(21, 3), Merged(11, 3), Merged(12, 2)},
                  false,
                  1,
                  {1, 2, 1}},
        // Level 0: any kind from level 2 on; a merge of two map buildings does not count, one
        // that consumed a building of the shop storage counts the consumed building.
        CountCase{"UpgradeByTypeAnyLevel",
                  73,
                  {0, 0, 3},
                  {DwellingUpgraded(1), HouseReplaced(2), MergePerformed(55, 3),
                   MergePerformed(-4, 3, kFactory), DwellingUpgraded(5)},
                  true,
                  2,
                  {0, 3, 3}},
        CountCase{
            "UpgradeByTypeLevelThree",
            73,
            {1, 3, 5},
            {DwellingUpgraded(2), DwellingUpgraded(3), DwellingUpgraded(3, kFactory), MergePerformed(-4, 4)},
            false,
            1,
            {1, 5, 1}},
        // Buildings of the subcategory that become unblocked at their last level count.
        CountCase{"SubcategoryLevelMax",
                  132,
                  {3, 2},
                  {BlockedChanged(31, 5, true), BlockedChanged(31, 4, false), BlockedChanged(21, 5, false),
                   BlockedChanged(31, 5, false), BlockedChanged(31, 5, false)},
                  true,
                  1,
                  {3, 2, 2}},
        CountCase{"UpgradeWarehouse",
                  88,
                  {2},
                  {WarehouseUpgraded(), WarehouseUpgraded(), WarehouseUpgraded()},
                  true,
                  1,
                  {0, 2, 2}},
        CountCase{
            "CompletelyRepairAnyRuin", 123, {2, 0}, {RuinRepaired(5), RuinRepaired(6)}, true, 1, {0, 2, 2}},
        CountCase{"CompletelyRepairOneRuin",
                  123,
                  {2, 5, 1},
                  {RuinRepaired(6), RuinRepaired(5)},
                  false,
                  1,
                  {5, 2, 1}},
        CountCase{"DragRuinIdAndLevel",
                  122,
                  {1, 5, 2},
                  {RequirementDropped(5, 1), RequirementDropped(6, 2), RequirementDropped(5, 2)},
                  true,
                  0,
                  {5, 1, 1}},
        CountCase{"DragRuinAny",
                  122,
                  {3, 0, 0},
                  {RequirementDropped(9, 4), RequirementDropped(5, 1)},
                  false,
                  2,
                  {0, 3, 2}},
        // A power station at the goal level achieves it; a lower one or another kind does not.
        CountCase{
            "PowerStation",
            39,
            {3},
            {BuildFinished(kPowerStation, 2), BuildFinished(kFactory, 5), BuildFinished(kPowerStation, 3)},
            true,
            0,
            {0, 3, 3}},
        CountCase{"PowerStationBelow", 39, {3}, {BuildFinished(kPowerStation, 2)}, false, 0, {0, 3, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

// Pairs the record that defines the goal with the one that holds the player's progress. Both have
// the same layout: the saved count sits where the balance record has its goal, so {12, 5} and {12,
// 7} mean building 12, goal 5, count 7.
struct SavedCase {
    const char* name;
    int type;
    std::vector<int> balance;
    std::vector<int> saved;  // a saved count of 7 against a goal of 5
    // Played after the start. It passes the filter, so a condition that was still listening would
    // react to it.
    Event event;             // one that would count
    // The count expected in the requirement: 7 where the raw count is shown, 5 where the goal is
    // shown instead.
    int current;
};

class MergeKindSavedStateTest : public ::testing::TestWithParam<SavedCase> {};

// A restored count at the goal achieves the condition at start without listening; the kinds of
// ruins show the goal, the others the raw count.
TEST_P(MergeKindSavedStateTest, ASavedCountAtTheGoalAchievesAtStart) {
    const SavedCase& row = GetParam();
    MergeKindContext context;
    // The goal is parsed on a separate balance condition, and the state condition receives it as a
    // prototype.
    const auto balance = context.Read(row.type, row.balance);
    balance->InitServerBalanceData();
    const auto state = context.Read(row.type, row.saved);
    HeardMerge heard(*state, context.Signal<AchievementConditionUpdateSignal>());
    // The state does not call InitServerBalanceData itself, because its own record has the saved
    // count in the goal's place and 7 would be taken for the goal. The goal of 5 comes from the
    // prototype, and InitServerStatesData then reads the 7 as the count.
    state->InitFromPrototype(*balance);
    state->InitServerStatesData();
    // Restoring a count of 7 against a goal of 5 does not achieve the condition yet; that is left
    // to the start, when the owner is listening.
    EXPECT_FALSE(state->IsAchived());
    state->StartEvaluateCondition();
    row.event(context);
    EXPECT_TRUE(state->IsAchived());
    // One dispatch, made by the start. The event played afterwards adds neither another dispatch
    // nor an update.
    EXPECT_EQ(heard.achievedCount, 1);
    EXPECT_EQ(heard.updateCount, 0);
    const Requirement requirement = state->GetConditionRequirement();
    EXPECT_EQ(requirement.NeededCount, 5);
    EXPECT_EQ(requirement.CurrentCount, row.current);
    // The filter has to come through the prototype as well, so the id is compared with the one the
    // balance condition reports.
    EXPECT_EQ(requirement.Id, balance->GetConditionRequirement().Id);
}

// The two ruin types, 123 and 122, expect 5 and the others expect 7. Each event matches its row's
// filter, such as building 12 for the filter {12, 5}.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MergeKindSavedStateTest,
    ::testing::Values(SavedCase{"MergeById", 76, {12, 5}, {12, 7}, Merged(12, 2), 7},
                      SavedCase{"MergeByType", 75, {2, 5}, {2, 7}, Merged(12, 2), 7},
                      SavedCase{"MergeBySubcategory", 125, {1, 2, 5}, {1, 2, 7}, Merged(11, 2), 7},
                      SavedCase{"UpgradeByType", 73, {1, 2, 5}, {1, 2, 7}, DwellingUpgraded(2), 7},
                      SavedCase{"SubcategoryLevelMax", 132, {1, 5}, {1, 7}, BlockedChanged(11, 5, false), 7},
                      SavedCase{"UpgradeWarehouse", 88, {5}, {7}, WarehouseUpgraded(), 7},
                      SavedCase{"CompletelyRepairRuins", 123, {5, 4}, {7, 4}, RuinRepaired(4), 5},
                      SavedCase{
                          "DragRuinRequirements", 122, {5, 4, 0}, {7, 4, 0}, RequirementDropped(4, 1), 5}),
    [](const auto& row) { return std::string(row.param.name); });

// The achieved-state record fills the count for the counting kinds; the kinds of ruins keep
// theirs and show the goal.
TEST(MergeConditionKindsTest, TheAchievedStateShowsTheGoal) {
    MergeKindContext context;
    // The goal is 4 in all rows, though its position changes with the type, so a single expected
    // count serves the whole loop.
    for (const auto& [type, values] : std::vector<std::pair<int, std::vector<int>>>{{76, {12, 4}},
                                                                                    {75, {2, 4}},
                                                                                    {125, {1, 2, 4}},
                                                                                    {73, {1, 2, 4}},
                                                                                    {132, {1, 4}},
                                                                                    {88, {4}},
                                                                                    {123, {4, 1}},
                                                                                    {122, {4, 1, 0}}}) {
        const auto condition = context.Read(type, values);
        // The goal has to be parsed first, because the count shown for an achieved state is taken
        // from it.
        condition->InitServerBalanceData();
        condition->InitAchievedStateData();
        EXPECT_TRUE(condition->IsAchived()) << type;
        // No event was played and no count was saved, so the 4 can only come from the goal.
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 4) << type;
    }
}

// A saved "status" 4 achieves the power station's condition without a dispatch; its start tells
// the owner and listens to nothing.
TEST(MergeConditionKindsTest, ARestoredPowerStationIsAchievedByItsState) {
    MergeKindContext context;
    // The last argument is the saved status; the 3 is the level the station has to reach.
    const auto condition = context.Read(39, {3}, 4);
    HeardMerge heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->InitServerStatesData();
    EXPECT_TRUE(condition->IsAchived());
    // Restoring sets the flag silently, so an owner that waits for the signal learns of it only
    // once the condition is started.
    EXPECT_EQ(heard.achievedCount, 0);
    condition->StartEvaluateCondition();
    // The event is built and played at once. A finished station of level 4 must not add to the
    // single dispatch made by the start.
    BuildFinished(kPowerStation, 4)(context);
    EXPECT_EQ(heard.achievedCount, 1);
}

}  // namespace fd::test::merge_condition_kinds_tests
