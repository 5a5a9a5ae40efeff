/*
 * Dispatches signals in a running game and checks what the commands behind them leave in the
 * models, the preferences, the server's recorded requests and the log. The tests bring the
 * start-up to its end first, then attach their listeners and only then dispatch, so no
 * announcement is missed. Work that needs the server finishes some frames later, which is why a
 * wait on a condition follows the dispatch. A few extra frames after a wait give a repeated
 * announcement the chance to show up.
 */
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "analytics/social/BaseUserProfile.h"
#include "analytics/social/SocialNetworkSignals.h"
#include "app/startup/CommandLoadPlayerProfile.h"
#include "app/startup/GameLoadingModel.h"
#include "app/startup/SignalOnPlayerProfileLoaded.h"
#include "app/startup/SignalPostLoadingAction.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/clock/ITimerManager.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/signals/Signal.h"
#include "support/WholeGame.h"
#include "ui/framework/UIFilter.h"
#include "ui/popups/BasePopupSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace player_post_game_tests {

using fd::testing::WholeGame;

// Empty on purpose: just the type identity is used, as the key by which a window is asked for, so
// no real window has to be built.
class HudStandIn {};
class BalancePanelStandIn {};

// Runs the profile command in the running game, as the start-up chain will.
class RunProfileCommandSignal : public signals::Signal<> {};

TEST(PlayerDataGameTest, TheProfileCommandLoadsTheProfileSetsTheExperienceAndCountsTheDay) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    game.Server().SetPlayerLevel(2);
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    FarrowdaleGameContext& context = *game.Context();
    // Ties the command to a signal that belongs to this test, so dispatching that signal runs the
    // command on its own.
    context.GetCommandBinder().Bind<RunProfileCommandSignal>().To<CommandLoadPlayerProfile>();
    const auto prefs = game.Get<IGamePrefs>();
    // Puts one earlier day in the list. Entries end with "&", so a counted day must be appended
    // behind it: "1_2000&" becomes "1_2000&", today's key and another "&".
    prefs->SetString(CommandLoadPlayerProfile::kDaysKey, "1_2000&");
    // Taken from the game's own clock, since the machine's date may differ from it.
    const std::string today = CommandLoadPlayerProfile::DayKey(game.Get<ITimerManager>()->CurrentTime());

    std::vector<std::shared_ptr<IPlayerProfile>> announced;
    const signals::ScopedConnection heard = game.Get<SignalOnPlayerProfileLoaded>()->AddListener(
        [&](std::shared_ptr<IPlayerProfile> profile) { announced.push_back(std::move(profile)); });
    // The start-up may have asked for the user already, so the difference is what gets checked.
    const std::size_t before = game.RequestCount("/v1/user");
    game.Get<RunProfileCommandSignal>()->Dispatch();
    ASSERT_TRUE(game.RunUntil([&] { return !announced.empty(); }));
    game.RunFrames(5);

    ASSERT_EQ(announced.size(), 1u);
    // Compares pointers: listeners must receive the very profile object the game has bound, not an
    // equal copy.
    EXPECT_EQ(announced.front(), game.Get<IPlayerProfile>());
    EXPECT_EQ(game.RequestCount("/v1/user") - before, 1u);
    EXPECT_EQ(game.Get<IPlayerExperience>()->CurrentLevel(), 2);
    EXPECT_EQ(prefs->PlayerLevel(), 2);
    EXPECT_EQ(prefs->GetInt(CommandLoadPlayerProfile::kPlayerIdKey), 1);
    EXPECT_EQ(prefs->GetString(CommandLoadPlayerProfile::kDaysKey), "1_2000&" + today + "&");
    EXPECT_TRUE(game.Logged("CommandLoadPlayerProfile released."));
}

// Supplies the names of a network without signing in anywhere. The string is both the key of the
// linked account and the "type" sent to the server.
class GooglePlay final : public ISocialNetworkCommunicator {
public:
    std::string SocialNetworkName() const override { return "google_play_services"; }
    fd::SocialNetworkName SocialNetworkType() const override { return fd::SocialNetworkName::GooglePlay; }
};

TEST(SocialSignInGameTest, ASignInLinksTheSocialAccountAndRecordsItsId) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto profile = game.Get<IPlayerProfile>();
    // Removes a link the profile may have brought along; otherwise the wait below could end before
    // the sign-in has done anything.
    profile->SocialAccounts().erase("google_play_services");
    std::vector<std::string> announced;
    const signals::ScopedConnection heard = game.Get<SignalOnSocialConnectAction>()->AddListener(
        [&](const AuthorizeResult& result) { announced.push_back(result.AuthorizedUser->Id()); });
    // Handed over by address, so it has to live for as long as the sign-in is being handled.
    const GooglePlay network;
    auto user = std::make_shared<BaseUserProfile>();
    user->id = "g-4711";

    game.Get<SignalOnAuthorizeSocialProfile>()->Dispatch(AuthorizeResult{true, user, &network});
    ASSERT_TRUE(game.RunUntil([&] { return profile->SocialAccounts().contains("google_play_services"); }));

    EXPECT_EQ(profile->SocialAccounts().at("google_play_services"), "g-4711")
        << "the social id, not the device id";
    EXPECT_EQ(announced, std::vector<std::string>{"g-4711"});
    // Kept in a variable because the search needs its begin, its end and its result to belong to
    // the same container.
    const auto requests = game.Requests();
    const auto sent = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.path == "/v1/user/social-networking";
    });
    ASSERT_NE(sent, requests.end());
    EXPECT_EQ(sent->method, "POST");
    // Compares the complete set, so an additional parameter fails the test as well.
    EXPECT_EQ(sent->parameters,
              (localserver::Parameters{
                  {"device_type", "android"}, {"type", "google_play_services"}, {"social_id", "g-4711"}}));
    EXPECT_TRUE(game.Get<IPopupManager>()->IsPopupActive(BasePopupSettings::kPopupKind))
        << "the first link is confirmed";
}

TEST(PostLoadingGameTest, TheChainRunsToGameReadyAndOpensTheHudThenTheBalancePanel) {
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Get<UIFilter>().StartupShow = {typeid(HudStandIn),
                                                                    typeid(BalancePanelStandIn)};
    };
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto loading = game.Get<GameLoadingModel>();
    // The chain must not have run yet, or the change to GameReady would prove nothing.
    ASSERT_EQ(loading->LoadingState().Value(), GameLoadingState::Startup);

    std::vector<std::string> events;
    // Holds the connections until the test ends. Declared after events, it is destroyed first, so
    // no listener is left that could write to a destroyed list.
    std::vector<signals::ScopedConnection> heard;
    heard.emplace_back(game.Get<ShowWindowSignal>()->AddListener([&](std::type_index type, const std::any&) {
        if (type == typeid(HudStandIn)) {
            events.emplace_back("HUD");
        } else if (type == typeid(BalancePanelStandIn)) {
            events.emplace_back("balance");
        }
    }));
    heard.emplace_back(game.Get<PostLoadingActionsCompleteSignal>()->AddListener([&] {
        // Reads the state at the moment of the signal, which records whether GameReady was set
        // before completion was announced.
        events.emplace_back(loading->LoadingState().Value() == GameLoadingState::GameReady
                                ? "complete, ready"
                                : "complete, not ready");
    }));
    game.Get<SignalPostLoadingAction>()->Dispatch();
    ASSERT_TRUE(
        game.RunUntil([&] { return loading->LoadingState().Value() == GameLoadingState::GameReady; }));
    // Dispatched again once the game is ready. A second run of the chain would add events and
    // raise the log counts checked below.
    game.Get<SignalPostLoadingAction>()->Dispatch();
    game.RunFrames(5);

    EXPECT_EQ(events, (std::vector<std::string>{"HUD", "balance", "complete, ready"}));
    EXPECT_EQ(game.LogCount("PostLoadingActionsComplete execute."), 1u);
    EXPECT_EQ(game.LogCount("PostLoadingActionsBegin execute."), 1u) << "the chain runs once";
}

}  // namespace player_post_game_tests
}  // namespace fd::test
