/*
 * Runs the whole game against its local server and checks eleven condition kinds end to end. The
 * records are built as JSON, read back through the game's own serializer into live conditions, and
 * started while none of their goals is met. One fixed series of wallet, energy and signal calls
 * then moves them all, so the amounts are shared: a changed call can affect several conditions.
 * The record table and the conditions read from it are matched by index throughout.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "citylife/ObtainProductSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "player/IEnergyService.h"
#include "player/IPlayerResources.h"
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
#include "support/GameConditions.h"
#include "support/WholeGame.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace resource_conditions_game_tests {

using fd::testing::ConditionList;
using fd::testing::WholeGame;

// Values become params named from value_1 upward, with the numbers written as strings: {12, 10}
// gives value_1 "12" and value_2 "10".
nlohmann::json Record(int id, int type, const std::vector<int>& values) {
    // Made an array explicitly, so an empty list of values is still sent as [] and not as null.
    nlohmann::json params = nlohmann::json::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
        params.push_back(
            {{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", std::to_string(values[i])}});
    }
    return {{"condition_id", id}, {"condition_type", type}, {"status", 3}, {"params", params}};
}

constexpr int kPlanks = 12;

// Every kind of currencies, products and energy is read from a server answer on a worker through
// the game's context as its bound class, starts on the game's wallet, and is achieved by what the
// wallet, the energy service and the map characters announce in the running game.
TEST(ResourceConditionsGameTest, TheGamesWalletMovesEveryKindToItsGoal) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto wallet = game.Get<IPlayerResources>();
    const auto energy = game.Get<IEnergyService>();
    // The starting amounts must stay below every goal, as each condition is expected to be
    // unachieved right after its start.
    wallet->InitPlayerResources(100, 0, 0, 0, 0, 20, 5, {}, {});

    struct Kind {
        nlohmann::json record;
        // A reference, because type_info cannot be copied; the object it names lives as long as
        // the program.
        const std::type_info& made;
    };
    // The order matters: the last checks pick conditions by position. The capacity goal is taken
    // from the capacity at this moment, so raising the bonus by 10 later is what reaches it.
    const std::vector<Kind> kinds{
        {Record(1, 68, {568, 500}), typeid(HaveResourcesCondition)},
        {Record(2, 60, {1, 30}), typeid(SpendCurrencyCondition)},
        {Record(3, 61, {1, 500}), typeid(ObtainSpecificCurrencyCondition)},
        {Record(4, 78, {kPlanks, 10}), typeid(ObtainSourceCondition)},
        {Record(5, 79, {kPlanks, 1, 3}), typeid(ObtainProductFromSourceCondition)},
        {Record(6, 89, {kPlanks, 4}), typeid(SpendProductCondition)},
        {Record(7, 124, {5}), typeid(HaveAnyProductWarehouseCondition)},
        {Record(8, 110, {5}), typeid(SpendEnergyCondition)},
        {Record(9, 114, {40}), typeid(HaveEnergyCondition)},
        {Record(10, 117, {energy->Capacity() + 10}), typeid(ReachEnergyCapacityCondition)},
        {Record(11, 130, {2}), typeid(ConsumeWorkerCondition)},
    };
    nlohmann::json records = nlohmann::json::array();
    for (const Kind& kind : kinds) {
        records.push_back(kind.record);
    }
    // Stays empty until the callback delivers the list, which needs frames to run.
    std::optional<ConditionList> read;
    game.Get<IStringSerializer>()->DeserializeAsync<ConditionList>(
        nlohmann::json{{"conditions", records}}.dump(),
        [&](ConditionList value) { read.emplace(std::move(value)); });
    ASSERT_TRUE(game.RunUntil([&] { return read.has_value(); }));
    // Ends the test on a short list, before the loops index both vectors with the same i.
    ASSERT_EQ(read->conditions.size(), kinds.size());

    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Through a reference to the object, typeid gives the class actually made; applied to the
        // list's element it would give the pointer's type.
        ICondition& condition = *read->conditions[i];
        EXPECT_EQ(typeid(condition), kinds[i].made) << kinds[i].record.dump();
        condition.InitServerBalanceData();
        condition.StartEvaluateCondition();
        EXPECT_FALSE(condition.IsAchived()) << kinds[i].record.dump();
    }

    // Gaining 600 and spending 40 passes the goals of 500 and 30, and the net 560 still covers the
    // 500 to be held.
    wallet->AddSoftCurrency(600);
    wallet->RemoveSoftCurrency(40);
    // Ten planks in and four out meet both product goals exactly and leave six, above the
    // warehouse goal of five.
    wallet->AddProduct(kPlanks, 10, true);
    wallet->RemoveProduct(kPlanks, 4);
    // Sent by hand for the source-bound condition only: the plain obtain count must still be 10 at
    // the end, not 13.
    game.Get<SignalObtainProductFromSpecificSource>()->Dispatch({WorthData(WorthType::Products, kPlanks, 3)},
                                                                ProductSourceEnum::Order);
    ASSERT_TRUE(wallet->RemoveEnergyCurrency(5));
    wallet->AddEnergyCurrency(30, nullptr, true);
    game.Get<SignalEnergyCurrencyUpdate>()->Dispatch();
    // The bonus is raised before the signal, so that a listener reading the capacity finds the new
    // value.
    energy->BonusCapacity(energy->BonusCapacity() + 10);
    game.Get<SignalEnergyCapacityUpdate>()->Dispatch();
    wallet->RemoveAvailableWorkers(2);

    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_TRUE(read->conditions[i]->IsAchived()) << kinds[i].record.dump();
        read->conditions[i]->Dispose();
    }
    // Read after Dispose, which therefore has to leave the counts intact.
    EXPECT_EQ(read->conditions[3]->GetConditionRequirement().CurrentCount, 10);
    EXPECT_EQ(read->conditions[5]->GetConditionRequirement().CurrentCount, 4);
    EXPECT_EQ(read->conditions[7]->GetConditionRequirement().CurrentCount, 5);
}

}  // namespace resource_conditions_game_tests
}  // namespace fd::test
