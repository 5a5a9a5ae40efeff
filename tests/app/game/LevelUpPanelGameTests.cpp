/*
 * Runs the whole game against a local server that serves a small level table, and checks when the
 * level-up panel opens and when its awards reach the wallet. A gain of experience changes the
 * level first; the panel follows once the experience icon has landed, the wait for it has run out,
 * or loading has finished. Products arrive as the panel opens and currencies as it closes, so the
 * tests read the wallet before the gain and again after each step. Openings are counted through a
 * signal, which catches a second opening even after the panel has gone.
 */
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/startup/GameLoadingModel.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/signals/Signal.h"
#include "player/IPlayerResources.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/PlayerExperience.h"
#include "player/levelup/LevelUpPanelView.h"
#include "support/WholeGame.h"
#include "vocabulary/AddItemSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace level_up_panel_game_tests {

using fd::testing::WholeGame;

// The id that value_1 holds in the table's awards of action_type 5; value_2 is the amount, so
// those entries give 4 and 3 of it.
constexpr int kProduct = 1;

// The local server's level table with product awards: level 1 (index 1) gives 4 of product 1,
// 250 coins and 5 premium coins; level 2 gives 3 of product 1, 100 coins and 10 energy.
constexpr const char* kLevels = R"({
  "config": 3,
  "levels": [
    {"id": 1, "experience": 50, "gift_box_type": 0, "award_actions": []},
    {"id": 2, "experience": 150, "gift_box_type": 1, "award_actions": [
      {"id": 201, "action_type": 5, "params": [{"attribute_name": "value_1", "value": "1"},
                                               {"attribute_name": "value_2", "value": "4"}]},
      {"id": 202, "action_type": 2, "params": [{"attribute_name": "value_1", "value": "250"}]},
      {"id": 203, "action_type": 3, "params": [{"attribute_name": "value_1", "value": "5"}]}
    ]},
    {"id": 3, "experience": 400, "gift_box_type": 1, "award_actions": [
      {"id": 301, "action_type": 5, "params": [{"attribute_name": "value_1", "value": "1"},
                                               {"attribute_name": "value_2", "value": "3"}]},
      {"id": 302, "action_type": 2, "params": [{"attribute_name": "value_1", "value": "100"}]},
      {"id": 303, "action_type": 14, "params": [{"attribute_name": "value_1", "value": "10"}]}
    ]},
    {"id": 4, "experience": 900, "gift_box_type": 2, "award_actions": []}
  ]
})";

// The game logged in against the local server with the profile loaded and the wallet started,
// the level table above loaded, and the player at level 0 with no experience.
class LevelUpPanelGameTest : public ::testing::Test {
protected:
    // The order matters: the table goes to the server before the game starts, and the profile has
    // to arrive before Init is called on it. A fatal assertion here makes googletest skip the test
    // body, so no test runs on a half-prepared game.
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        game.Server().SetBalance("/v1/game/level", kLevels);
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        profile = game.Get<IPlayerProfile>();
        experience = game.Get<IPlayerExperience>();
        wallet = game.Get<IPlayerResources>();
        bool received = false;
        game.Get<IServerCommunicator>()->Endpoints<IProfileEndpoints>().LoadUserProfile(
            nullptr, [&](std::shared_ptr<IPlayerProfile>) { received = true; });
        ASSERT_TRUE(game.RunUntil([&] { return received; }));
        profile->Init();
        bool loaded = false;
        game.Get<IUserLevelsData>()->LoadData(*game.Get<IServerCommunicator>(),
                                              *game.Get<ILocalDataManager>(),
                                              [&](IGameBalanceData&) { loaded = true; });
        ASSERT_TRUE(game.RunUntil([&] { return loaded; }));
        // Set after both loads, so that nothing the loaded profile brought can shift the sums the
        // tests rely on.
        experience->CurrentLevel(0);
        experience->CurrentExperience(0);
        // Connected last, so only openings after the set-up count. Windows of other types add 0.
        opened = game.Get<WindowOpenedSignal>()->AddListener([this](std::type_index type) {
            opens += type == std::type_index(typeid(LevelUpPanelView)) ? 1 : 0;
        });
    }

    // Null also when the view still exists but is hidden, so a null result is how the tests see
    // that the panel has closed.
    LevelUpPanelView* Panel() const {
        LevelUpPanelView* panel = game.Find<LevelUpPanelView>();
        return panel != nullptr && panel->Visible() ? panel : nullptr;
    }
    // Adds up the entries of kProduct and gives 0 when there are none. The tests compare the
    // result with an earlier reading, so the starting amount does not matter.
    int Products() const {
        int count = 0;
        for (const auto& [product, amount] : wallet->PlayerProducts()) {
            count += product == kProduct ? amount : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order, so the connection and the shared pointers below are
    // released while the game still exists. Keep the game first.
    WholeGame game;
    std::shared_ptr<IPlayerProfile> profile;
    std::shared_ptr<IPlayerExperience> experience;
    std::shared_ptr<IPlayerResources> wallet;
    int opens = 0;
    signals::ScopedConnection opened;
};

TEST_F(LevelUpPanelGameTest, ALevelUpOpensThePanelWhenTheIconLandsAndItsAwardsReachTheWalletOnce) {
    // The server has to agree with the level the gain leads to: 60 is past the first entry's 50
    // and short of the second's 150, so that is level 1.
    game.Server().SetPlayerLevel(1);
    const int soft = wallet->SoftCurrency();
    const int hard = wallet->HardCurrency();
    const int products = Products();

    // Experience gained with its icon: the level-up waits for the server, then for the icon.
    experience->AddExperience(60, true, false);
    ASSERT_TRUE(game.RunUntil([&] { return experience->CurrentLevel() == 1; }));
    game.RunFrames(30);
    EXPECT_EQ(opens, 0) << "the icon has not landed yet";
    EXPECT_TRUE(experience->WaitUntilLevelUpPopupOpened()) << "drags wait from the start of the level-up";

    // The icon flies to the experience counter; its landing opens the panel.
    game.Get<AddRewardItemSignal>()->Dispatch(
        AddItemSettings(FlyDestinationType::Experience, Vector3F(), 60, nullptr, nullptr));
    ASSERT_TRUE(game.RunUntil([&] { return opens > 0; }));
    LevelUpPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(experience->WaitUntilLevelUpPopupOpened()) << "drags work once the panel is open";
    // The code counts levels from 0 and the panel from 1, so level 1 reads "2".
    EXPECT_EQ(panel->LevelText(), "2");
    EXPECT_EQ(Products(), products + 4) << "the products are granted on open";
    EXPECT_EQ(wallet->SoftCurrency(), soft) << "the coins wait for the close";

    ASSERT_TRUE(game.Press(panel->GetGameObject(), LevelUpPanelView::kRewardBoxButton));
    ASSERT_TRUE(game.RunUntil([&] { return Panel() == nullptr; }));
    // The extra frames give a late or repeated grant time to show up before the totals are
    // compared.
    game.RunFrames(120);

    EXPECT_EQ(opens, 1);
    EXPECT_EQ(Products(), products + 4);
    EXPECT_EQ(wallet->SoftCurrency(), soft + 250);
    EXPECT_EQ(wallet->HardCurrency(), hard + 5);
}

// Experience gained with animation whose icon never flies: the level-up waits for the icon only
// for the bound, then the panel opens as if it had landed.
TEST_F(LevelUpPanelGameTest, ALevelUpWhoseIconNeverLandsOpensThePanelAfterTheBound) {
    game.Server().SetPlayerLevel(1);
    experience->AddExperience(60, true, false);
    ASSERT_TRUE(game.RunUntil([&] { return experience->CurrentLevel() == 1; }));
    int frames = 0;
    // The predicate counts its own calls, so frames measures the wait. At 60 frames a second the
    // limit is the bound plus half a second, and the check below accepts at most 2 frames less
    // than the bound.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            ++frames;
            return opens > 0;
        },
        static_cast<int>(PlayerExperience::kMaxExperienceIconWait * 60.0) + 30))
        << "the level-up still waits for an icon that never flies";
    EXPECT_GE(frames, static_cast<int>(PlayerExperience::kMaxExperienceIconWait * 60.0) - 2)
        << "the icon was not waited for";
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->LevelText(), "2");
    EXPECT_FALSE(experience->WaitUntilLevelUpPopupOpened());
}

TEST_F(LevelUpPanelGameTest, AJumpDuringThePostLoadingActionsOpensOnceTheGameIsReadyWithEveryLevelsAwards) {
    game.Get<GameLoadingModel>()->SetLoadingState(GameLoadingState::PostLoadingActions);
    game.Server().SetPlayerLevel(2);
    const int soft = wallet->SoftCurrency();
    const int hard = wallet->HardCurrency();
    const int products = Products();

    // 210 covers the 50 and 150 of the first two entries with 10 over and stays short of the
    // third's 400, so one gain takes the player from level 0 to level 2.
    experience->AddExperience(50 + 150 + 10, true, true);
    ASSERT_TRUE(game.RunUntil([&] { return experience->CurrentLevel() == 2; }));
    game.RunFrames(30);
    EXPECT_EQ(Panel(), nullptr) << "the panel waits for the game to be ready";
    EXPECT_TRUE(experience->WaitUntilLevelUpPopupOpened()) << "and drags wait with it";
    EXPECT_EQ(Products(), products);

    game.Get<GameLoadingModel>()->SetLoadingState(GameLoadingState::GameReady);
    ASSERT_TRUE(game.RunUntil([&] { return opens > 0; }));
    EXPECT_FALSE(experience->WaitUntilLevelUpPopupOpened());
    EXPECT_EQ(Products(), products + 4 + 3) << "the skipped level's products are folded in";

    // Closed without a tap: the other awards of both levels are granted as it closes.
    game.Get<HideWindowSignal>()->Dispatch(typeid(LevelUpPanelView));
    ASSERT_TRUE(game.RunUntil([&] { return Panel() == nullptr; }));
    game.RunFrames(120);
    // Level 1 gives 250 coins and level 2 gives 100, 350 in all; the 5 premium coins come from
    // level 1 alone.
    EXPECT_EQ(wallet->SoftCurrency(), soft + 250 + 100);
    EXPECT_EQ(wallet->HardCurrency(), hard + 5) << "the skipped level's premium coins are granted too";
    EXPECT_EQ(Products(), products + 7);
    EXPECT_EQ(opens, 1);
}

}  // namespace level_up_panel_game_tests
}  // namespace fd::test
