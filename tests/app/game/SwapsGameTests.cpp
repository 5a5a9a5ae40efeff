#include <memory>
#include <string>
#include <vector>

#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace swaps_game_tests {

using fd::testing::WholeGame;

// The sample balance: the fountain (22, levels 1-5) is swapped to the statue (21, levels 1-3) at
// player level 5, replaced on the map and in rewards; its product is spring water (4). Its level 3
// has one group of three conditions, player levels 2, 3 and 4.
constexpr int kFountain = 22;
constexpr int kStatue = 21;
constexpr int kSpringWater = 4;

class SwapsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
        profile = game.Get<IPlayerProfile>();
        ASSERT_NE(profile, nullptr);
    }

    // The player reaches `level`, as the closing level-up panel tells it.
    void ReachLevel(int level) {
        profile->CurrentLevelData().CurrentLevel(level);
        profile->CurrentLevelData().LevelUpAnimationFinished().Dispatch();
    }

    ICityMap* Town() const {
        for (const auto& map : game.Get<IUserCity>()->CityMaps()) {
            if (map != nullptr && map->BusinessSector() == BusinessSectorsTypes::Town) {
                return map.get();
            }
        }
        return nullptr;
    }

    static WholeGame::Options WholeStart() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        return options;
    }

    WholeGame game{WholeStart()};
    std::shared_ptr<IPlayerProfile> profile;
};

// The swap's trigger fires at level 5: the level-5 fountain standing in locked sector 2 becomes a
// level-3 statue (the statue's last level) at its cell with its map id, the server is told of the
// released fountain in "vail" as compact JSON, the spring water leaves the warehouse and is refused
// from then on, and a reward naming the fountain names the statue.
TEST_F(SwapsGameTest, TheSwapsTriggerTurnsTheLevelFiveFountainIntoALevelThreeStatue) {
    const auto buildings = game.Get<IBuildingService>();
    ICityMap* town = Town();
    ASSERT_NE(town, nullptr);
    auto fountain = game.Get<IMapObjectsGenerator>()->GetMapObjectModel(Id_IMapObjectType(kFountain), 5);
    ASSERT_NE(fountain, nullptr);
    fountain->MapID(Id_IMapObject(950));
    fountain->LockedSectorId("2");
    std::shared_ptr<IMapObject> placed;
    buildings->ConstructMapObjectLocal(
        *town, fountain, engine::Vector2Int{30, 10},
        [&placed](std::shared_ptr<IMapObject> built) { placed = std::move(built); });
    ASSERT_NE(placed, nullptr);
    IPlayerResources& warehouse = profile->PlayerResources();
    warehouse.AddProduct(Id<Product>(kSpringWater), 6, false);
    ASSERT_EQ(warehouse.GetProductCount(Id<Product>(kSpringWater)), 6);

    ReachLevel(4);
    game.RunFrames(10);
    EXPECT_FALSE(game.Received("/v1/user/swap/release")) << "the swap waits for level 5";
    ReachLevel(5);
    ASSERT_TRUE(game.RunUntil([&] { return game.Received("/v1/user/swap/release"); }));

    std::vector<localserver::RecordedRequest> releases;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/user/swap/release") {
            releases.push_back(request);
        }
    }
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].method, "POST");
    EXPECT_EQ(releases[0].status, 200);
    EXPECT_EQ(releases[0].parameters,
              (localserver::Parameters{
                  {"source_building_id", "22"},
                  {"target_building_id", "21"},
                  {"vail", R"([{"x":30,"y":10,"bss_id":1,"building_id":950,"building_level":5}])"}}));

    const ICityMap::MapObjects* fountains = town->FindAllMapObjects(Id_IMapObjectType(kFountain));
    EXPECT_TRUE(fountains == nullptr || fountains->empty());
    const auto statue = town->GetMapObjectById(Id_IMapObject(950));
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->ObjectTypeID().Value(), kStatue);
    EXPECT_EQ(statue->Level(), 3);
    EXPECT_EQ(statue->LockedSectorId(), "2");
    EXPECT_EQ(static_cast<int>(statue->MapPosition().X), 30);
    EXPECT_EQ(static_cast<int>(statue->MapPosition().Y), 10);

    EXPECT_EQ(warehouse.GetProductCount(Id<Product>(kSpringWater)), 0);
    warehouse.AddProduct(Id<Product>(kSpringWater), 2, false);
    EXPECT_EQ(warehouse.GetProductCount(Id<Product>(kSpringWater)), 0) << "a withdrawn product is refused";

    WorthData reward(WorthType::Building, kFountain, 1, 5);
    EXPECT_FALSE(buildings->IsSwapReward(reward));
    EXPECT_EQ(reward.Id, kStatue);
    EXPECT_EQ(reward.Level, 3);
    EXPECT_EQ(buildings->GetSwapRuleByWorthId(kFountain), kStatue);
    EXPECT_TRUE(buildings->IsSwapMapBuilding(kFountain));
}

// The fountain's level 3 has three unlock conditions that the server reports as not achieved: it
// becomes discoverable at the third level-up, not before; the levels without conditions stay as the
// catalogue says.
TEST_F(SwapsGameTest, ALevelWithThreeUnlockConditionsBecomesDiscoverableAtTheThird) {
    EXPECT_TRUE(game.Received("/v1/user/building/unlock-conditions"));
    const auto triggers = game.Get<ITriggersService>();
    ASSERT_TRUE(game.RunUntil([&] {
        const auto* list = triggers->GetConditionsList(ConditionSource::UnlockMergeBuilding);
        // The fountain's three, beside those of the hidden shop entries (the lantern, the flagstone).
        return list != nullptr && list->size() >= 3;
    }));
    const auto catalogue = game.Get<IMapObjectsData>();
    const auto level3 = catalogue->GetMapObjectData<IMapBuilding>(kFountain, 3);
    ASSERT_NE(level3, nullptr);
    EXPECT_FALSE(level3->Discoverable());

    ReachLevel(2);
    EXPECT_FALSE(level3->Discoverable());
    ReachLevel(3);
    EXPECT_FALSE(level3->Discoverable()) << "two of three conditions met";
    ReachLevel(4);
    EXPECT_TRUE(level3->Discoverable());
    EXPECT_TRUE(catalogue->GetMapObjectData<IMapBuilding>(kFountain, 4)->Discoverable());
    EXPECT_TRUE(catalogue->GetMapObjectData<IMapBuilding>(kStatue, 3)->Discoverable());
}

}  // namespace swaps_game_tests
}  // namespace fd::test
