/*
 * Runs the quests panel inside a whole game against the local server. A test lets the game start,
 * opens the panel from the HUD's quests button or lets the daily timer run out, and then compares
 * the views, the quest data and the requests the server received. Quest data is loaded during
 * start-up, so tests that need a special state queue edited copies of the sample JSON on the
 * server first and start the game afterwards. Presses and replies take effect over later frames,
 * which is why frames are run before the checks.
 */
#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "contracts/quests/QuestTypes.h"
#include "contracts/triggers/IConditionsGroup.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "core/clock/ITimer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "quests/IQuest.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestsService.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HudView.h"
#include "ui/hud/panels/QuestsButtonView.h"
#include "ui/panels/quests/LevelQuestsTab.h"
#include "ui/panels/quests/QuestView.h"
#include "ui/panels/quests/QuestsPanelMediator.h"
#include "ui/panels/quests/QuestsPanelView.h"
#include "ui/panels/quests/WeeklyQuestTab.h"
#include "ui/popups/NetworkErrorPopup.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quests_panel_game_tests {

using fd::testing::WholeGame;

// Holds a game already started on the unedited sample data. A test that has to queue its own
// replies can't use this fixture, since the quests are loaded before its body begins; such tests
// build their own WholeGame.
class QuestsPanelGameTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so a body
    // that runs can rely on `game` being set and started.
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        // The end of the start-up chain is not yet a settled HUD; these frames let the button and
        // its counter take their state before a test reads them.
        game->RunFrames(30);
    }

    // Looks the view up anew on each call, so no pointer is kept across a scene change. The result
    // is not owned and is null when the view isn't found.
    QuestsButtonView* Button() const { return game->Find<QuestsButtonView>(); }
    // Walks from the button to its counter object and then to that object's label, passing a null
    // on at each step. A missing link therefore gives "no counter", and the comparison with "0/6"
    // fails with a readable text instead of a crash.
    std::string Counter() const {
        QuestsButtonView* button = Button();
        engine::GameObject* counter =
            button != nullptr ? button->GetGameObject().FindInChildren(QuestsButtonView::kCounter) : nullptr;
        auto* label = counter != nullptr ? counter->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "no counter";
    }

    // A pointer, because the options must be filled in before the game is built. GoogleTest makes
    // a new fixture object for each test, so no game is shared between tests.
    std::unique_ptr<WholeGame> game;
};

// The sample player has six daily quests, none collected, and the weekly chain's first step
// waiting: the HUD's button reads 0/6 and lights; its press opens the panel on the weekly page,
// the first with something to claim, though its quests are still locked.
TEST_F(QuestsPanelGameTest, TheHudButtonCountsTheDayAndOpensThePanelOnThePageWithAClaim) {
    QuestsButtonView* button = Button();
    ASSERT_NE(button, nullptr) << "the HUD's quests button has its view";
    EXPECT_TRUE(button->Triggered()) << "the daily quests unlock at once";
    EXPECT_EQ(Counter(), "0/6");
    engine::GameObject* indicator = ui::FindDescendant(button->GetGameObject(), QuestsButtonView::kIndicator);
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->ActiveSelf()) << "the weekly step 0 is available";

    auto* hud = game->Find<HudView>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(game->Press(button->GetGameObject()));
    game->RunFrames(10);
    auto* panel = game->Find<QuestsPanelView>();
    ASSERT_NE(panel, nullptr) << game->LogText();
    ASSERT_NE(panel->GetTabController(), nullptr);
    // The weekly group is read from the service to show that it has not triggered. Together with
    // the tab index below, this proves that the page is chosen for its claim and not because its
    // quests are unlocked.
    const auto quests = game->Get<QuestsService>();
    const auto weekly = quests->WeeklyConditionsGroup();
    ASSERT_NE(weekly, nullptr);
    EXPECT_FALSE(weekly->Triggered()) << "the weekly quests are still locked";
    // Tab indexes count from 0: the weekly page is 1 and the level page is 2, as the SelectTab
    // calls further down use them.
    EXPECT_EQ(panel->GetTabController()->CurrentTabIndex(), 1) << "the weekly page, locked, has a claim";
    // The weekly bar runs to the last step's 30 points and shows the player's 10; the claim button
    // the prompts point at is the step those points reached.
    auto* page = game->Find<WeeklyQuestTab>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Bar(), nullptr);
    // Exact float comparison is fine here, as 30 and 10 have exact float values.
    EXPECT_EQ(page->Bar()->_max, 30.0f);
    EXPECT_EQ(page->Bar()->Current(), 10.0f);
    ChainRewardView* first = page->StepOfIndex(0);
    ASSERT_NE(first, nullptr);
    // Compares pointers: the page must hand out the very button of step 0, not merely one that
    // looks the same.
    EXPECT_EQ(page->ChainRewardButton(), first->Button());
    EXPECT_TRUE(first->IsPulsing()) << "an available step pulses";
    // The prompts ask the tab controller, so its answer has to be the same button object that the
    // page gives.
    EXPECT_EQ(panel->GetTabController()->GetWeeklyChainRewardButton(), first->Button());
}

// The day's reset time already past when the quests load: the panel's daily timer runs out at its
// first tick, the daily quests are loaded again, and the timer starts anew from the reloaded reset
// time.
TEST(QuestsPanelResetGameTest, APastResetTimeReloadsTheDayAndStartsTheTimerAgain) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // The reply is built from the sample file with one field changed, so the rest of the day's
    // data stays as the sample has it.
    std::ifstream file(std::filesystem::path(FD_SCRIPTS_DIR) / ".." /
                       "tools/localserver/data/quests/daily.json");
    ASSERT_TRUE(file.good());
    nlohmann::json daily = nlohmann::json::parse(file);
    // This moment lies in the past, so the timer made from it has no time left.
    daily["reset"] = 1000;
    // The edited reply serves one request. The reload after it gets the server's usual answer with
    // a later reset; were the past time sent again, the timer would run out again and the count
    // would climb beyond 2.
    game.Server().AnswerNext("GET", "/v1/game/quest/daily", 200, daily.dump());
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // The first request is the start's and the second is the timer's. The wait accepts more than
    // two so that it can't miss the moment; the exact count is checked at the end.
    ASSERT_TRUE(game.RunUntil([&] { return game.RequestsTo("GET", "/v1/game/quest/daily").size() >= 2; }))
        << game.LogText();
    auto* mediator = game.Find<QuestsPanelMediator>();
    ASSERT_NE(mediator, nullptr);
    // The timer may be absent while the reload is under way, so it is tested for null on each
    // poll. More than 1000 left tells the new timer from the expired one.
    ASSERT_TRUE(game.RunUntil([&] {
        return mediator->DailyTimer() != nullptr && mediator->DailyTimer()->TimeLeft() > 1000.0f;
    })) << "the timer runs to the reloaded reset";
    // Gives a repeated reload time to show itself before the count is taken: one load at the start
    // plus one reload makes 2.
    game.RunFrames(120);
    EXPECT_EQ(game.RequestsTo("GET", "/v1/game/quest/daily").size(), 2u) << "one reload";
}

// A reload that fails holds the request queue under the network error popup, whose reload starts
// the game again: the day's quests are fetched anew and the timer runs to their reset, so the day
// is not left stale.
TEST(QuestsPanelResetGameTest, AFailedReloadGoesOnFromTheErrorPopup) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    std::ifstream file(std::filesystem::path(FD_SCRIPTS_DIR) / ".." /
                       "tools/localserver/data/quests/daily.json");
    ASSERT_TRUE(file.good());
    nlohmann::json daily = nlohmann::json::parse(file);
    daily["reset"] = 1000;
    // Two replies wait for the same address and are used in turn: the start gets the past reset
    // time with status 200, and the reload which that sets off gets the 500.
    game.Server().AnswerNext("GET", "/v1/game/quest/daily", 200, daily.dump());
    game.Server().FailNext(500, R"({"message": "down"})", "/v1/game/quest/daily");
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // Declared outside the wait, so the pointer found by its last poll is still at hand for the
    // press.
    NetworkErrorPopup* popup = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
        popup = game.Find<NetworkErrorPopup>();
        return popup != nullptr && popup->Visible();
    })) << game.LogText();
    EXPECT_EQ(game.RequestsTo("GET", "/v1/game/quest/daily").size(), 2u);
    // From here on `popup` must not be used again, because the press restarts the game and its
    // scene.
    ASSERT_TRUE(game.Press(popup->GetGameObject(), NetworkErrorPopup::kReloadButton));
    ASSERT_TRUE(game.RunUntil([&] {
        // Looked up inside the wait because the restart replaces the mediator; one found before
        // the press would belong to the old scene.
        auto* mediator = game.Find<QuestsPanelMediator>();
        return game.RequestsTo("GET", "/v1/game/quest/daily").size() >= 3 && mediator != nullptr &&
               mediator->DailyTimer() != nullptr && mediator->DailyTimer()->TimeLeft() > 1000.0f;
    })) << game.LogText();
    game.RunFrames(120);
    // One load at the first start, one failed reload and one load at the restart make 3.
    EXPECT_EQ(game.RequestsTo("GET", "/v1/game/quest/daily").size(), 3u);
}

// The sample's level 1 with both its quests collected: its chest is available on the level page; a
// click claims it with the server once ("type" "level", "reward" "[]") and shows the chest received,
// and a second click sends nothing more. A chest with a building asks for one gift bubble for it; one
// without asks for none (the server refuses an empty bubble, which would hold the claim behind it).
TEST(QuestsPanelLevelGameTest, AnAvailableChestIsClaimedOnceAndTurnsReceived) {
    // Each turn builds its own game and server and drops them at its end, so the claim of the
    // first turn doesn't count in the second.
    for (const bool withBuilding : {false, true}) {
        SCOPED_TRACE(withBuilding ? "a chest with a building" : "a chest of coins");
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        WholeGame game(options);
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        const std::filesystem::path data =
            std::filesystem::path(FD_SCRIPTS_DIR) / ".." / "tools/localserver/data";
        std::ifstream playerFile(data / "quests/player-quest.json");
        std::ifstream levelFile(data / "quests/level.json");
        ASSERT_TRUE(playerFile.good() && levelFile.good());
        nlohmann::json records = nlohmann::json::parse(playerFile);
        // The server's JSON carries a quest's status as a number, hence the cast from the enum.
        const int completed = static_cast<int>(UserQuestStates::Completed);
        bool kept = false;
        // The loop variable is a reference, so the change lands in `records` itself. A record
        // without "quest_id" reads as 0 and matches nothing.
        for (nlohmann::json& record : records["available"]) {
            if (record.value("quest_id", 0) == 3002) {
                record["status"] = completed;
                kept = true;
            }
        }
        // Stops the test if the sample no longer holds the quest; otherwise the chest would stay
        // unavailable and the failure would show up far from its cause.
        ASSERT_TRUE(kept) << "the sample keeps quest 3002";
        // The other quest of level 1 gets a record of its own. Each inner pair begins with a
        // string, so nlohmann::json makes one object of the four and not an array of arrays.
        records["available"].push_back({{"quest_id", 3001},
                                        {"status", completed},
                                        {"created_at", 1700000000},
                                        {"conditions_current_achieve", nlohmann::json::array()}});
        game.Server().AnswerNext("GET", "/v1/quest/player-quest", 200, records.dump());
        if (withBuilding) {
            nlohmann::json levels = nlohmann::json::parse(levelFile);
            // Adds a building to the rewards of the first level entry, the one whose chest is
            // pressed below. In the other turn the level data is left to the server's sample.
            levels["quests"][0]["reward"].push_back({{"type", 25}, {"id", 21}, {"amount", 1}, {"level", 1}});
            game.Server().AnswerNext("GET", "/v1/game/quest/level", 200, levels.dump());
        }
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        game.RunFrames(30);
        auto* button = game.Find<QuestsButtonView>();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(game.Press(button->GetGameObject()));
        game.RunFrames(10);
        auto* panel = game.Find<QuestsPanelView>();
        ASSERT_NE(panel, nullptr) << game.LogText();
        // The page is picked by hand, so the test doesn't depend on which page the panel opens by
        // itself.
        panel->GetTabController()->SelectTab(2);
        game.RunFrames(5);
        auto* page = game.Find<LevelQuestsTab>();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetChestState(1), ChestState::Available);
        ChestView* chest = page->Chest();
        ASSERT_NE(chest, nullptr);
        // Taken before the claim, so bubbles asked for earlier are left out of the comparison
        // below.
        const std::size_t bubblesBefore = game.RequestsTo("POST", "/v1/user/droplet/add-item").size();

        ASSERT_TRUE(game.Press(chest->GetGameObject()));
        // Waits until the claim is sent; the frames after it leave time for the reply and for what
        // the reply sets off, such as the gift bubble.
        ASSERT_TRUE(game.WaitForRequests("PUT", "/v1/quest/player-chain-rewards/claim/1", 1))
            << game.LogText();
        game.RunFrames(30);
        const auto claims = game.RequestsTo("PUT", "/v1/quest/player-chain-rewards/claim/1");
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].status, 200);
        EXPECT_EQ(fd::testing::Parameter(claims[0], "type"), "level");
        EXPECT_EQ(fd::testing::Parameter(claims[0], "reward"), "[]");
        const auto bubbles = game.RequestsTo("POST", "/v1/user/droplet/add-item");
        // The count may rise by 1 with a building and by 0 without. The assert also guards
        // `back()` below, which needs a list that isn't empty.
        ASSERT_EQ(bubbles.size(), bubblesBefore + (withBuilding ? 1 : 0));
        if (withBuilding) {
            EXPECT_EQ(bubbles.back().status, 200) << fd::testing::Parameter(bubbles.back(), "buildings");
        }
        // The state is read from the page and from the chest view, as the two could disagree if
        // one of them missed the update.
        EXPECT_EQ(page->GetChestState(1), ChestState::Received);
        EXPECT_EQ(chest->State(), ChestState::Received);

        // The result of the press is left unchecked on purpose: whether a received chest takes the
        // click or not, the number of claims must stay at 1.
        game.Press(chest->GetGameObject());
        game.RunFrames(30);
        EXPECT_EQ(game.RequestsTo("PUT", "/v1/quest/player-chain-rewards/claim/1").size(), 1u)
            << "claimed once";
    }
}

// A weekly chain of 10, 25 and 50 points at 20, its quests unlocked and achieved: the bar runs to 50
// at 20 and the claim button is step 0's; claiming a 10-point quest fills the bar on to 30 and makes
// the 25-point step available.
TEST(QuestsPanelWeeklyGameTest, AClaimFillsTheBarAndMakesTheStepsItReachesAvailable) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    const std::filesystem::path data =
        std::filesystem::path(FD_SCRIPTS_DIR) / ".." / "tools/localserver/data";
    std::ifstream weeklyFile(data / "quests/weekly.json");
    std::ifstream playerFile(data / "quests/player-quest.json");
    ASSERT_TRUE(weeklyFile.good() && playerFile.good());
    nlohmann::json weekly = nlohmann::json::parse(weeklyFile);
    // With no unlock conditions the weekly quests are open from the start, so their rows can be
    // claimed.
    weekly["unlock"] = nlohmann::json::array();
    // The last step sets the length of the bar, so 50 here is the maximum expected below.
    weekly["chain_reward"] = nlohmann::json::parse(
        R"([{"index": 0, "required_points": 10, "reward": [{"type": 20, "id": 0, "amount": 200}]},
            {"index": 1, "required_points": 25, "reward": [{"type": 20, "id": 0, "amount": 300}]},
            {"index": 2, "required_points": 50, "reward": [{"type": 21, "id": 0, "amount": 5}]}])");
    nlohmann::json records = nlohmann::json::parse(playerFile);
    for (nlohmann::json& record : records["available"]) {
        const int id = record.value("quest_id", 0);
        // Both quests are marked as achieved but not yet collected, the state in which a row can
        // be claimed.
        if (id == 2001 || id == 2002) {
            record["status"] = static_cast<int>(UserQuestStates::Achived);
        }
    }
    game.Server().AnswerNext("GET", "/v1/game/quest/weekly", 200, weekly.dump());
    // This reply has to agree with the chain above: same indexes, and 20 points reach step 0 (10)
    // but neither step 1 (25) nor step 2 (50), so step 0 has a status of its own.
    game.Server().AnswerNext(
        "GET", "/v1/quest/player-chain-rewards/weekly", 200,
        R"({"current_points": 20, "current_index": 0, "chain": [{"index": 0, "status": 2}, {"index": 1, "status": 1}, {"index": 2, "status": 1}]})");
    game.Server().AnswerNext("GET", "/v1/quest/player-quest", 200, records.dump());
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    game.RunFrames(30);
    auto* button = game.Find<QuestsButtonView>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(game.Press(button->GetGameObject()));
    game.RunFrames(10);
    auto* panel = game.Find<QuestsPanelView>();
    ASSERT_NE(panel, nullptr) << game.LogText();
    panel->GetTabController()->SelectTab(1);
    game.RunFrames(5);
    auto* page = game.Find<WeeklyQuestTab>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Bar(), nullptr);
    EXPECT_EQ(page->Bar()->_max, 50.0f);
    EXPECT_EQ(page->Bar()->Current(), 20.0f);
    // Both step views are fetched before the claim and `second` is read after it, so the test
    // relies on the page keeping its step views while it updates.
    ChainRewardView* first = page->StepOfIndex(0);
    ChainRewardView* second = page->StepOfIndex(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(page->ChainRewardButton(), first->Button());
    ASSERT_NE(page->Presenter(), nullptr);
    QuestView* row = page->Presenter()->GetView(2001);
    ASSERT_NE(row, nullptr) << game.LogText();

    ASSERT_TRUE(game.Press(row->GetGameObject(), QuestView::kClaimButton));
    // Kept short on purpose: the claim needs a moment to reach the page, but after many more
    // frames the fill could be over and IsFilling() would be false.
    game.RunFrames(2);
    EXPECT_TRUE(page->IsFilling()) << "the bar fills on to the new points";
    ASSERT_NE(second->State(), nullptr);
    EXPECT_EQ(second->State()->Status, QuestChainRewardState::Available) << "25 points are reached";
    // The data holds the new total, 20 + 10 = 30, while the bar is still on its way there, so the
    // steps follow the data and not the drawn bar.
    EXPECT_EQ(game.Get<IWeeklyQuestsData>()->ChainRewardsState().CurrentPoints, 30);

    ASSERT_TRUE(game.RunUntil([&] { return !page->IsFilling(); }));
    // Once filling ends the bar must stand on the target itself, since the comparison with 30 is
    // exact.
    EXPECT_EQ(page->Bar()->Current(), 30.0f);
}

}  // namespace quests_panel_game_tests
}  // namespace fd::test
