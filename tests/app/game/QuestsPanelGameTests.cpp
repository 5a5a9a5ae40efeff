#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "contracts/triggers/IConditionsGroup.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "core/clock/ITimer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestsService.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HudView.h"
#include "ui/hud/panels/QuestsButtonView.h"
#include "ui/panels/quests/QuestView.h"
#include "ui/panels/quests/QuestsPanelMediator.h"
#include "ui/panels/quests/QuestsPanelView.h"
#include "ui/panels/quests/WeeklyQuestTab.h"
#include "ui/popups/NetworkErrorPopup.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quests_panel_game_tests {

using fd::testing::WholeGame;

class QuestsPanelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        game->RunFrames(30);
    }

    QuestsButtonView* Button() const { return game->Find<QuestsButtonView>(); }
    std::string Counter() const {
        QuestsButtonView* button = Button();
        engine::GameObject* counter =
            button != nullptr ? button->GetGameObject().FindInChildren(QuestsButtonView::kCounter) : nullptr;
        auto* label = counter != nullptr ? counter->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "no counter";
    }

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
    const auto quests = game->Get<QuestsService>();
    const auto weekly = quests->WeeklyConditionsGroup();
    ASSERT_NE(weekly, nullptr);
    EXPECT_FALSE(weekly->Triggered()) << "the weekly quests are still locked";
    EXPECT_EQ(panel->GetTabController()->CurrentTabIndex(), 1) << "the weekly page, locked, has a claim";
    // The weekly bar runs to the last step's 30 points and shows the player's 10; the claim button
    // the prompts point at is the step those points reached.
    auto* page = game->Find<WeeklyQuestTab>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Bar(), nullptr);
    EXPECT_EQ(page->Bar()->_max, 30.0f);
    EXPECT_EQ(page->Bar()->Current(), 10.0f);
    ChainRewardView* first = page->StepOfIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(page->ChainRewardButton(), first->Button());
    EXPECT_TRUE(first->IsPulsing()) << "an available step pulses";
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
    std::ifstream file(std::filesystem::path(FD_SCRIPTS_DIR) / ".." /
                       "tools/localserver/data/quests/daily.json");
    ASSERT_TRUE(file.good());
    nlohmann::json daily = nlohmann::json::parse(file);
    daily["reset"] = 1000;
    game.Server().AnswerNext("GET", "/v1/game/quest/daily", 200, daily.dump());
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.RunUntil([&] { return game.RequestsTo("GET", "/v1/game/quest/daily").size() >= 2; }))
        << game.LogText();
    auto* mediator = game.Find<QuestsPanelMediator>();
    ASSERT_NE(mediator, nullptr);
    ASSERT_TRUE(game.RunUntil([&] {
        return mediator->DailyTimer() != nullptr && mediator->DailyTimer()->TimeLeft() > 1000.0f;
    })) << "the timer runs to the reloaded reset";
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
    game.Server().AnswerNext("GET", "/v1/game/quest/daily", 200, daily.dump());
    game.Server().FailNext(500, R"({"message": "down"})", "/v1/game/quest/daily");
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    NetworkErrorPopup* popup = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
        popup = game.Find<NetworkErrorPopup>();
        return popup != nullptr && popup->Visible();
    })) << game.LogText();
    EXPECT_EQ(game.RequestsTo("GET", "/v1/game/quest/daily").size(), 2u);
    ASSERT_TRUE(game.Press(popup->GetGameObject(), NetworkErrorPopup::kReloadButton));
    ASSERT_TRUE(game.RunUntil([&] {
        auto* mediator = game.Find<QuestsPanelMediator>();
        return game.RequestsTo("GET", "/v1/game/quest/daily").size() >= 3 && mediator != nullptr &&
               mediator->DailyTimer() != nullptr && mediator->DailyTimer()->TimeLeft() > 1000.0f;
    })) << game.LogText();
    game.RunFrames(120);
    EXPECT_EQ(game.RequestsTo("GET", "/v1/game/quest/daily").size(), 3u);
}

}  // namespace quests_panel_game_tests
}  // namespace fd::test
