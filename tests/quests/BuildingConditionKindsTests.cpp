#include <map>
#include <memory>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/mapobjects/CityBuildings.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "player/RewardSignals.h"
#include "quests/MergeKindContext.h"
#include "quests/conditions/BuildingConditionKinds.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_condition_kinds_tests {

using merge_kind_context::Building;
using merge_kind_context::HeardMerge;
using merge_kind_context::MergeKindContext;

constexpr int kHouse = 1;
constexpr int kRoad = 6;
constexpr auto kFactory = MapObjectintTypes::Factory;
constexpr auto kRoadKind = MapObjectintTypes::Road;

// A game manager with one town map view over the test's town, whose lists by type id it answers.
class TownViews final : public fd::testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? town : nullptr;
    }
    const MapViews& CityMapViews() const override { return views; }
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes sector, int typeId) const override {
        const auto found = byType.find(typeId);
        return sector == BusinessSectorsTypes::Town && found != byType.end() ? &found->second : nullptr;
    }
    ICityMap* town = nullptr;
    MapViews views{{BusinessSectorsTypes::Town, nullptr}};
    std::map<int, MapObjects> byType;
};

// A town map whose lookup lists by kind and by type id follow its objects as the test changes them.
class ListedTownMap final : public StubCityMap {
public:
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override {
        return Listed(m_byKind[static_cast<int>(kind)],
                      [kind](const IMapObject& object) { return object.MapObjectType() == kind; });
    }
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override {
        return Listed(m_byId[typeId.Value()],
                      [typeId](const IMapObject& object) { return object.ObjectTypeID() == typeId; });
    }

private:
    template <typename Matches>
    const MapObjects* Listed(MapObjects& list, Matches matches) const {
        list.clear();
        for (const auto& object : objects) {
            if (object != nullptr && matches(*object)) {
                list.push_back(object);
            }
        }
        return list.empty() ? nullptr : &list;
    }
    mutable std::map<int, MapObjects> m_byKind;
    mutable std::map<int, MapObjects> m_byId;
};

// The kinds' context with a city of one town map the test fills, and the signals of the building
// families bound.
class BuildingKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& binder = c.Binder();
        Bind<SignalBuyMapObject>();
        Bind<SignalRemoveAdornmentsCount>();
        Bind<SignalOnClaimReward>();
        Bind<BuildingConstructionStartedSignal>();
        Bind<SignalOnBuildingUnlocked>();
        Bind<SignalOnBuildingRoadConnectionChanged>();
        town = std::make_shared<ListedTownMap>();
        town->sector = BusinessSectorsTypes::Town;
        auto city = std::make_shared<MUserCity>();
        city->CityMaps({town});
        dynamic_cast<FakePlayerProfile&>(binder.Get<IPlayerProfile>()).city = city;
        views.town = town.get();
        binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(views));
    }
    template <typename S>
    void Bind() {
        if (!c.Binder().HasBinding<S>()) {
            c.Binder().Bind<S>().ToSingleton();
        }
    }
    std::shared_ptr<MapBuilding> Place(int typeId, int level, MapObjectintTypes kind = kFactory) {
        auto building = Building(typeId, level, kind);
        town->objects.push_back(building);
        views.byType[typeId].push_back(building);
        return building;
    }
    void Report(const std::shared_ptr<IMapObject>& object, bool blocked = false) {
        c.Signal<SignalOnMapObjectBlockedStateChange>().Dispatch(object, blocked);
    }
    std::shared_ptr<ICondition> Start(int type, const std::vector<int>& values, bool achievement = false) {
        auto condition = c.Read(type, values);
        condition->InitServerBalanceData();
        if (achievement) {
            condition->InitLocalStateData();
        }
        condition->StartEvaluateCondition();
        return condition;
    }
    int Current(const ICondition& condition) const {
        return condition.GetConditionRequirement().CurrentCount;
    }

    MergeKindContext c;
    TownViews views;
    std::shared_ptr<StubCityMap> town;
};

// The construct kinds count a reported building once, however often it is reported (every
// blocker change reports it); a blocked report counts nothing; revealed buildings never count.
TEST_F(BuildingKindsTest, ConstructKindsCountEachBuildingOnce) {
    struct Case {
        const char* name;
        int type;
        std::vector<int> values;
        int typeId;
        int level;
        MapObjectintTypes kind;
    };
    const std::vector<Case> cases = {
        {"54 by id", 54, {12, 1, 3}, 12, 1, kFactory},
        {"56 by kind", 56, {static_cast<int>(kFactory), 1, 3}, 12, 1, kFactory},
        {"58 by subcategory (Common)", 58, {1, 1, 3}, 12, 1, kFactory},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto condition = Start(test.type, test.values);
        HeardMerge heard(*condition, c.Signal<AchievementConditionUpdateSignal>());
        const auto building = Building(test.typeId, test.level, test.kind);
        Report(building, true);
        EXPECT_EQ(Current(*condition), 0) << "blocked";
        Report(building);
        Report(building);
        Report(building);
        EXPECT_EQ(Current(*condition), 1) << "reported again, counted once";
        EXPECT_EQ(heard.updateCount, 1);
        auto revealed = Building(test.typeId, test.level, test.kind);
        revealed->WasDiscovered(true);
        Report(revealed);
        EXPECT_EQ(Current(*condition), 1) << "a revealed building does not count";
        Report(Building(test.typeId, test.level + 1, test.kind));
        EXPECT_EQ(Current(*condition), 1) << "another level does not count";
        Report(Building(test.typeId, test.level, test.kind));
        Report(Building(test.typeId, test.level, test.kind));
        EXPECT_TRUE(condition->IsAchived());
        condition->Dispose();
    }
}

// Kind 132 counts a building of its subcategory reported at the catalogue's top level once, however
// often its blocker changes; one below the top or of another subcategory never.
TEST_F(BuildingKindsTest, TopLevelBySubCategoryCountsEachBuildingOnce) {
    auto condition = Start(132, {1, 3});
    const auto top = Building(12, 5);
    Report(top);
    Report(top, true);
    Report(top);
    EXPECT_EQ(Current(*condition), 1);
    Report(Building(12, 4));
    Report(Building(22, 5));
    EXPECT_EQ(Current(*condition), 1);
    Report(Building(13, 5));
    EXPECT_EQ(Current(*condition), 2);
}

// Kind 54 with Level 0 counts only level-0 buildings and shows the catalogue key of level 0; a
// saved count at the goal achieves it at the start.
TEST_F(BuildingKindsTest, ConstructByIdAtLevelZeroAndFromTheSavedCount) {
    auto condition = Start(54, {12, 0, 2});
    Report(Building(12, 1));
    EXPECT_EQ(Current(*condition), 0);
    Report(Building(12, 0));
    EXPECT_EQ(Current(*condition), 1);
    EXPECT_EQ(condition->GetConditionRequirement().MapObjectId, MapObjectId::Make(12, 0, 0));

    auto saved = c.Read(54, {12, 0, 2});
    saved->InitServerBalanceData();
    saved->InitAchievedStateData();
    saved->StartEvaluateCondition();
    EXPECT_TRUE(saved->IsAchived());
}

// The have kinds recount the maps at the start and on each matching report: 57 by kind at least
// the level, 59 by subcategory outside locked sectors.
TEST_F(BuildingKindsTest, HaveKindsRecountTheMaps) {
    Place(12, 1);
    Place(13, 3);
    auto locked = Place(14, 2);
    locked->LockedSectorId("11");
    Place(22, 2);  // Vip
    auto byKind = Start(57, {static_cast<int>(kFactory), 2, 5});
    EXPECT_EQ(Current(*byKind), 3) << "levels 3, 2 and 2 of the kind";
    auto bySubCategory = Start(59, {1, 0, 5});
    EXPECT_EQ(Current(*bySubCategory), 2) << "the Common ones outside locked sectors";

    Report(Place(15, 2));
    EXPECT_EQ(Current(*byKind), 4);
    EXPECT_EQ(Current(*bySubCategory), 3);
}

// Kind 94 with 10 pieces on the maps: a quest counts from the 11th, an achievement (given its
// local state first) counts the 10 at once.
TEST_F(BuildingKindsTest, ConstructAdornmentCountsFromItsBaseline) {
    for (int i = 0; i < 10; ++i) {
        Place(kRoad, 1, kRoadKind);
    }
    auto quest = Start(94, {kRoad, 20});
    EXPECT_EQ(Current(*quest), 0);
    auto achievement = Start(94, {kRoad, 20}, true);
    EXPECT_EQ(Current(*achievement), 10);
    Report(Place(kRoad, 1, kRoadKind));
    EXPECT_EQ(Current(*quest), 1);
    EXPECT_EQ(Current(*achievement), 11);
}

// Kind 96 over 10 pieces: 3 removed, then 2 laid: the first lowers the reference to 8, the second
// adds 1.
TEST_F(BuildingKindsTest, ConstructAdornmentByTypeLowersItsReference) {
    for (int i = 0; i < 10; ++i) {
        Place(kRoad, 1, kRoadKind);
    }
    auto condition = Start(96, {static_cast<int>(kRoadKind), 5});
    town->objects.resize(7);
    Report(Place(kRoad, 1, kRoadKind));
    EXPECT_EQ(Current(*condition), 0);
    Report(Place(kRoad, 1, kRoadKind));
    EXPECT_EQ(Current(*condition), 1);
}

// Kind 95: a removal lowers the count without a signal; kind 93 is achieved on a removal report
// when the recount reaches the goal.
TEST_F(BuildingKindsTest, HaveAdornmentKindsHearRemovals) {
    for (int i = 0; i < 4; ++i) {
        Place(kRoad, 1, kRoadKind);
    }
    auto byType = Start(95, {static_cast<int>(kRoadKind), 10});
    HeardMerge heard(*byType, c.Signal<AchievementConditionUpdateSignal>());
    EXPECT_EQ(Current(*byType), 4);
    c.Signal<SignalRemoveAdornmentsCount>().Dispatch(Building(kRoad, 1, kRoadKind), 2);
    EXPECT_EQ(Current(*byType), 2);
    EXPECT_EQ(heard.updateCount, 0);

    auto byId = Start(93, {kRoad, 5});
    EXPECT_FALSE(byId->IsAchived());
    Place(kRoad, 1, kRoadKind);
    c.Signal<SignalRemoveAdornmentsCount>().Dispatch(Building(kRoad, 1, kRoadKind), 1);
    EXPECT_TRUE(byId->IsAchived());
}

// The purchase kinds add the paid amounts of their id or kind; kind 126 counts complete claims
// through its filters.
TEST_F(BuildingKindsTest, PurchasesAndRewardClaims) {
    auto byId = Start(100, {kHouse, 5});
    auto byType = Start(99, {static_cast<int>(MapObjectintTypes::DwellingHouse), 5});
    c.Signal<SignalBuyMapObject>().Dispatch(Building(kHouse, 1, MapObjectintTypes::DwellingHouse), 4);
    c.Signal<SignalBuyMapObject>().Dispatch(Building(2, 1, kFactory), 3);
    EXPECT_EQ(Current(*byId), 4);
    EXPECT_EQ(Current(*byType), 4);

    auto any = Start(126, {0, 0, 3});
    auto filtered = Start(126, {12, 2, 3});
    c.Signal<SignalOnClaimReward>().Dispatch(nullptr, true);
    c.Signal<SignalOnClaimReward>().Dispatch(Building(12, 2), false);
    auto claimed = Building(12, 2);
    c.Signal<SignalOnClaimReward>().Dispatch(claimed, true);
    EXPECT_EQ(Current(*any), 2) << "every complete claim";
    EXPECT_EQ(Current(*filtered), 1) << "only the claim of its id and level";
}

// Kind 2 with Level 1 beside a level-0 house under construction is in progress, not achieved,
// and shows (id, 2, 2); a later unblocked report of the level achieves it.
TEST_F(BuildingKindsTest, HaveBuildingStartsInProgressAtLevelZero) {
    Place(kHouse, 0, MapObjectintTypes::DwellingHouse);
    auto condition = Start(2, {kHouse, 1});
    const auto* progress = dynamic_cast<const IConditionWithProgress*>(condition.get());
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->IsInProgress());
    EXPECT_FALSE(condition->IsAchived());
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, kHouse);
    EXPECT_EQ(requirement.NeededCount, 2);
    EXPECT_EQ(requirement.CurrentCount, 2);
    Report(Building(kHouse, 1, MapObjectintTypes::DwellingHouse));
    EXPECT_TRUE(condition->IsAchived());

    auto none = Start(2, {99, 1});
    EXPECT_EQ(none->GetConditionRequirement().CurrentCount, 1);
}

// Kind 3 counts a reported building once (through the recount), clamps at the goal, and keeps
// out buildings in locked sectors.
TEST_F(BuildingKindsTest, ConstructBuildingCountsAReportedBuildingOnce) {
    Place(12, 3);
    Place(12, 2)->LockedSectorId("11");
    auto condition = Start(3, {12, 2, 3});
    EXPECT_EQ(Current(*condition), 1);
    Report(Place(12, 2));
    EXPECT_EQ(Current(*condition), 2) << "the new building once, not twice";
    Place(12, 2);
    Report(Place(12, 4));
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(Current(*condition), 3) << "clamped at the goal";
}

// The counting kinds keep their tally from report to report: a reported building that is on no
// map never joins it, and pieces taken away are dropped at the next report. (The road's type id
// has no subcategory, so kind 59 of None counts the pieces.)
TEST_F(BuildingKindsTest, CountsFollowUnplacedAndRemovedObjects) {
    Place(kRoad, 1, kRoadKind);
    auto owned = Start(57, {static_cast<int>(kRoadKind), 0, 50});
    auto pieces = Start(95, {static_cast<int>(kRoadKind), 50});
    auto built = Start(3, {kRoad, 0, 50});
    auto bySubCategory = Start(59, {0, 0, 50});
    const std::vector<ICondition*> all = {owned.get(), pieces.get(), built.get(), bySubCategory.get()};
    Report(Place(kRoad, 1, kRoadKind));
    Report(Place(kRoad, 1, kRoadKind));
    for (ICondition* condition : all) {
        EXPECT_EQ(Current(*condition), 3) << static_cast<int>(condition->ConditionType());
    }
    Report(Building(kRoad, 1, kRoadKind));
    for (ICondition* condition : all) {
        EXPECT_EQ(Current(*condition), 3)
            << "an object on no map: " << static_cast<int>(condition->ConditionType());
    }
    town->objects.resize(1);
    Report(Place(kRoad, 1, kRoadKind));
    for (ICondition* condition : all) {
        EXPECT_EQ(Current(*condition), 2)
            << "two taken away: " << static_cast<int>(condition->ConditionType());
    }
}

// The have kinds keep a tally between reports: a building that stands on a map but was below the
// level joins it when reported at the level; a building laid without a report joins at the next
// report; each map object counts once however often it is reported.
TEST_F(BuildingKindsTest, HaveKindsTallyStandingAndSilentlyAddedBuildings) {
    struct Case {
        const char* name;
        int type;
        std::vector<int> values;
    };
    const std::vector<Case> cases = {
        {"57 by kind", 57, {static_cast<int>(kFactory), 2, 50}},
        {"59 by subcategory (Common)", 59, {1, 2, 50}},
        {"3 by id", 3, {12, 2, 50}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        town->objects.clear();
        views.byType.clear();
        Place(12, 2);
        const auto rising = Place(12, 1);
        auto condition = Start(test.type, test.values);
        EXPECT_EQ(Current(*condition), 1);
        rising->Level(2);
        Report(rising);
        Report(rising);
        EXPECT_EQ(Current(*condition), 2) << "risen to the level, counted once";
        Place(12, 3);
        Place(22, 3);  // Vip, another kind of building for 57 only when of its kind
        Report(Place(12, 2));
        EXPECT_EQ(Current(*condition), test.type == 57 ? 5 : 4) << "the silent additions too";
        condition->Dispose();
    }
}

// Kind 11 counts buildings at exactly its level for the local state, then at least its level.
TEST_F(BuildingKindsTest, BuildByTypeCountsTheLevelThenAtLeastIt) {
    Place(12, 2);
    Place(13, 3);
    auto condition = Start(11, {static_cast<int>(kFactory), 2, 5}, true);
    EXPECT_EQ(Current(*condition), 1);
    Report(Building(14, 3));
    EXPECT_EQ(Current(*condition), 2);
}

// Kinds 5 and 43 are reached by their own id's report only.
TEST_F(BuildingKindsTest, UnlockAndRoadConnectionAreOneShot) {
    auto unlocked = Start(5, {12});
    c.Signal<SignalOnBuildingUnlocked>().Dispatch(Id_IMapObjectType(13));
    EXPECT_FALSE(unlocked->IsAchived());
    c.Signal<SignalOnBuildingUnlocked>().Dispatch(Id_IMapObjectType(12));
    EXPECT_TRUE(unlocked->IsAchived());
    EXPECT_EQ(unlocked->GetConditionRequirement().CurrentCount, 1);

    auto road = Start(43, {12});
    auto building = Building(12, 1);
    c.Signal<SignalOnBuildingRoadConnectionChanged>().Dispatch(building);
    EXPECT_FALSE(road->IsAchived()) << "not connected";
    building->IsConnectedToGeneralRoad(true);
    c.Signal<SignalOnBuildingRoadConnectionChanged>().Dispatch(building);
    EXPECT_TRUE(road->IsAchived());
}

// Kind 55 with Level 4 beside buildings of levels 3 and 5 starts at 1; on warehouses Level 3
// counts the warehouses of level 2 and up.
TEST_F(BuildingKindsTest, HaveByIdCountsFromItsLevelAndWarehousesOneLower) {
    Place(12, 3);
    Place(12, 5);
    auto houses = Start(55, {12, 4, 5});
    EXPECT_EQ(Current(*houses), 1);

    for (const int level : {1, 2, 3}) {
        auto warehouse = std::make_shared<WarehouseMapObject>();
        warehouse->ObjectTypeID(Id_IMapObjectType(5));
        warehouse->Level(level);
        town->objects.push_back(warehouse);
        views.byType[5].push_back(warehouse);
    }
    auto warehouses = Start(55, {5, 3, 5});
    EXPECT_EQ(Current(*warehouses), 2);
}

}  // namespace building_condition_kinds_tests
}  // namespace fd::test
