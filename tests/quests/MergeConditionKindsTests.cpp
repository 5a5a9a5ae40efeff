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

namespace fd::test {
namespace merge_condition_kinds_tests {

constexpr auto kPowerStation = static_cast<MapObjectintTypes>(24);

// A catalogue entry with a name and sectors.
class NamedEntry final : public StubMapBuilding {
public:
    NamedEntry(std::string name, std::vector<BusinessSectorsTypes> sectors = {})
        : m_name(std::move(name)),
          m_sectors(std::make_shared<std::vector<BusinessSectorsTypes>>(std::move(sectors))) {}
    using StubMapBuilding::SectorIds;
    std::string Name() const override { return m_name; }
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return m_sectors; }

private:
    std::string m_name;
    std::shared_ptr<std::vector<BusinessSectorsTypes>> m_sectors;
};

// Type ids 10.. are Common, 20.. Vip, 30.. Luxury; every building has five levels.
class Catalogue final : public StubMapObjectsData {
public:
    BuildingSubCategories GetSubCategoryByBuildingId(int buildingId) override {
        switch (buildingId / 10) {
            case 1: return BuildingSubCategories::Common;
            case 2: return BuildingSubCategories::Vip;
            case 3: return BuildingSubCategories::Luxury;
            default: return BuildingSubCategories::None;
        }
    }
    bool HasNextLevel(const IMapObject& building) override { return building.Level() < 5; }
};

// A game manager whose town map holds `town` by type id.
class TownGameManager final : public fd::testing::GameManagerStub {
public:
    class TownMap final : public StubCityMap {
    public:
        std::map<int, MapObjects> objects;
        using StubCityMap::FindAllMapObjects;
        const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override {
            const auto found = objects.find(typeId.Value());
            return found != objects.end() ? &found->second : nullptr;
        }
    };
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? &town : nullptr;
    }
    mutable TownMap town;
};

std::shared_ptr<MapBuilding> Building(int typeId, int level,
                                      MapObjectintTypes kind = MapObjectintTypes::Factory, int mapId = 100) {
    auto building = std::make_shared<MapBuilding>();
    building->ObjectTypeID(Id_IMapObjectType(typeId));
    building->Level(level);
    building->MapObjectType(kind);
    building->MapID(Id_IMapObject(mapId));
    return building;
}

// The quests group with the signals the kinds listen to (their owners' groups are not bound
// here), a catalogue, a town and translations; conditions are read from records.
class MergeKindContext {
public:
    MergeKindContext() {
        QuestsBinds(context);
        Binder().Bind<IPlayerProfile>().ToValue(std::make_shared<FakePlayerProfile>());
        Binder().Bind<SignalMergeCompleted>().ToSingleton();
        Binder().Bind<SignalOnMergePerform>().ToSingleton();
        Binder().Bind<SignalOnDwellingUpgrade>().ToSingleton();
        Binder().Bind<SignalOnMapObjectBlockedStateChange>().ToSingleton();
        Binder().Bind<SignalWarehouseCapacityUpgrade>().ToSingleton();
        Binder().Bind<SignalOnMapObjectBuildFinished>().ToSingleton();
        Binder().Bind<SignalOnBuildingRepaired>().ToSingleton();
        Binder().Bind<SignalCompletedRepairRuin>().ToSingleton();
        Binder().Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
        Binder().Bind<IGameManager>().ToValue(static_cast<IGameManager&>(game));
        Binder().Bind<localization::TranslationTable>().ToValue(table);
        table.SetCurrentLanguage("en");
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename S>
    S& Signal() {
        return Binder().Get<S>();
    }

    std::shared_ptr<ICondition> Read(int type, const std::vector<int>& values, int status = 3) {
        nlohmann::json params = nlohmann::json::array();
        for (std::size_t i = 0; i < values.size(); ++i) {
            params.push_back(
                {{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", std::to_string(values[i])}});
        }
        const nlohmann::json record = {
            {"condition_id", 1}, {"condition_type", type}, {"status", status}, {"params", params}};
        ModelFactory factory(Binder());
        const ModelFactory::Scope scope(&factory, true);
        std::vector<std::shared_ptr<ICondition>> conditions;
        ConditionConverter::ReadList(nlohmann::json::array({record}), conditions);
        return conditions.at(0);
    }

    void Merged(int typeId, int level, MapObjectintTypes kind = MapObjectintTypes::Factory) {
        Signal<SignalMergeCompleted>().Dispatch(Building(typeId, level, kind));
    }
    // A merge performed on the map whose consumed building has `mapId` (negative: from the shop
    // storage).
    void MergePerformed(int mapId, int level, MapObjectintTypes kind) {
        const auto consumed = Building(1, level, kind, mapId);
        const auto kept = Building(1, level, kind);
        MapObjectView keptView;
        MapObjectView consumedView;
        keptView.MapObjectModel(kept);
        consumedView.MapObjectModel(consumed);
        Signal<SignalOnMergePerform>().Dispatch(&keptView, &consumedView);
    }

    ioc::Context context;
    Catalogue catalogue;
    TownGameManager game;
    localization::TranslationTable table;
};

struct HeardMerge {
    HeardMerge(ICondition& condition, AchievementConditionUpdateSignal& update)
        : achieved(condition.SignalOnAchieved().AddListener([this](ICondition*) { ++achievedCount; })),
          updated(update.AddListener([this] { ++updateCount; })) {}
    int achievedCount = 0, updateCount = 0;
    signals::ScopedConnection achieved, updated;
};

using Event = std::function<void(MergeKindContext&)>;

Event Merged(int typeId, int level, MapObjectintTypes kind = MapObjectintTypes::Factory) {
    return [=](MergeKindContext& c) { c.Merged(typeId, level, kind); };
}
Event DwellingUpgraded(int level, MapObjectintTypes kind = MapObjectintTypes::DwellingHouse) {
    return
        [=](MergeKindContext& c) { c.Signal<SignalOnDwellingUpgrade>().Dispatch(Building(1, level, kind)); };
}
// A dwelling house replaced by its next level reports the new house as its upgrade, as a finished
// building and as the building a merge results in, in this order.
Event HouseReplaced(int level) {
    return [=](MergeKindContext& c) {
        const auto house = Building(1, level, MapObjectintTypes::DwellingHouse);
        c.Signal<SignalOnDwellingUpgrade>().Dispatch(house);
        c.Signal<SignalOnMapObjectBuildFinished>().Dispatch(house);
        c.Signal<SignalMergeCompleted>().Dispatch(house);
    };
}
Event MergePerformed(int consumedMapId, int level,
                     MapObjectintTypes kind = MapObjectintTypes::DwellingHouse) {
    return [=](MergeKindContext& c) { c.MergePerformed(consumedMapId, level, kind); };
}
Event BlockedChanged(int typeId, int level, bool blocked) {
    return [=](MergeKindContext& c) {
        c.Signal<SignalOnMapObjectBlockedStateChange>().Dispatch(Building(typeId, level), blocked);
    };
}
Event WarehouseUpgraded() {
    return [](MergeKindContext& c) { c.Signal<SignalWarehouseCapacityUpgrade>().Dispatch(); };
}
Event BuildFinished(MapObjectintTypes kind, int level) {
    return [=](MergeKindContext& c) {
        c.Signal<SignalOnMapObjectBuildFinished>().Dispatch(Building(3, level, kind));
    };
}
Event RuinRepaired(int ruinId) {
    return [=](MergeKindContext& c) { c.Signal<SignalCompletedRepairRuin>().Dispatch(ruinId); };
}
Event RequirementDropped(int ruinId, int level) {
    return [=](MergeKindContext& c) { c.Signal<SignalDragRuinRequirement>().Dispatch(ruinId, level); };
}

struct CountCase {
    const char* name;
    int type;
    std::vector<int> values;  // "value_1", "value_2", ...
    std::vector<Event> events;
    bool achieved;
    int updates;
    Requirement requirement;
};

class MergeKindCountTest : public ::testing::TestWithParam<CountCase> {};

// Each kind counts the events its filter takes; below the goal it dispatches the update, at the
// goal it is achieved once and hears nothing more.
TEST_P(MergeKindCountTest, CountsTheEventsItsFilterTakes) {
    const CountCase& row = GetParam();
    MergeKindContext context;
    const auto condition = context.Read(row.type, row.values);
    HeardMerge heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const Event& event : row.events) {
        event(context);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, row.requirement.Id);
    EXPECT_EQ(requirement.NeededCount, row.requirement.NeededCount);
    EXPECT_EQ(requirement.CurrentCount, row.requirement.CurrentCount);
}

const auto kDwelling = MapObjectintTypes::DwellingHouse;
const auto kFactory = MapObjectintTypes::Factory;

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
        // The same building at its last level counts each time it becomes unblocked.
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

struct SavedCase {
    const char* name;
    int type;
    std::vector<int> balance;
    std::vector<int> saved;  // a saved count of 7 against a goal of 5
    Event event;             // one that would count
    int current;
};

class MergeKindSavedStateTest : public ::testing::TestWithParam<SavedCase> {};

// A restored count at the goal achieves the condition at start without listening; the kinds of
// ruins show the goal, the others the raw count.
TEST_P(MergeKindSavedStateTest, ASavedCountAtTheGoalAchievesAtStart) {
    const SavedCase& row = GetParam();
    MergeKindContext context;
    const auto balance = context.Read(row.type, row.balance);
    balance->InitServerBalanceData();
    const auto state = context.Read(row.type, row.saved);
    HeardMerge heard(*state, context.Signal<AchievementConditionUpdateSignal>());
    state->InitFromPrototype(*balance);
    state->InitServerStatesData();
    EXPECT_FALSE(state->IsAchived());
    state->StartEvaluateCondition();
    row.event(context);
    EXPECT_TRUE(state->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
    EXPECT_EQ(heard.updateCount, 0);
    const Requirement requirement = state->GetConditionRequirement();
    EXPECT_EQ(requirement.NeededCount, 5);
    EXPECT_EQ(requirement.CurrentCount, row.current);
    EXPECT_EQ(requirement.Id, balance->GetConditionRequirement().Id);
}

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
    for (const auto& [type, values] : std::vector<std::pair<int, std::vector<int>>>{{76, {12, 4}},
                                                                                    {75, {2, 4}},
                                                                                    {125, {1, 2, 4}},
                                                                                    {73, {1, 2, 4}},
                                                                                    {132, {1, 4}},
                                                                                    {88, {4}},
                                                                                    {123, {4, 1}},
                                                                                    {122, {4, 1, 0}}}) {
        const auto condition = context.Read(type, values);
        condition->InitServerBalanceData();
        condition->InitAchievedStateData();
        EXPECT_TRUE(condition->IsAchived()) << type;
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 4) << type;
    }
}

// A saved "status" 4 achieves the power station's condition without a dispatch; its start tells
// the owner and listens to nothing.
TEST(MergeConditionKindsTest, ARestoredPowerStationIsAchievedByItsState) {
    MergeKindContext context;
    const auto condition = context.Read(39, {3}, 4);
    HeardMerge heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->InitServerStatesData();
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(heard.achievedCount, 0);
    condition->StartEvaluateCondition();
    BuildFinished(kPowerStation, 4)(context);
    EXPECT_EQ(heard.achievedCount, 1);
}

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
        context.catalogue.entries[{19, 1}] =
            std::make_shared<NamedEntry>("Seaport", std::vector{BusinessSectorsTypes::Town});
    }
    for (const auto& [locked, withProducts] : row.onMap) {
        auto seaport = Building(19, 1, MapObjectintTypes::Seaport);
        seaport->IsLocked(locked);
        if (withProducts) {
            seaport->ProductsToUnlock(std::make_shared<ProductsToUnlock>());
        }
        context.game.town.objects[19].push_back(seaport);
    }
    const auto condition = context.Read(33, {19});
    ASSERT_NE(dynamic_cast<RepairBuildingCondition*>(condition.get()), nullptr);
    HeardMerge heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, row.achievedAtStart ? 1 : 0);

    context.Signal<SignalOnBuildingRepaired>().Dispatch(Id_IMapObjectType(20), Id_IMapObject(7));
    EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
    context.Signal<SignalOnBuildingRepaired>().Dispatch(Id_IMapObjectType(19), Id_IMapObject(7));
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, 19);
    EXPECT_EQ(requirement.NeededCount, 1);
    EXPECT_EQ(requirement.CurrentCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, RepairBuildingTest,
    ::testing::Values(RepairCase{"NowhereOnTheMap", true, {}, true},
                      RepairCase{"StandsUnlocked", true, {{false, true}}, true},
                      RepairCase{"LockedWithoutProducts", true, {{true, false}}, true},
                      RepairCase{"LockedWithProducts", true, {{false, true}, {true, true}}, false},
                      RepairCase{"NotInTheCatalogue", false, {}, false}),
    [](const auto& row) { return std::string(row.param.name); });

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
    context.catalogue.entries[{45, 0}] = std::make_shared<NamedEntry>("Old mill");
    context.catalogue.entries[{45, 2}] = std::make_shared<NamedEntry>("Old mill II");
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
    struct Kind {
        int type;
        std::vector<int> values;
        Event event;
    };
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
    const auto other = context.Read(1, {5});
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        const auto balance = context.Read(kind.type, kind.values);
        ASSERT_EQ(dynamic_cast<UnknownCondition*>(balance.get()), nullptr);
        balance->InitServerBalanceData();
        const Requirement expected = balance->GetConditionRequirement();

        const auto clone = balance->Clone();
        ASSERT_NE(clone, nullptr);
        const ICondition& made = *clone;
        const ICondition& original = *balance;
        EXPECT_EQ(typeid(made), typeid(original));
        EXPECT_EQ(clone->GetConditionRequirement().Id, expected.Id);
        EXPECT_EQ(clone->GetConditionRequirement().NeededCount, expected.NeededCount);

        const auto state = context.Read(kind.type, {});
        state->InitFromPrototype(*balance);
        state->InitFromPrototype(*other);
        EXPECT_EQ(state->GetConditionRequirement().Id, expected.Id);
        EXPECT_EQ(state->GetConditionRequirement().NeededCount, expected.NeededCount);

        HeardMerge heard(*state, context.Signal<AchievementConditionUpdateSignal>());
        state->StartEvaluateCondition();
        state->Dispose();
        state->Dispose();
        kind.event(context);
        EXPECT_FALSE(state->IsAchived());
        EXPECT_EQ(heard.achievedCount + heard.updateCount, 0);
    }
}

}  // namespace merge_condition_kinds_tests
}  // namespace fd::test
