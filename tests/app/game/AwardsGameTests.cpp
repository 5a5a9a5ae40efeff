/*
 * Checks quest and level awards inside a whole running game, from the JSON record to the wallet
 * balance. Each test starts its own game against the local server, takes the wallet from the
 * game's context and compares absolute balances, so nothing carries over from one test to the
 * next. Awards come in by three routes: the level table loaded from the server, a table built in
 * the test and deserialized on its own, and the reward service. Loading and deserializing finish
 * later, so those two tests run the game until a callback has fired before they read a result.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "player/IPlayerResources.h"
#include "player/IRewardService.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/MUserLevelsBalanceDataJson.h"
#include "quests/awards/AwardKinds.h"
#include "quests/awards/BuildingAwardAction.h"
#include "support/WholeGame.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace awards_game_tests {

using fd::testing::WholeGame;

// Builds one award record in the shape the level table holds. Both values are written as strings,
// even when they are numbers, and an empty value2 leaves its parameter out altogether. Award(99,
// 2, "a lot") therefore gives id 99, action_type 2 and a single parameter, value_1.
nlohmann::json Award(int id, int type, const std::string& value1, const std::string& value2 = {}) {
    nlohmann::json params = nlohmann::json::array({{{"attribute_name", "value_1"}, {"value", value1}}});
    if (!value2.empty()) {
        params.push_back({{"attribute_name", "value_2"}, {"value", value2}});
    }
    return {{"id", id}, {"action_type", type}, {"params", params}};
}

// The level table of the local server, loaded by the context's level table, holds awards of the
// classes the context binds, which grant into the context's wallet.
TEST(AwardsGameTest, TheServersLevelTableGrantsIntoTheWallet) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto wallet = game.Get<IPlayerResources>();

    const auto levels = game.Get<IUserLevelsData>();
    ASSERT_NE(levels, nullptr);
    bool loaded = false;
    levels->LoadData(*game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(),
                     [&](IGameBalanceData&) { loaded = true; });
    ASSERT_TRUE(game.RunUntil([&] { return loaded; }));
    EXPECT_TRUE(game.Received("/v1/game/level"));

    ASSERT_EQ(levels->Levels().size(), 4u);
    EXPECT_EQ(levels->LevelToOpenHappiness(), 3);
    const auto& second = levels->GetLevel(1)->awards;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(dynamic_cast<SoftCurrencyAward*>(second[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<PremiumCurrencyAwardActionAction*>(second[1].get()), nullptr);
    // Both entries are granted before anything is checked, so the balances below are sums over the
    // two award lists.
    for (const int level : {1, 2}) {
        for (const auto& award : levels->GetLevel(level)->awards) {
            award->Execute(AwardSourcePlace::QuestsAwards);
        }
    }
    EXPECT_EQ(wallet->SoftCurrency(), 650);
    EXPECT_EQ(wallet->HardCurrency(), 5);
    EXPECT_EQ(wallet->BrickCurrency(), 3);
    EXPECT_EQ(wallet->EnergyCurrency(), 10);
}

// A table with every kind is read on a worker by the game's serializer, where the container makes
// no single instance: each record becomes its bound class; kind 8, kind 17 and an unreadable
// parameter are left out, and the rest still grant once back on the main thread.
TEST(AwardsGameTest, EveryKindIsMadeOnAWorkerAndTheBadOnesAreLeftOut) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto wallet = game.Get<IPlayerResources>();

    nlohmann::json awards = nlohmann::json::array();
    for (const int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
        awards.push_back(Award(type, type, "3", "2"));
    }
    awards.push_back(Award(99, 2, "a lot"));
    const nlohmann::json table = {{"config", 1}, {"levels", {{{"id", 1}, {"award_actions", awards}}}}};
    // Stays empty until the callback fills it, which is what RunUntil waits for. Being declared
    // after game, it is destroyed before it, so the awards go before the context they were made
    // from.
    std::optional<MUserLevelsBalanceData> read;
    game.Get<IStringSerializer>()->DeserializeAsync<MUserLevelsBalanceData>(
        table.dump(), [&](MUserLevelsBalanceData value) { read.emplace(std::move(value)); });
    ASSERT_TRUE(game.RunUntil([&] { return read.has_value(); }));
    read->InitServerData();

    // In record order: kinds 1 to 7, 9 to 16, then 18. Of the 19 records, three drop out and 16
    // remain, so index 7 holds kind 9 and index 15 holds kind 18.
    const std::vector<const std::type_info*> expected = {
        &typeid(LevelUpAward),
        &typeid(SoftCurrencyAward),
        &typeid(PremiumCurrencyAwardActionAction),
        &typeid(ExperienceAward),
        &typeid(GiveProductAward),
        &typeid(GiveRandomProductAward),
        &typeid(QueltGemsAward),
        &typeid(GoldBarAwardAction),
        &typeid(BuildingAwardAction),
        &typeid(BricksAwardAction),
        &typeid(BoosterAwardAction),
        &typeid(UnlockBuildingLevelAwardAction),
        &typeid(EnergyCurrencyAwardAction),
        &typeid(WorkersCurrencyAwardAction),
        &typeid(WeeklyPointsAwardAction),
        &typeid(EnergyBonusCapacityAwardAction),
    };
    const auto& made = read->Levels().at(0).awards;
    // Must stop the test on a mismatch, as the loop indexes expected by the position in made.
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        // typeid on a reference to the object gives its dynamic class; on the pointer it would
        // give only the declared type. Unlike a dynamic_cast, the comparison also rejects a
        // subclass.
        const IAwardAction& award = *made[i];
        EXPECT_EQ(typeid(award), *expected[i]) << "award " << i;
    }
    EXPECT_TRUE(game.Logged("Not valid AwardActionType [17]"));
    EXPECT_TRUE(game.Logged("WRONG CONFIG!"));

    // Index 1 is the kind 2 record with value_1 "3". The wallet holds no coins before this, so the
    // balance becomes exactly 3.
    made[1]->Execute(AwardSourcePlace::QuestsAwards);
    EXPECT_EQ(wallet->SoftCurrency(), 3) << "the award reaches the wallet when it grants";
}

// The context's reward service turns records into awards that grant into the wallet at once.
TEST(AwardsGameTest, TheRewardServiceGrants) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto wallet = game.Get<IPlayerResources>();

    const auto rewards = game.Get<IRewardService>();
    // The third argument is the amount: 30 coins, 2 bricks, 1 worker. The worker shows up in the
    // maximum.
    rewards->AddRewards({WorthData(WorthType::Soft, 0, 30), WorthData(WorthType::Bricks, 0, 2),
                         WorthData(WorthType::Workers, 0, 1)},
                        AwardSourcePlace::QuestsAwards, {});
    EXPECT_EQ(wallet->SoftCurrency(), 30);
    EXPECT_EQ(wallet->BrickCurrency(), 2);
    EXPECT_EQ(wallet->MaxWorkers(), 1);
}

}  // namespace awards_game_tests
}  // namespace fd::test
