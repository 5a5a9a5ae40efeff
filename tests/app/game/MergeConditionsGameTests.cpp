/*
 * Checks that quest conditions count the events they should, by dispatching the game's signals at
 * them. One test takes a condition from the daily quests the local server answers and dispatches
 * merges of buildings of the loaded Town; the other builds conditions from JSON rows and
 * dispatches one signal for each. Both start a whole game and load the catalogue first, then
 * follow the same order on a condition: InitServerBalanceData, StartEvaluateCondition, the events,
 * Dispose. The events are dispatched directly, without going through the merge service or the
 * player's input.
 */
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/server/QuestEndpointRecords.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "quests/IQuest.h"
#include "quests/QuestsData.h"
#include "quests/conditions/MergedByIdCondition.h"
#include "support/CityLoad.h"
#include "support/GameConditions.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace merge_conditions_game_tests {

using fd::testing::ReadConditions;
using fd::testing::WholeGame;

// The conditions of `records`, read on a worker by the game's serializer through its context.

struct Heard {
    // Both listeners capture this, so a Heard has to stay where it was built: a copy or a move
    // would leave them counting into the old object.
    Heard(ICondition& condition, AchievementConditionUpdateSignal& update)
        : achieved(condition.SignalOnAchieved().AddListener([this](ICondition*) { ++achievedCount; })),
          updated(update.AddListener([this] { ++updateCount; })) {}
    // Declared before the connections, so the counters are zeroed before the listeners are added
    // and outlive the connections when the struct is destroyed.
    int achievedCount = 0, updateCount = 0;
    signals::ScopedConnection achieved, updated;
};

// The sample daily quest "Merge three houses", as the local server serves it, advances in the
// game as merges complete on the sample city's houses: a merge of another building leaves it, the
// third merged house achieves it.
TEST(MergeConditionsGameTest, TheSampleDailyMergeQuestAdvancesWithMergesOfTheCitysHouses) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));

    std::optional<QuestsData> daily;
    // The record arrives through a callback, so the optional starts empty and the run below goes
    // on until it is filled. The callback writes to a local by reference, which is why that local
    // must live through the wait.
    game.Get<IQuestEndpoints>()->LoadDailyQuests(
        [&](QuestsData record) { daily.emplace(std::move(record)); });
    ASSERT_TRUE(game.RunUntil([&] { return daily.has_value(); })) << game.LogText();
    std::shared_ptr<IQuest> quest;
    for (const auto& candidate : daily->Quests) {
        // Null entries are skipped; if no quest has this id, the pointer stays null and the
        // assertion after the loop ends the test.
        if (candidate != nullptr && candidate->QuestId() == 1001) {
            quest = candidate;
        }
    }
    ASSERT_NE(quest, nullptr);
    const auto& conditions = quest->AchiveConditions();
    ASSERT_EQ(conditions.size(), 1u);
    // A borrowed pointer: the condition belongs to the quest's list, so quest must stay in scope
    // for as long as merge is used.
    auto* merge = dynamic_cast<MergedByIdCondition*>(conditions[0].get());
    ASSERT_NE(merge, nullptr);

    const auto* houses = maps.at(BusinessSectorsTypes::Town)->FindAllMapObjects(Id_IMapObjectType(1));
    ASSERT_NE(houses, nullptr);
    // The loop below takes a different house for each of its three merges, so fewer than three
    // would index past the end.
    ASSERT_GE(houses->size(), 3u);
    const auto warehouse = std::dynamic_pointer_cast<MapBuilding>(
        maps.at(BusinessSectorsTypes::Town)->FindMapObject(Id_IMapObjectType(5)));
    ASSERT_NE(warehouse, nullptr);

    // Connected before the evaluation starts, so no notification of the condition can be missed.
    Heard heard(*merge, *game.Get<AchievementConditionUpdateSignal>());
    merge->InitServerBalanceData();
    merge->StartEvaluateCondition();
    const auto mergeCompleted = game.Get<SignalMergeCompleted>();
    // A building of type 5 goes first, while the houses counted are of type 1.
    mergeCompleted->Dispatch(warehouse);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto house = std::dynamic_pointer_cast<MapBuilding>((*houses)[i]);
        ASSERT_NE(house, nullptr);
        mergeCompleted->Dispatch(house);
    }
    EXPECT_TRUE(merge->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
    // Four merges are dispatched, yet two updates are expected: the warehouse gives none, the
    // first two houses bring the count to 1 and 2 with an update each, and the third brings it to
    // 3 and is reported through the achieved signal instead.
    EXPECT_EQ(heard.updateCount, 2);
    const Requirement requirement = merge->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, 1);
    EXPECT_EQ(requirement.NeededCount, 3);
    EXPECT_EQ(requirement.CurrentCount, 3);
    // Disposed while the game, and with it the signals the condition was started on, still exists.
    merge->Dispose();
}

// Every kind of the family is made through the game's context and hears its signal as the game
// binds it, the subcategory kinds reading the game's catalogue (the sample house, building 1, is
// Common and has two levels): with a goal of one, the first event achieves it.
TEST(MergeConditionsGameTest, EveryKindHearsItsSignalInTheGame) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));

    // Makes a building that is on no map: it carries just a type, a level and a kind, so a
    // condition that needed more of it could not be tested with these rows.
    const auto building = [](int typeId, int level, MapObjectintTypes kind) {
        auto made = std::make_shared<MapBuilding>();
        made->ObjectTypeID(Id_IMapObjectType(typeId));
        made->Level(level);
        made->MapObjectType(kind);
        return made;
    };
    struct Kind {
        int type;
        std::vector<std::string> values;
        std::function<void()> event;
    };
    // The values of a row and the arguments of its event belong together and must be changed
    // together. Row 33, for example, holds "999" and its event reports a repaired building of type
    // 999. The events capture game and building by reference, so the table must not outlive them.
    const std::vector<Kind> kinds = {
        {76,
         {"0", "1"},
         [&] {
             game.Get<SignalMergeCompleted>()->Dispatch(building(1, 2, MapObjectintTypes::DwellingHouse));
         }},
        {75,
         {"1", "1"},
         [&] {
             game.Get<SignalMergeCompleted>()->Dispatch(building(1, 2, MapObjectintTypes::DwellingHouse));
         }},
        {125,
         {"1", "2", "1"},
         [&] {
             game.Get<SignalMergeCompleted>()->Dispatch(building(1, 2, MapObjectintTypes::DwellingHouse));
         }},
        {132,
         {"1", "1"},
         [&] {
             game.Get<SignalOnMapObjectBlockedStateChange>()->Dispatch(
                 building(1, 2, MapObjectintTypes::DwellingHouse), false);
         }},
        {73,
         {"1", "0", "1"},
         [&] {
             game.Get<SignalOnDwellingUpgrade>()->Dispatch(building(1, 2, MapObjectintTypes::DwellingHouse));
         }},
        {88, {"1"}, [&] { game.Get<SignalWarehouseCapacityUpgrade>()->Dispatch(); }},
        {39,
         {"2"},
         [&] {
             game.Get<SignalOnMapObjectBuildFinished>()->Dispatch(
                 building(8, 2, static_cast<MapObjectintTypes>(24)));
         }},
        {33,
         {"999"},
         [&] { game.Get<SignalOnBuildingRepaired>()->Dispatch(Id_IMapObjectType(999), Id_IMapObject(1)); }},
        {123, {"1", "0"}, [&] { game.Get<SignalCompletedRepairRuin>()->Dispatch(45); }},
        {122, {"1", "0", "0"}, [&] { game.Get<SignalDragRuinRequirement>()->Dispatch(45, 1); }},
    };
    for (const Kind& kind : kinds) {
        // The passes share the same assertions, so the type is added to the failure message to
        // tell which row failed.
        SCOPED_TRACE(kind.type);
        nlohmann::json params = nlohmann::json::array();
        for (std::size_t i = 0; i < kind.values.size(); ++i) {
            // Parameter names count from 1 in the order of the values: {"1", "2", "1"} becomes
            // value_1 = "1", value_2 = "2" and value_3 = "1".
            params.push_back(
                {{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", kind.values[i]}});
        }
        const auto conditions = ReadConditions(
            game, nlohmann::json::array(
                      {{{"condition_id", 1}, {"condition_type", kind.type}, {"params", params}}}));
        ASSERT_EQ(conditions.size(), 1u);
        const auto& condition = conditions[0];
        // Getting a condition back is not enough: it must not be the UnknownCondition class, or
        // the type would not really have been made.
        ASSERT_EQ(dynamic_cast<UnknownCondition*>(condition.get()), nullptr);
        condition->InitServerBalanceData();
        condition->StartEvaluateCondition();
        // Checked before the event as well, so that the change to achieved can be put down to the
        // event alone.
        EXPECT_FALSE(condition->IsAchived());
        kind.event();
        EXPECT_TRUE(condition->IsAchived());
        // Ended before the next pass, since several rows dispatch the same signal in the same
        // game, as 76, 75 and 125 do.
        condition->Dispose();
    }
}

}  // namespace merge_conditions_game_tests
}  // namespace fd::test
