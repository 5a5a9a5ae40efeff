/*
 * Starts whole games against the local server and checks what analytics, the content policy, the
 * UI background and the user report popup do inside them. Each test builds its own WholeGame, runs
 * start-up as far as it needs, triggers one thing, and then reads the result from recorded events,
 * scene objects or the log. What has to differ from the normal set-up goes in through the options'
 * rebind hook, which changes build settings or bindings and is handed over before the game is
 * constructed. Most waits run frames until a condition holds, so they do not depend on an exact
 * frame.
 */
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "analytics/IAnalyticsManager.h"
#include "app/loader/LoaderPanelView.h"
#include "app/root/FarrowdaleGameContext.h"
#include "contracts/app/startup/SignalGameInitialized.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/UISignals.h"
#include "data/prefs/GamePrefs.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiQueries.h"
#include "platform/vendor/StandInVendorServices.h"
#include "support/WholeGame.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiBackground.h"
#include "ui/popups/IUserReportService.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/RecordingUserReportService.h"
#include "ui/popups/UserReportPopupView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace ui_game_tests {

using fd::testing::WholeGame;

// The text of an event's parameter; none when the event lacks it.
std::optional<std::string> Text(const analytics::FirebaseEvent& event, const std::string& name) {
    // The first parameter of that name wins, and ValueText turns its value into text, so numbers
    // and strings are compared alike. A parameter the event lacks gives nullopt, which equals no
    // string, so an EXPECT_EQ on it fails instead of passing as empty text.
    for (const auto& parameter : event.parameters) {
        if (parameter.name == name) {
            return analytics::ValueText(parameter.value);
        }
    }
    return std::nullopt;
}

// The player accepted the agreement and data collection, and the build reports to the analytics
// back ends.
WholeGame::Options WithLiveAnalytics() {
    // The options are returned by value, so a test can still add to them before it builds its
    // game, as the attribution test does with its log channel.
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) { context.BuildSettings->EnableLiveAnalytics(true); };
    return options;
}

TEST(AnalyticsGameTest, AFreshDevicesFirstLoginReportsBothAuthStagesAndTheCreatedUser) {
    WholeGame game(WithLiveAnalytics());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // Read only after start-up, since the login stores it. The assertion below also guards the
    // search at the end of the test: an empty id would be found at position 0 of every text.
    const std::string deviceId = GamePrefs().DeviceId();
    ASSERT_FALSE(deviceId.empty()) << "the first login stores the device id the server issued";

    // The first stage goes out before the login, while only the Firebase route is open.
    const auto auth = game.FirebaseEvents("auth");
    // The count is asserted before the events are indexed, and the checks rely on their order:
    // stage 0 first, then stage 1.
    ASSERT_EQ(auth.size(), 2u) << game.LogText();
    EXPECT_EQ(Text(auth[0], "stage"), "0");
    EXPECT_EQ(Text(auth[0], "new_user"), "true");
    EXPECT_EQ(Text(auth[0], "player_id"), "");
    EXPECT_EQ(Text(auth[1], "stage"), "1");
    EXPECT_EQ(Text(auth[1], "player_id"), "1");
    // Only its presence is checked, so the test does not depend on what the server is called.
    EXPECT_TRUE(Text(auth[1], "current_server_name").has_value()) << "the default parameters come along";

    const auto created = game.FirebaseEvents("user_created");
    ASSERT_EQ(created.size(), 1u) << game.LogText();
    // The case matters: this event spells the flag "True", while the auth event's new_user is
    // "true".
    EXPECT_EQ(Text(created[0], "is_new_user"), "True");
    EXPECT_EQ(Text(created[0], "player_id"), "1");

    // The device id is the login's credential: no event carries it.
    for (const auto& event : game.Platform().FirebaseAnalytics().Events()) {
        // Goes through every recorded event, not just the two kinds above. The parameter name is
        // checked first, then each value is searched, which also catches the id inside a longer
        // text or under another name.
        EXPECT_FALSE(Text(event, "device_id").has_value()) << event.name;
        for (const auto& parameter : event.parameters) {
            EXPECT_EQ(analytics::ValueText(parameter.value).find(deviceId), std::string::npos) << event.name;
        }
    }
}

TEST(AnalyticsGameTest, TheGamesFirstStartIsReportedAsABareName) {
    WholeGame game(WithLiveAnalytics());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    // The test sends the signal itself instead of waiting for start-up to do it; one dispatch must
    // give exactly one event.
    game.Get<SignalGameInitialized>()->Dispatch();

    const auto initialized = game.FirebaseEvents("game_initialized");
    ASSERT_EQ(initialized.size(), 1u) << game.LogText();
    EXPECT_TRUE(initialized[0].parameters.empty()) << "built without a map: no default parameters";
}

// The game scene starts the attribution service (its stand-in here) with the build's keys; the
// manager starts beside it.
TEST(AnalyticsGameTest, TheSceneStartsTheAttributionServiceAndTheManagerStillStarts) {
    WholeGame::Options options = WithLiveAnalytics();
    // Added to the channels already set, because the last check looks for an analytics message in
    // the log.
    options.channels = options.channels | LoggingChannel::Analytics;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    game.Get<IAnalyticsManager>()->InitAnalyticManager("1");

    // Counted after the manager was initialised, so it also shows that the manager does not start
    // the service a second time.
    EXPECT_EQ(game.Platform().AppsFlyer().Starts(), 1);
    EXPECT_TRUE(game.Platform().AppsFlyer().HasReceiver()) << "conversion data is asked for";
    EXPECT_NE(game.LogText().find("AnalyticsManager initialized"), std::string::npos) << game.LogText();
}

TEST(ContentGameTest, TheContentPolicyLoadsTheShippedMapAndSpawnerTemplates) {
    // The build settings name the content policy; the test hears when the policy has loaded.
    auto resourcesLoaded = std::make_shared<int>(0);
    WholeGame::Options options;
    // Both lambdas hold the counter through a shared_ptr copy, so it stays valid for as long as
    // the hook or the signal's listener exists.
    options.rebind = [resourcesLoaded](FarrowdaleGameContext& context) {
        context.BuildSettings->ResourcesPolicy(ResourcesPolicyType::LocalContent);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // A singleton, so the policy fetched at the end of the test is the same instance that
        // start-up loaded, not a new one with nothing in it.
        binder.Bind<ResourcesPolicy>().To<ContentResourcesPolicy>().ToSingleton();
        // The listener is added in the hook, before start-up runs; added later, it could miss the
        // dispatch and the wait below would never end well.
        binder.GetInstance<GameResourcesLoadedSignal>()
            ->AddListener([resourcesLoaded] { ++*resourcesLoaded; })
            .Forget();
    };
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();

    // The content step of start-up reports the shipped content in; the policy loads from it.
    ASSERT_TRUE(game.StartUntil([&] { return *resourcesLoaded > 0; }));

    const auto policy = game.Get<ResourcesPolicy>();
    // Proves that the rebinding took effect; the template checks below would otherwise say nothing
    // about this policy.
    ASSERT_NE(dynamic_cast<ContentResourcesPolicy*>(policy.get()), nullptr);
    EXPECT_NE(policy->GlobalMap(), nullptr);
    EXPECT_NE(policy->OrbSpawner(), nullptr);
    EXPECT_NE(policy->BubbleSpawner(), nullptr);
    EXPECT_FALSE(game.Logged("no template builder named")) << game.LogText();
}

// ---- the UI background ----

TEST(UiBackgroundGameTest, WithTheLoaderOnTopTheBackgroundReturnsToItsRestingLook) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    auto* background = game.Find<UiBackground>();
    ASSERT_NE(background, nullptr) << "the scene has a UI background";
    auto* manager = game.Find<UIManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Background(), background) << "the UI manager moves it";
    // Checked first because back() on an empty list is undefined. The last entry is the front
    // panel, and the test needs that to be the loader.
    ASSERT_FALSE(manager->ActiveUi().empty());
    ASSERT_EQ(manager->ActiveUi().back().first, std::type_index(typeid(LoaderPanelView)));

    // A look of its own, as a panel over the loader would have given it.
    BackgroundMoveState look;
    look.isImplemented = true;
    look.circleLightRadius = 0.1f;
    look.lineEnd = 0.9f;
    look.transitionTime = 0.1f;
    background->SetBackground(look);
    // Both conditions are needed: right after the call the background may not be moving yet, and
    // the state must have arrived at the new look before the way back can be tested.
    ASSERT_TRUE(
        game.RunUntil([&] { return !background->IsMoving() && background->CurrentState() == look; }, 60));

    // The loader comes to the front again: the UI manager reads the top panel.
    game.Get<SetWindowLastSiblingSignal>()->Dispatch(typeid(LoaderPanelView));
    ASSERT_TRUE(game.RunUntil(
        [&] { return !background->IsMoving() && background->CurrentState() == background->DefaultState(); },
        200))
        << "circle light radius " << background->CurrentState().circleLightRadius;
    // The radius is also read from the material, so the default has to reach what is drawn and not
    // just the stored state.
    EXPECT_FLOAT_EQ(background->Material().Circle[2], background->DefaultState().circleLightRadius);
}

// ---- the user report from the network error popup ----

std::string Field(const UserReport& report, const std::string& name) {
    for (const auto& [key, value] : report.Fields) {
        if (key == name) {
            return value;
        }
    }
    return "<none>";
}

TEST(UserReportGameTest, TheErrorPopupsReportButtonSendsTheReportThroughTheService) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // The live event cannot be read: the network error popup comes up.
    game.Server().FailNext(500, "{}", "/v1/event");
    // The failure was queued before start-up runs, so the request for the event meets it. Start-up
    // is driven no further than the moment the popup exists.
    ASSERT_TRUE(game.StartUntil([&] { return game.Find<NetworkErrorPopup>() != nullptr; }));

    ASSERT_TRUE(
        game.Press(game.Find<NetworkErrorPopup>()->GetGameObject(), NetworkErrorPopup::kSendReportButton));
    game.RunFrames(1);
    auto* report = game.Find<UserReportPopupView>();
    ASSERT_NE(report, nullptr) << "the report button opens the user report popup";
    ASSERT_NE(game.Find<NetworkErrorPopup>(), nullptr) << "the error popup stays open beneath it";
    // The text goes straight into the input field and has to be there before the send button is
    // pressed, since the description and the summary are both made from it.
    ui::FindDescendant(report->GetGameObject(), UserReportPopupView::kMessageInput)
        ->GetComponent<ui::InputField>()
        ->SetText("The event never loads");
    ASSERT_TRUE(game.Press(report->GetGameObject(), UserReportPopupView::kSendButton));

    // Held here: a sent report restarts the game, and the service goes with its context.
    const auto service =
        std::dynamic_pointer_cast<RecordingUserReportService>(game.Get<IUserReportService>());
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return !service->SentReports().empty(); }, 600));
    const UserReport& sent = *service->SentReports().front();
    EXPECT_EQ(Field(sent, "Description"), "The event never loads");
    EXPECT_EQ(Field(sent, "Server"), game.Server().BaseUrl());
    // The message has 21 characters; the summary keeps the first 17 and adds three dots, 20 in
    // all, while the description above keeps the whole text.
    EXPECT_EQ(sent.Summary, "Bug Report: The event never l...");
    ASSERT_FALSE(sent.Attachments.empty());
    // The log is expected as the last attachment, so one added after it would break these checks.
    const UserReportAttachment& log = sent.Attachments.back();
    EXPECT_EQ(log.Name, "Log");
    const std::string logText(log.Data.begin(), log.Data.end());
    // The log opens with a line naming the server, ahead of the logged messages.
    EXPECT_TRUE(logText.starts_with("Server: " + game.Server().BaseUrl() + "\n")) << logText;
    EXPECT_NE(logText.find("/v1/event"), std::string::npos)
        << "the failed request is in the log: " << logText;
    // Read from the stored preferences and not through the game, whose context may already be gone
    // after the restart. The text searched is the attachment, which is what leaves the device.
    const std::string deviceId = GamePrefs().DeviceId();
    ASSERT_FALSE(deviceId.empty());
    EXPECT_EQ(logText.find(deviceId), std::string::npos) << "a report never carries the device id";
    EXPECT_FALSE(game.Logged("Can't send userReport")) << game.LogText();
}

}  // namespace ui_game_tests
}  // namespace fd::test
