/*
 * Checks three sides of the merge and building condition kinds: how the repair condition judges
 * the map when it starts, what description text each kind gives, and whether parameters survive
 * copying while disposal stops the listening. Tests fill the catalogue, town or texts of a
 * MergeKindContext as needed, then read conditions from a type number and a list of values.
 * Listeners are attached before StartEvaluateCondition, because a condition may be achieved during
 * that call.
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

namespace fd::test::merge_kind_map_text_and_parameters_tests {

using merge_kind_context::BlockedChanged;
using merge_kind_context::BuildFinished;
using merge_kind_context::Building;
using merge_kind_context::DwellingUpgraded;
using merge_kind_context::Event;
using merge_kind_context::HeardMerge;
using merge_kind_context::kPowerStation;
using merge_kind_context::Merged;
using merge_kind_context::MergeKindContext;
using merge_kind_context::NamedEntry;
using merge_kind_context::RequirementDropped;
using merge_kind_context::RuinRepaired;
using merge_kind_context::WarehouseUpgraded;

struct RepairCase {
    const char* name;
    bool inCatalogue;
    std::vector<std::pair<bool, bool>> onMap;  // (locked, with products to unlock) per building
    bool achievedAtStart;
};

class RepairBuildingTest : public ::testing::TestWithParam<RepairCase> {};

// The repair check looks at the seaport's sector when the condition starts: only a locked
// building with products to unlock keeps it waiting for the repair of its own id.
TEST_P(RepairBuildingTest, ChecksTheMapAtStartThenWaitsForTheRepair) {
    const RepairCase& row = GetParam();
    MergeKindContext context;
    if (row.inCatalogue) {
        // The key is type id and level. The Town sector is what leads to the stub map, since
        // GetMap returns null for other sectors.
        context.catalogue.entries[{19, 1}] =
            std::make_shared<NamedEntry>("Seaport", std::vector{BusinessSectorsTypes::Town});
    }
    for (const auto& [locked, withProducts] : row.onMap) {
        auto seaport = Building(19, 1, MapObjectintTypes::Seaport);
        seaport->IsLocked(locked);
        if (withProducts) {
            seaport->ProductsToUnlock(std::make_shared<ProductsToUnlock>());
        }
        // operator[] makes the list on the first building. With an empty onMap the key is never
        // made, and FindAllMapObjects returns null instead of an empty list.
        context.game.town.objects[19].push_back(seaport);
    }
    const auto condition = context.Read(33, {19});
    ASSERT_NE(dynamic_cast<RepairBuildingCondition*>(condition.get()), nullptr);
    // Attached before the start, so an achievement raised inside StartEvaluateCondition is counted
    // too.
    HeardMerge heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, row.achievedAtStart ? 1 : 0);

    context.Signal<SignalOnBuildingRepaired>().Dispatch(Id_IMapObjectType(20), Id_IMapObject(7));
    EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
    // Map id 7 belongs to no building here, as Building gives 100, so the match rests on type id
    // 19. Rows achieved at the start get this signal as well, and the count of 1 below shows that
    // they do not report twice.
    context.Signal<SignalOnBuildingRepaired>().Dispatch(Id_IMapObjectType(19), Id_IMapObject(7));
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, 19);
    EXPECT_EQ(requirement.NeededCount, 1);
    EXPECT_EQ(requirement.CurrentCount, 1);
}

// LockedWithProducts puts an unlocked building before the locked one, so the check may not stop at
// the first. NowhereOnTheMap and NotInTheCatalogue both have an empty town but differ in outcome:
// with an entry and no building there is nothing left to repair, while without an entry the
// condition keeps waiting for the signal.
INSTANTIATE_TEST_SUITE_P(
    Maps, RepairBuildingTest,
    ::testing::Values(RepairCase{"NowhereOnTheMap", true, {}, true},
                      RepairCase{"StandsUnlocked", true, {{false, true}}, true},
                      RepairCase{"LockedWithoutProducts", true, {{true, false}}, true},
                      RepairCase{"LockedWithProducts", true, {{false, true}, {true, true}}, false},
                      RepairCase{"NotInTheCatalogue", false, {}, false}),
    [](const auto& row) { return std::string(row.param.name); });

// The values are the record's parameters in order, and their meaning differs per kind: the count
// comes second in 76, third in 73 and first in 122.
struct DescriptionCase {
    const char* name;
    int type;
    std::vector<int> values;
    std::string expected;
};

class MergeKindDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

// Each kind's text, with its key's variant and arguments.
TEST_P(MergeKindDescriptionTest, FormatsTheKindsText) {
    const DescriptionCase& row = GetParam();
    MergeKindContext context;
    context.catalogue.entries[{12, 2}] = std::make_shared<NamedEntry>("");
    context.catalogue.entries[{12, 3}] = std::make_shared<NamedEntry>("Bakery III");
    // Entries are keyed by type id and level. Level 0 of type 45 serves a ruin condition without a
    // level: {3, 45, 0} gives "Old mill", while {3, 45, 2} gives "Old mill II".
    context.catalogue.entries[{45, 0}] = std::make_shared<NamedEntry>("Old mill");
    context.catalogue.entries[{45, 2}] = std::make_shared<NamedEntry>("Old mill II");
    // Some kinds have key variants for values of 0: 123 without a ruin id takes _1, and 122 takes
    // _1 without a level and _2 without a ruin id.
    context.table.AddLanguage("test", {"English", "en"},
                              {{"Quests/OBJECT_CONDITION_DSCR_76", "Merge {0} x {1}"},
                               {"Quests/OBJECT_CONDITION_DSCR_75", "Merge {0} of {1}"},
                               {"Quests/OBJECT_CONDITION_DSCR_125", "Merge by subcategory {0}"},
                               {"Quests/OBJECT_CONDITION_DSCR_73", "Upgrade {0} of {1}"},
                               {"Quests/OBJECT_CONDITION_DSCR_132", "{0}/{1} {2} at level {3}"},
                               {"Quests/OBJECT_CONDITION_DSCR_88", "Upgrade the warehouse {0} times"},
                               {"Quests/OBJECT_CONDITION_DSCR_39", "Upgrade the power station {0}"},
                               {"Quests/OBJECT_CONDITION_DSCR_33", "Repair the {0}"},
                               {"Quests/OBJECT_CONDITION_DSCR_123", "Repair {0} {1}"},
                               {"Quests/OBJECT_CONDITION_DSCR_123_1", "Repair {0} ruins"},
                               {"Quests/OBJECT_CONDITION_DSCR_122", "Bring {0} to {1} of level {2}"},
                               {"Quests/OBJECT_CONDITION_DSCR_122_1", "Bring {0} to {1}"},
                               {"Quests/OBJECT_CONDITION_DSCR_122_2", "Bring {0} to ruins"},
                               {"Building/MAP_OBJECT_TYPE_1", "houses"},
                               {"Building/OBJECT_BUILDING_19", "seaport"},
                               {"Building/OBJECT_BUILDING_45", "mill ruin"},
                               {"UICommon/BUILDING_SHOP_FILTER_VIP", "VIP"}});
    const auto condition = context.Read(row.type, row.values);
    condition->InitServerBalanceData();
    EXPECT_EQ(condition->Description(), row.expected);
}

// Two rows expect a literal {0}, because kinds 125 and 39 hand out their text without filling in
// arguments. For 132, {2, 4} is subcategory 2 and goal 4 with nothing counted yet, hence "0/4
// VIP". Type 99 has no catalogue entry, so its text ends after the "x".
INSTANTIATE_TEST_SUITE_P(
    Kinds, MergeKindDescriptionTest,
    ::testing::Values(
        DescriptionCase{"MergeByIdFallsBackToTheLastLevelsName", 76, {12, 3}, "Merge 3 x Bakery III"},
        DescriptionCase{"MergeByIdUnknownBuilding", 76, {99, 3}, "Merge 3 x "},
        DescriptionCase{"MergeByType", 75, {1, 4}, "Merge 4 of houses"},
        DescriptionCase{"MergeBySubcategoryIsNotFormatted", 125, {1, 1, 2}, "Merge by subcategory {0}"},
        DescriptionCase{"UpgradeByType", 73, {1, 0, 2}, "Upgrade 2 of houses"},
        DescriptionCase{"SubcategoryLevelMax", 132, {2, 4}, "0/4 VIP at level 0"},
        DescriptionCase{"UpgradeWarehouse", 88, {6}, "Upgrade the warehouse 6 times"},
        DescriptionCase{"PowerStationIsNotFormatted", 39, {3}, "Upgrade the power station {0}"},
        DescriptionCase{"RepairBuilding", 33, {19}, "Repair the seaport"},
        DescriptionCase{"CompletelyRepairOneRuin", 123, {2, 45}, "Repair 2 mill ruin"},
        DescriptionCase{"CompletelyRepairAnyRuin", 123, {2, 0}, "Repair 2 ruins"},
        DescriptionCase{"DragRuinIdAndLevel", 122, {3, 45, 2}, "Bring 3 to Old mill II of level 2"},
        DescriptionCase{"DragRuinId", 122, {3, 45, 0}, "Bring 3 to Old mill"},
        DescriptionCase{"DragRuinAny", 122, {3, 0, 0}, "Bring 3 to ruins"}),
    [](const auto& row) { return std::string(row.param.name); });

// Every kind of the family: made as its bound class, its parameters travel from a balance
// prototype and into a clone, a prototype of another kind is skipped, and a disposed condition
// (disposed twice) hears nothing.
TEST(MergeConditionKindsTest, ParametersTravelAndDisposeEndsTheListening) {
    // The event must be one that would count for the values; a mismatched one would leave the
    // condition silent anyway, and the disposal check would prove nothing.
    struct Kind {
        int type;
        std::vector<int> values;
        Event event;
    };
    // Kind 132 gets a building of level 5, the level at which Catalogue::HasNextLevel turns false.
    const std::vector<Kind> kinds = {
        {76, {0, 1}, Merged(12, 2)},
        {75, {0, 1}, Merged(12, 2)},
        {125, {0, 2, 1}, Merged(1, 2)},
        {73, {0, 0, 1}, DwellingUpgraded(2)},
        {132, {0, 1}, BlockedChanged(1, 5, false)},
        {88, {1}, WarehouseUpgraded()},
        {39, {2}, BuildFinished(kPowerStation, 2)},
        {33,
         {19},
         [](MergeKindContext& c) {
             c.Signal<SignalOnBuildingRepaired>().Dispatch(Id_IMapObjectType(19), Id_IMapObject(1));
         }},
        {123, {1, 0}, RuinRepaired(4)},
        {122, {1, 0, 0}, RequirementDropped(4, 1)},
    };
    MergeKindContext context;
    // Type 1 is not in the table, so this serves as the prototype of another kind in every round.
    const auto other = context.Read(1, {5});
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        const auto balance = context.Read(kind.type, kind.values);
        ASSERT_EQ(dynamic_cast<UnknownCondition*>(balance.get()), nullptr);
        balance->InitServerBalanceData();
        const Requirement expected = balance->GetConditionRequirement();

        const auto clone = balance->Clone();
        ASSERT_NE(clone, nullptr);
        // typeid on a reference to a polymorphic type gives the class of the object, so this
        // compares concrete classes and would catch a clone made as a base class.
        const ICondition& made = *clone;
        const ICondition& original = *balance;
        EXPECT_EQ(typeid(made), typeid(original));
        EXPECT_EQ(clone->GetConditionRequirement().Id, expected.Id);
        EXPECT_EQ(clone->GetConditionRequirement().NeededCount, expected.NeededCount);

        // Read without values, so the id and goal checked below can come only from the prototype.
        const auto state = context.Read(kind.type, {});
        state->InitFromPrototype(*balance);
        // The foreign prototype comes after the right one, so values taken from it would overwrite
        // the good ones and show up.
        state->InitFromPrototype(*other);
        EXPECT_EQ(state->GetConditionRequirement().Id, expected.Id);
        EXPECT_EQ(state->GetConditionRequirement().NeededCount, expected.NeededCount);

        HeardMerge heard(*state, context.Signal<AchievementConditionUpdateSignal>());
        // No kind may be achieved at this point, or the checks at the end would fail. Kind 33
        // stays waiting because this catalogue has no entry for type 19; adding one with the town
        // still empty would complete it here, as in the NowhereOnTheMap row.
        state->StartEvaluateCondition();
        state->Dispose();
        state->Dispose();
        kind.event(context);
        EXPECT_FALSE(state->IsAchived());
        EXPECT_EQ(heard.achievedCount + heard.updateCount, 0);
    }
}

}  // namespace fd::test::merge_kind_map_text_and_parameters_tests
