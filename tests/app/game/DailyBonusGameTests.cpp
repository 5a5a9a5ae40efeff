#include <memory>
#include <string>
#include <vector>

#include "analytics/CurrencyInfo.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/store/IDailyBonusBalanceData.h"
#include "data/localdata/ILocalDataManager.h"
#include "localserver/LocalServer.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace daily_bonus_game_tests {

using fd::testing::WholeGame;

// The whole game with the daily bonus calendar loaded as a caller loads it (no step of the game
// does), against the local server's three sample days.
class DailyBonusGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUntilReady());
        calendar = game->Get<IDailyBonusBalanceData>();
        bool loaded = false;
        calendar->LoadData(*game->Get<IServerCommunicator>(), *game->Get<ILocalDataManager>(),
                           [&loaded](IGameBalanceData&) { loaded = true; });
        ASSERT_TRUE(game->RunUntil([&] { return loaded; })) << game->LogText();
        currencies = game->Get<SignalOnActionWithCurrency>()->AddListener(
            [this](const std::shared_ptr<CurrencyInfo>& info) { reported.push_back(info->Title); });
        collections = game->Get<SignalOnDailyBonusCollected>()->AddListener(
            [this](const std::shared_ptr<DailyBonusData>& day) { collected.push_back(day->Day); });
    }

    std::unique_ptr<WholeGame> game;
    std::shared_ptr<IDailyBonusBalanceData> calendar;
    std::vector<std::string> reported;
    std::vector<int> collected;
    signals::ScopedConnection currencies;
    signals::ScopedConnection collections;
};

TEST_F(DailyBonusGameTest, DayZeroCollectsDayOneGrantsReportsAndMarksTheProfile) {
    ASSERT_EQ(calendar->DailyBonusDatas().size(), 3u);
    EXPECT_EQ(calendar->GetDailyBonusDataByDay(2)->Day, 2);
    EXPECT_EQ(calendar->GetDailyBonusDataByDay(4), nullptr);
    const std::shared_ptr<IPlayerProfile> profile = game->Get<IPlayerProfile>();
    const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
    EXPECT_FALSE(profile->IsDailyBonusCollectedToday());
    const int coins = wallet->SoftCurrency();

    int done = 0;
    calendar->CollectDailyBonus(0, [&done] { ++done; });
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/quest/daily-bonus/1", 1)) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return done == 1; }, 600)) << game->LogText();
    EXPECT_EQ(fd::testing::Parameter(game->RequestsTo("PUT", "/v1/quest/daily-bonus/1")[0], "day"), "1");
    EXPECT_EQ(wallet->SoftCurrency(), coins + 100);
    EXPECT_EQ(reported, std::vector<std::string>{"Day: 1"});
    EXPECT_EQ(collected, std::vector<int>{1});
    EXPECT_TRUE(profile->IsDailyBonusCollectedToday());
    EXPECT_EQ(game->Server().StoredProfile().find("\"daily_bonus_day\":1") != std::string::npos, true)
        << game->Server().StoredProfile();
}

// An answer that is no award list: logged, nothing granted or marked, the failure handed back.
TEST_F(DailyBonusGameTest, AnAnswerThatIsNoAwardListIsLoggedAndGivesTheCallerBackItsTurn) {
    game->Server().AnswerNext("PUT", "/v1/quest/daily-bonus/1", 200, "{\"oops\": 1}");
    int done = 0;
    int failed = 0;
    calendar->CollectDailyBonus(
        1, [&done] { ++done; }, [&failed] { ++failed; });
    ASSERT_TRUE(game->RunUntil([&] { return failed == 1; }, 600)) << game->LogText();
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(game->Logged("The daily bonus day 1 was answered with no award list"));
    EXPECT_FALSE(game->Get<IPlayerProfile>()->IsDailyBonusCollectedToday());

    // A day the calendar lacks collects nothing.
    calendar->CollectDailyBonus(
        9, [&done] { ++done; }, [&failed] { ++failed; });
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(game->Logged("The daily bonus calendar has no day 9"));
}

}  // namespace daily_bonus_game_tests
}  // namespace fd::test
