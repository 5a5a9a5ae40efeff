/*
 * Checks one quest condition against a fully started game, using a count taken straight from the
 * town map as the reference. A first condition gets a goal far out of reach, and the count it
 * reports becomes the goal of a second one, which must be achieved at once. Blocked-state reports
 * for a town building are then dispatched to see when the first condition updates, what it counts,
 * and that it stops after Dispose.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "quests/conditions/BuildingHaveByIdCondition.h"
#include "support/GameConditions.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_conditions_game_tests {

using fd::testing::ReadConditions;
using fd::testing::WholeGame;

// The parameters travel as text while the id and type stay numbers: HaveById(1, 7, 0, 1000) gives
// "7", "0" and "1000" for value_1 to value_3.
nlohmann::json HaveById(int id, int buildingId, int level, int required) {
    auto param = [](const char* key, int value) {
        return nlohmann::json{{"attribute_name", key}, {"value", std::to_string(value)}};
    };
    return {{"condition_id", id},
            {"condition_type", 55},
            {"params", nlohmann::json::array({param("value_1", buildingId), param("value_2", level),
                                              param("value_3", required)})}};
}

// The unblocked buildings of the type id on the sector's map.
int CountOnMap(const ICityMap& map, int buildingId) {
    int count = 0;
    for (const auto& object : map.GetMapObjects()) {
        if (object != nullptr && object->ObjectTypeID().Value() == buildingId && !object->IsBlocked()) {
            ++count;
        }
    }
    return count;
}

// Kind 55 is made on a worker as its bound class; once started it counts the buildings of its id
// on the loaded maps of the whole start, and a later report of one of them recounts its sector and
// tests the goal a frame later.
TEST(BuildingConditionsGameTest, HaveByIdCountsTheLoadedMapsAndRecountsOnAReport) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const auto manager = game.Get<IGameManager>();
    const ICityMap* town = manager->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    std::shared_ptr<IMapObject> house;
    // The house passes the same filter as CountOnMap, so the town's count is at least 1.
    for (const auto& object : town->GetMapObjects()) {
        if (object != nullptr && !object->IsBlocked() && object->Level() > 0) {
            house = object;
            break;
        }
    }
    ASSERT_NE(house, nullptr) << "the sample town has a standing building";
    const int buildingId = house->ObjectTypeID().Value();
    const int onTown = CountOnMap(*town, buildingId);

    // The first goal is out of reach; the second is the count the first finds at its start.
    constexpr int kFarGoal = 1000;
    auto read = ReadConditions(game, nlohmann::json::array({HaveById(1, buildingId, 0, kFarGoal)}));
    ASSERT_EQ(read.size(), 1u);
    // A reference into the vector's element, so read must stay in scope and unchanged until the
    // last use of far.
    ICondition& far = *read[0];
    ASSERT_NE(dynamic_cast<BuildingHaveByIdCondition*>(&far), nullptr);
    far.InitServerBalanceData();
    far.StartEvaluateCondition();
    EXPECT_FALSE(far.IsAchived());
    const Requirement requirement = far.GetConditionRequirement();
    EXPECT_EQ(requirement.Id, buildingId);
    EXPECT_EQ(requirement.NeededCount, kFarGoal);
    EXPECT_GE(requirement.CurrentCount, onTown) << "every sector with a view is counted";
    EXPECT_EQ(requirement.MapObjectId, MapObjectId::Make(buildingId, 0, 1)) << "any level shows level 1";

    // The goal equals the current count, which tests the boundary: with 3 buildings counted and 3
    // needed, the condition is already achieved.
    auto reached =
        ReadConditions(game, nlohmann::json::array({HaveById(2, buildingId, 0, requirement.CurrentCount)}));
    ASSERT_EQ(reached.size(), 1u);
    reached[0]->InitServerBalanceData();
    reached[0]->StartEvaluateCondition();
    EXPECT_TRUE(reached[0]->IsAchived());

    // The update signal belongs to the game and not to one condition. The total of 1 below
    // therefore also means that the second condition, still alive, raised none.
    int updates = 0;
    int achieved = 0;
    signals::ScopedConnection update(
        game.Get<AchievementConditionUpdateSignal>()->AddListener([&] { ++updates; }));
    signals::ScopedConnection done(far.SignalOnAchieved().AddListener([&](ICondition*) { ++achieved; }));
    game.Get<SignalOnMapObjectBlockedStateChange>()->Dispatch(house, true);
    game.RunFrames(2);
    EXPECT_EQ(updates, 0) << "a blocked report is ignored";

    game.Get<SignalOnMapObjectBlockedStateChange>()->Dispatch(house, false);
    EXPECT_EQ(updates, 0) << "the goal is tested a frame later";
    game.RunFrames(2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(achieved, 0);
    // The recount replaces the total from the start instead of adding to it. With 3 such buildings
    // in town and 2 elsewhere, the count would go from 5 to 3.
    EXPECT_EQ(far.GetConditionRequirement().CurrentCount, onTown) << "the town alone";

    far.Dispose();
    // The same report raised an update before Dispose, so an unchanged total shows that the
    // listener is gone.
    game.Get<SignalOnMapObjectBlockedStateChange>()->Dispatch(house, false);
    game.RunFrames(2);
    EXPECT_EQ(updates, 1) << "a disposed condition no longer listens";
}

}  // namespace building_conditions_game_tests
}  // namespace fd::test
