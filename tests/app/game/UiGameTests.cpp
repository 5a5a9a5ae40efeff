#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/SignalGameInitialized.h"
#include "data/prefs/GamePrefs.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "data/resources/ResourceSignals.h"
#include "data/resources/ResourcesPolicy.h"
#include "data/settings/IBuildSettings.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using fd::testing::WholeGame;

// The text of an event's parameter; none when the event lacks it.
std::optional<std::string> Text(const analytics::FirebaseEvent& event, const std::string& name) {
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
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) { context.BuildSettings->EnableLiveAnalytics(true); };
    return options;
}

TEST(AnalyticsGameTest, AFreshDevicesFirstLoginReportsBothAuthStagesAndTheCreatedUser) {
    WholeGame game(WithLiveAnalytics());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::string deviceId = GamePrefs().DeviceId();
    ASSERT_FALSE(deviceId.empty()) << "the first login stores the device id the server issued";

    // The first stage goes out before the login, while only the Firebase route is open.
    const auto auth = game.FirebaseEvents("auth");
    ASSERT_EQ(auth.size(), 2u) << game.LogText();
    EXPECT_EQ(Text(auth[0], "stage"), "0");
    EXPECT_EQ(Text(auth[0], "new_user"), "true");
    EXPECT_EQ(Text(auth[0], "player_id"), "");
    EXPECT_EQ(Text(auth[1], "stage"), "1");
    EXPECT_EQ(Text(auth[1], "player_id"), "1");
    EXPECT_TRUE(Text(auth[1], "current_server_name").has_value()) << "the default parameters come along";

    const auto created = game.FirebaseEvents("user_created");
    ASSERT_EQ(created.size(), 1u) << game.LogText();
    EXPECT_EQ(Text(created[0], "is_new_user"), "True");
    EXPECT_EQ(Text(created[0], "player_id"), "1");

    // The device id is the login's credential: no event carries it.
    for (const auto& event : game.Platform().FirebaseAnalytics().Events()) {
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

    game.Get<SignalGameInitialized>()->Dispatch();

    const auto initialized = game.FirebaseEvents("game_initialized");
    ASSERT_EQ(initialized.size(), 1u) << game.LogText();
    EXPECT_TRUE(initialized[0].parameters.empty()) << "built without a map: no default parameters";
}

TEST(ContentGameTest, TheContentPolicyLoadsTheShippedMapAndSpawnerTemplates) {
    // The build settings name the content policy; the test hears when the policy has loaded.
    auto resourcesLoaded = std::make_shared<int>(0);
    WholeGame::Options options;
    options.rebind = [resourcesLoaded](FarrowdaleGameContext& context) {
        context.BuildSettings->ResourcesPolicy(ResourcesPolicyType::LocalContent);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<ResourcesPolicy>().To<ContentResourcesPolicy>().ToSingleton();
        binder.GetInstance<GameResourcesLoadedSignal>()->AddListener(
            [resourcesLoaded] { ++*resourcesLoaded; });
    };
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();

    // The content step of start-up reports the shipped content in; the policy loads from it.
    ASSERT_TRUE(game.StartUntil([&] { return *resourcesLoaded > 0; }));

    const auto policy = game.Get<ResourcesPolicy>();
    ASSERT_NE(dynamic_cast<ContentResourcesPolicy*>(policy.get()), nullptr);
    EXPECT_NE(policy->GlobalMap(), nullptr);
    EXPECT_NE(policy->OrbSpawner(), nullptr);
    EXPECT_NE(policy->BubbleSpawner(), nullptr);
    EXPECT_FALSE(game.Logged("no template builder named")) << game.LogText();
}

}  // namespace
}  // namespace fd::test
