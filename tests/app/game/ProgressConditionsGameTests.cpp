/*
 * Feeds quest conditions with JSON records as a server would send them and checks that each
 * condition follows the running game's state and signals. Record builds one entry, Read turns a
 * list of them into condition objects through the game's serializer, and the tests then call
 * StartEvaluateCondition, change the wallet or dispatch signals, and end with Dispose. The order
 * matters: balance data comes before evaluation, and evaluation before the signals that are meant
 * to count. The last test builds its own game, because its quests service has to be bound through
 * the options.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "player/IPlayerResources.h"
#include "quests/IQuestsService.h"
#include "quests/QuestSignals.h"
#include "quests/conditions/MGoldGainedCondition.h"
#include "quests/conditions/ProductsProducedCondition.h"
#include "quests/conditions/QuestCountConditions.h"
#include "support/GameConditions.h"
#include "support/QuestDoubles.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace progress_conditions_game_tests {

using fd::testing::ConditionList;
using fd::testing::WholeGame;

// Each value becomes a parameter named by its position, counted from 1: Record(1, 4, {"7", "5"})
// gives value_1 = "7" and value_2 = "5", both as strings.
nlohmann::json Record(int id, int type, const std::vector<std::string>& values) {
    // An explicit array, so that an empty list of values is written as [] and not as null.
    nlohmann::json params = nlohmann::json::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
        params.push_back({{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", values[i]}});
    }
    return {{"condition_id", id}, {"condition_type", type}, {"status", 3}, {"params", params}};
}

// Reads `records` through the game's serializer (on a worker, as a server answer is) and gives the
// conditions their balance parameters.
std::vector<std::shared_ptr<ICondition>> Read(WholeGame& game, const nlohmann::json& records) {
    // The optional tells an answer that has not come from an answer with an empty list.
    std::optional<ConditionList> read;
    game.Get<IStringSerializer>()->DeserializeAsync<ConditionList>(
        nlohmann::json{{"conditions", records}}.dump(),
        [&](ConditionList value) { read.emplace(std::move(value)); });
    // EXPECT and an early return, because ASSERT does not compile in a function that returns a
    // value. The empty result then fails the size check in the caller.
    EXPECT_TRUE(game.RunUntil([&] { return read.has_value(); }));
    if (!read.has_value()) {
        return {};
    }
    for (const auto& condition : read->conditions) {
        condition->InitServerBalanceData();
    }
    return read->conditions;
}

// The game started against the local server.
class ProgressConditionsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
    }

    std::vector<std::shared_ptr<ICondition>> Read(const nlohmann::json& records) {
        // The qualified name is needed: inside the class, Read finds the member first, which takes
        // no game and hides the free function.
        return progress_conditions_game_tests::Read(game, records);
    }

    WholeGame game;
};

// A coins kind follows the wallet's balance: the player's coins grow through the wallet until the
// goal, which achieves it once.
TEST_F(ProgressConditionsGameTest, CoinsGainedFollowsTheWallet) {
    const auto wallet = game.Get<IPlayerResources>();
    // The goal is set 100 above the present balance, so the test does not depend on how many coins
    // the sample player has.
    const int goal = wallet->SoftCurrency() + 100;
    const auto conditions = Read(nlohmann::json::array({Record(1, 6, {std::to_string(goal)})}));
    ASSERT_EQ(conditions.size(), 1u);
    const auto& coins = conditions[0];
    ASSERT_NE(dynamic_cast<MGoldGainedCondition*>(coins.get()), nullptr);
    int achieved = 0;
    const signals::ScopedConnection heard =
        coins->SignalOnAchieved().AddListener([&](ICondition*) { ++achieved; });
    coins->StartEvaluateCondition();

    // Steps of 60 towards 100: after the first the count is goal - 40, the second passes the goal
    // by 20, and the third changes nothing. The reported count stops at the goal.
    wallet->AddSoftCurrency(60);
    EXPECT_FALSE(coins->IsAchived());
    EXPECT_EQ(coins->GetConditionRequirement().CurrentCount, goal - 40);
    wallet->AddSoftCurrency(60);
    EXPECT_TRUE(coins->IsAchived());
    wallet->AddSoftCurrency(60);
    EXPECT_EQ(achieved, 1);
    EXPECT_EQ(coins->GetConditionRequirement().CurrentCount, goal);
    coins->Dispose();
}

// The production and quest kinds hear the game's own signals: a collected product moves the
// product kinds, an achieved daily quest the quest-kind count.
TEST_F(ProgressConditionsGameTest, ProductAndQuestKindsHearTheGamesSignals) {
    const auto conditions = Read(
        nlohmann::json::array({Record(1, 4, {"7", "5"}), Record(2, 21, {"6"}), Record(3, 129, {"1", "1"})}));
    ASSERT_EQ(conditions.size(), 3u);
    ASSERT_NE(dynamic_cast<ProductsProducedCondition*>(conditions[0].get()), nullptr);
    ASSERT_NE(dynamic_cast<MProductsTotalProducedCondition*>(conditions[1].get()), nullptr);
    ASSERT_NE(dynamic_cast<CompleteQuestByTypeCondition*>(conditions[2].get()), nullptr);
    for (const auto& condition : conditions) {
        condition->StartEvaluateCondition();
    }

    auto& collected = *game.Get<OnProductProduceAndCollectSignal>();
    // Condition 0 wants five of product 7, condition 1 six products in total. 3 of product 7 and 3
    // of product 8 make 6 in total but only 3 of product 7; the next 2 bring that to 5.
    collected.Dispatch(nullptr, 7, 3);
    collected.Dispatch(nullptr, 8, 3);
    EXPECT_FALSE(conditions[0]->IsAchived());
    EXPECT_TRUE(conditions[1]->IsAchived());
    collected.Dispatch(nullptr, 7, 2);
    EXPECT_TRUE(conditions[0]->IsAchived());

    EXPECT_FALSE(conditions[2]->IsAchived());
    game.Get<SignalOnQuestAchive>()->Dispatch(
        std::make_shared<QuestStub>(11, QuestType::Daily, UserQuestStates::Achived));
    EXPECT_TRUE(conditions[2]->IsAchived());
    for (const auto& condition : conditions) {
        condition->Dispose();
    }
}

// The quest kinds look the player's quests up in the quests service of the game's context (here a
// double with a quest to start, 5, and a completed story quest, 6) and hear the game's quest
// signals.
TEST(ProgressConditionsQuestsGameTest, QuestKindsReadTheGamesQuestsService) {
    const auto quests = std::make_shared<QuestsServiceStub>();
    const auto toStart = quests->Add(5, QuestType::Story, UserQuestStates::Avaliable);
    quests->Add(6, QuestType::Story, UserQuestStates::Completed);
    WholeGame::Options options;
    // Captured by value, so the binding and the test share ownership of one stub.
    options.rebind = [quests](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IQuestsService>().ToValue(quests);
    };
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const auto conditions =
        Read(game, nlohmann::json::array({Record(1, 101, {"5"}), Record(2, 101, {"99"}),
                                          Record(3, 135, {"5"}), Record(4, 37, {"6"}), Record(5, 8, {"1"})}));
    ASSERT_EQ(conditions.size(), 5u);
    for (const auto& condition : conditions) {
        condition->StartEvaluateCondition();
    }
    conditions[3]->InitLocalStateData();
    // Conditions 0 and 1 are of the same kind, 101. Quest 5 is known and not completed, so its
    // condition waits, while quest 99 is not in the service and its condition counts as achieved.
    // Quest 6 was completed before the evaluation began, which is enough for condition 3.
    EXPECT_FALSE(conditions[0]->IsAchived());
    EXPECT_TRUE(conditions[1]->IsAchived());
    EXPECT_FALSE(conditions[2]->IsAchived());
    EXPECT_TRUE(conditions[3]->IsAchived());
    EXPECT_TRUE(conditions[4]->IsAchived());

    // The end of the start animation achieves kind 135 alone; kind 101 for the same quest still
    // waits for the completion.
    game.Get<SignalOnQuestStartAnimationEndeed>()->Dispatch(toStart);
    EXPECT_TRUE(conditions[2]->IsAchived());
    EXPECT_FALSE(conditions[0]->IsAchived());
    // The state is set before the signal goes out, so a listener that looks at the quest sees it
    // completed.
    toStart->QuestState(UserQuestStates::Completed);
    game.Get<SignalOnQuestCompleted>()->Dispatch(toStart);
    EXPECT_TRUE(conditions[0]->IsAchived());
    for (const auto& condition : conditions) {
        condition->Dispose();
    }
}

}  // namespace progress_conditions_game_tests
}  // namespace fd::test
