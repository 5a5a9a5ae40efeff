#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "contracts/quests/awards/IAwardActionKinds.h"
#include "quests/AwardTestContext.h"
#include "quests/awards/BuildingAwardAction.h"
#include "support/MapServiceFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_award_action_tests {

constexpr int kBakery = 12;

// The award bindings with the map fakes: a town map of 8 x 8 cells and a bakery of 2 x 2 cells at
// levels 1 and 2 in the catalogue.
class BuildingAwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const int level : {1, 2}) {
            auto entry = std::make_shared<FakeBuilding>(kBakery, level, engine::Vector2Int{2, 2});
            entry->SectorId(0);
            catalogue->entries[{kBakery, level}] = entry;
        }
        gameManager->maps[BusinessSectorsTypes::Town] = std::make_shared<FakeCityMap>();
        gameManager->countsInCity[kBakery] = 4;
        ioc::InjectionBinder& binder = context.Binder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IMapObjectPlacementService>().ToValue(placement);
        binder.Bind<IBuildingService>().ToValue(buildings);
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IBaseConstructor>().ToValue(constructor);
        binder.Bind<IBubbleService>().ToValue(bubbles);
    }

    std::shared_ptr<IBuildingAwardAction> Award(int amount, int level,
                                                std::optional<engine::Vector2Int> start) {
        auto award = context.Binder().GetInstance<IBuildingAwardAction>();
        award->BuildingID(kBakery);
        award->BuildingAmount(amount);
        award->BuildingLevel(level);
        award->Sector(BusinessSectorsTypes::Town);
        award->StartPosition(start);
        return award;
    }

    std::optional<bool> CanExecute(IAwardAction& award) {
        std::optional<bool> answer;
        award.CanExecute([&](bool value) { answer = value; });
        return answer;
    }

    AwardTestContext context;
    std::shared_ptr<FakeBuildingCatalogue> catalogue = std::make_shared<FakeBuildingCatalogue>();
    std::shared_ptr<FakePlacementService> placement = std::make_shared<FakePlacementService>();
    std::shared_ptr<FakeMapBuildingService> buildings = std::make_shared<FakeMapBuildingService>(*placement);
    std::shared_ptr<FakeAwardGameManager> gameManager = std::make_shared<FakeAwardGameManager>();
    std::shared_ptr<FakeBaseConstructor> constructor = std::make_shared<FakeBaseConstructor>();
    std::shared_ptr<FakeBubbleService> bubbles = std::make_shared<FakeBubbleService>();
};

// Three buildings of one start cell: the first at the cell, each further one at the first free
// cell around it, so three cells, none overlapping; every one a finished copy with its own index,
// temporary id and sector, and the catalogue's prototype as it was.
TEST_F(BuildingAwardTest, ThreeBuildingsFromOneStartCellLandOnThreeCells) {
    const auto prototype = std::dynamic_pointer_cast<FakeBuilding>(catalogue->entries[{kBakery, 2}]);
    const auto award = Award(3, 2, engine::Vector2Int{3, 3});
    std::optional<std::vector<std::shared_ptr<IMapObject>>> spawned;
    award->Execute(AwardSourcePlace::ChainReward, [&](const auto& objects) { spawned = objects; });

    ASSERT_TRUE(spawned.has_value());
    ASSERT_EQ(spawned->size(), 3u);
    ASSERT_EQ(buildings->built.size(), 3u);
    EXPECT_EQ(buildings->built[0].cell, (engine::Vector2Int{3, 3}));
    std::set<std::pair<int, int>> covered;
    for (const auto& built : buildings->built) {
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                EXPECT_TRUE(covered.insert({built.cell.x + x, built.cell.y + y}).second)
                    << "footprints overlap at " << built.cell.x + x << "," << built.cell.y + y;
            }
        }
    }
    for (const auto& object : *spawned) {
        EXPECT_NE(object, prototype) << "a copy is placed, never the prototype";
        const auto* building = dynamic_cast<const FakeBuilding*>(object.get());
        ASSERT_NE(building, nullptr);
        EXPECT_TRUE(building->IsConstructFinished());
        EXPECT_EQ(building->placingRewards, 1);
        EXPECT_EQ(building->Sector(), BusinessSectorsTypes::Town);
        EXPECT_EQ(building->InstanceIndex(), 5);
        EXPECT_LT(building->MapID().Value(), 0);
    }
    EXPECT_NE(spawned->at(0)->MapID(), spawned->at(1)->MapID());
    EXPECT_EQ(prototype->SectorId().Value(), 0);
    EXPECT_EQ(prototype->InstanceIndex(), 0);
    EXPECT_EQ(prototype->MapID().Value(), 0);
    EXPECT_FALSE(prototype->IsConstructFinished());
}

// Without a start cell the building constructor finds the place; the seaport path calls back too.
TEST_F(BuildingAwardTest, WithoutAStartCellTheConstructorPlaces) {
    const auto award = Award(2, 1, std::nullopt);
    std::optional<std::size_t> count;
    award->Execute(AwardSourcePlace::SeaportOrderDesc, [&](const auto& objects) { count = objects.size(); });
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(buildings->built.size(), 2u);
    EXPECT_NE(buildings->built[0].cell, buildings->built[1].cell);
}

// Any other source puts the buildings into a gift bubble (the swap target's id) and never calls
// back; the prototype keeps its sector.
TEST_F(BuildingAwardTest, OtherSourcesSendAGiftBubble) {
    buildings->swaps[kBakery] = 40;
    catalogue->entries[{40, 1}] = std::make_shared<FakeBuilding>(40, 1, engine::Vector2Int{1, 1});
    const auto award = Award(2, 1, std::nullopt);
    bool called = false;
    award->Execute(AwardSourcePlace::QuestsAwards, [&](const auto&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(buildings->built.empty());
    ASSERT_EQ(bubbles->sent.size(), 1u);
    ASSERT_EQ(bubbles->sent[0].buildings.size(), 2u);
    EXPECT_EQ(bubbles->sent[0].buildings[0].Id, 40);
    EXPECT_EQ(bubbles->sent[0].buildings[0].Level, 1);
    EXPECT_EQ(bubbles->sent[0].buildings[0].Sector, BusinessSectorsTypes::Town);
    EXPECT_FALSE(bubbles->sent[0].visible);
    EXPECT_EQ((catalogue->entries[{40, 1}]->SectorId().Value()), 0);

    const auto missing = Award(1, 7, std::nullopt);
    missing->Execute(AwardSourcePlace::QuestsAwards, {});
    EXPECT_EQ(bubbles->sent.size(), 1u) << "no prototype, no bubble";
    const auto none = Award(0, 1, std::nullopt);
    none->Execute(AwardSourcePlace::QuestsAwards, {});
    EXPECT_EQ(bubbles->sent.size(), 1u) << "no buildings, no bubble";
}

// CanExecute searches once per building in its own grid and changes nothing on the map.
TEST_F(BuildingAwardTest, CanExecuteAsksWhetherEveryFootprintFits) {
    placement->width = 4;
    placement->height = 2;  // room for two bakeries of 2 x 2
    EXPECT_EQ(CanExecute(*Award(2, 1, std::nullopt)), true);
    EXPECT_EQ(CanExecute(*Award(3, 1, engine::Vector2Int{0, 0})), false);
    EXPECT_EQ(placement->searchedFrom.size(), 5u) << "the third search of the second check fails";
    EXPECT_TRUE(placement->town.blocked.empty()) << "the map is not changed";
    EXPECT_TRUE(buildings->built.empty());

    placement->searchedFrom.clear();
    EXPECT_EQ(CanExecute(*Award(0, 1, std::nullopt)), true);
    EXPECT_TRUE(placement->searchedFrom.empty()) << "nothing to place, nothing to search";
    EXPECT_EQ(CanExecute(*Award(1, 9, std::nullopt)), false) << "the catalogue has no such level";
}

// An award read from its record: "value_1" only reads amount and level 0; the prototype is the
// building's last level.
TEST_F(BuildingAwardTest, ReadFromItsRecord) {
    const auto award = std::dynamic_pointer_cast<IBuildingAwardAction>(
        context.ReadOne(AwardTestContext::Record(10, {{"value_1", std::to_string(kBakery)}})));
    ASSERT_NE(award, nullptr);
    award->InitServerData();
    EXPECT_EQ(award->BuildingID(), kBakery);
    EXPECT_EQ(award->BuildingAmount(), 0);
    EXPECT_EQ(award->BuildingLevel(), 0);
    EXPECT_EQ(award->MapObject(), (catalogue->entries[{kBakery, 2}]));
    award->Execute(AwardSourcePlace::QuestsAwards);
    EXPECT_TRUE(bubbles->sent.empty()) << "Execute(source) grants nothing";
}

// Without the map services the award cannot be checked or granted.
TEST(BuildingAwardWithoutMapTest, AnswersFalseAndGrantsNothing) {
    AwardTestContext context;
    auto award = context.Binder().GetInstance<IBuildingAwardAction>();
    award->BuildingID(kBakery);
    award->BuildingAmount(1);
    std::optional<bool> answer;
    award->CanExecute([&](bool value) { answer = value; });
    EXPECT_EQ(answer, false);
    std::optional<std::size_t> spawned;
    award->Execute(AwardSourcePlace::ChainReward, [&](const auto& objects) { spawned = objects.size(); });
    EXPECT_EQ(spawned, 0u) << "called back with nothing placed";
    award->Execute(AwardSourcePlace::QuestsAwards, {});
}

}  // namespace building_award_action_tests
}  // namespace fd::test
