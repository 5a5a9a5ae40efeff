#include <memory>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/vendor/StandInVendorServices.h"
#include "support/WholeGame.h"
#include "ui/popups/GameOverPopupSettings.h"
#include "ui/popups/InfoPopupSettings.h"
#include "ui/popups/InfoPopups.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace info_popup_game_tests {

using fd::testing::WholeGame;

// The confirm button of an info popup shown in the game reports Ok to its caller once, also when
// the player presses it again while the popup fades out.
TEST(InfoPopupGameTest, TheConfirmButtonReportsOkOnceEvenWhenPressedTwice) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    std::vector<PopupResult> results;
    game.Get<IPopupManager>()->ShowForResult(std::make_shared<InfoPopupSettings>("Orbs", "An orb flew away."),
                                             [&results](PopupResult result) { results.push_back(result); });
    InfoPopup* popup = game.Find<InfoPopup>();
    ASSERT_NE(popup, nullptr);
    game.RunFrames(1);
    ASSERT_TRUE(game.Press(popup->GetGameObject(), InfoPopup::kConfirmButton));
    game.Press(popup->GetGameObject(), InfoPopup::kConfirmButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Find<InfoPopup>() == nullptr; }, 600));
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_FALSE(game.Get<IPopupManager>()->IsPopupActive(InfoPopupSettings::kPopupKind));
}

// The server has ended the account's game: the request fails with 701 and the game-over popup
// shows its texts.
TEST(InfoPopupGameTest, ARequestFailingWithGameOverShowsTheGameOverPopup) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    game.Server().FailNext(701, R"({"code": 701, "message": "game over"})", "/v1/event");
    ASSERT_TRUE(game.StartUntil([&] { return game.Find<GameOverPopup>() != nullptr; }));

    GameOverPopup* popup = game.Find<GameOverPopup>();
    EXPECT_TRUE(game.Get<IPopupManager>()->IsPopupActive(GameOverPopupSettings::kPopupKind));
    const engine::GameObject* message = ui::FindDescendant(popup->GetGameObject(), GameOverPopup::kMessage);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(ui::ShownText(*message).empty());
    game.RunFrames(60);
    EXPECT_NE(game.Find<GameOverPopup>(), nullptr) << "the game-over popup stays";
}

// A server that requires a newer build stops the start at the update notice; its button opens the
// store page in the device's browser and quits the game.
TEST(InfoPopupGameTest, TheUpdateNoticeOpensTheStorePageAndQuits) {
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().GetInstance<IBuildSettings>()->CheckBuildVersion(true);
    };
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    game.Server().OverrideNextLogin(R"({"version": "999.0.0"})");
    ASSERT_TRUE(game.StartUntil([&] { return game.Find<InfoPopup>() != nullptr; }));
    game.RunFrames(30);
    EXPECT_EQ(game.StartUpEnds(), 0u) << "the start waits behind the notice";

    InfoPopup* popup = game.Find<InfoPopup>();
    ASSERT_NE(popup, nullptr);
    const engine::GameObject* message = ui::FindDescendant(popup->GetGameObject(), InfoPopup::kMessage);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(ui::ShownText(*message).empty());
    EXPECT_FALSE(game.Engine().App().IsQuitRequested());
    ASSERT_TRUE(game.Press(popup->GetGameObject(), InfoPopup::kConfirmButton));
    ASSERT_TRUE(game.RunUntil([&] { return game.Engine().App().IsQuitRequested(); }, 600));
    EXPECT_EQ(game.Platform().UrlOpener().Opened(),
              std::vector<std::string>{"https://play.example/farrowdale"});
}

}  // namespace info_popup_game_tests
}  // namespace fd::test
