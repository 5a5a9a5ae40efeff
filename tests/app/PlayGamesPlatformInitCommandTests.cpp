#include <memory>
#include <string>
#include <vector>

#include "app/startup/PlayGamesPlatformInitCommand.h"
#include "data/prefs/GamePrefs.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/vendor/StandInVendorServices.h"
#include "support/QueltAnalyticsStub.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace play_games_platform_init_command_tests {

// Keeps the sign-in results reported.
class ConnectAnalytics final : public testing::QueltAnalyticsStub {
public:
    void OnConnectGPG(bool success) override { results.push_back(success); }
    std::vector<bool> results;
};

class PlayGamesPlatformInitCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Wiped before the device id is set, so a test starts without a user id or disconnect flag
        // from an earlier one.
        engine::PlayerPrefs::DeleteAll();
        prefs.DeviceId("device-1");
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    std::shared_ptr<PlayGamesPlatformInitCommand> Run() {
        auto command = std::make_shared<PlayGamesPlatformInitCommand>();
        // Lives for this call alone, while the sign-in result arrives later in Drain. Whatever the
        // command needs by then must have been injected here.
        ioc::InjectionBinder binder;
        binder.Bind<IBuildSettings>().ToValue(build);
        binder.Bind<IGamePrefs>().ToValue(prefs);
        binder.Bind<vendor::IPlayGamesPlatform>().ToValue(platform);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        binder.InjectInto(*command);
        command->Execute();
        return command;
    }

    BuildSettings build;
    GamePrefs prefs;
    rx::MainThreadDispatcher dispatcher;
    // Takes the dispatcher by its constructor, so the dispatcher has to stay declared above it:
    // members are initialised in order of declaration.
    vendor::StandInPlayGamesPlatform platform{dispatcher};
    ConnectAnalytics analytics;
};

TEST_F(PlayGamesPlatformInitCommandTest, SignsInAndWaitsForTheResult) {
    platform.SetResult(vendor::SignInStatus::Success, "g-123");
    const auto command = Run();
    EXPECT_TRUE(command->IsRetained());
    // The result is already set on the platform but not delivered; nothing may be stored before
    // the drain.
    EXPECT_TRUE(prefs.PlayGamesPlatformUserId().empty());
    dispatcher.Drain();
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(prefs.PlayGamesPlatformUserId(), "g-123");
    EXPECT_EQ(analytics.results, std::vector<bool>{true});
}

TEST_F(PlayGamesPlatformInitCommandTest, AFailedSignInKeepsTheStoredIdAndGoesOn) {
    // An id from an earlier session makes the difference visible: a failure that stored its empty
    // id would erase it.
    prefs.PlayGamesPlatformUserId("g-old");
    platform.SetResult(vendor::SignInStatus::InternalError, "");
    const auto command = Run();
    dispatcher.Drain();
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(prefs.PlayGamesPlatformUserId(), "g-old");
    EXPECT_EQ(analytics.results, std::vector<bool>{false});
}

// The id goes in a header of every request once stored: one longer than any header may carry is
// not stored, and the start goes on.
TEST_F(PlayGamesPlatformInitCommandTest, AnIdTooLongForAHeaderIsNotStored) {
    prefs.PlayGamesPlatformUserId("g-old");
    // The status is Success, so the length of 5000 characters is the sole reason for the old id to
    // stay.
    platform.SetResult(vendor::SignInStatus::Success, std::string(5000, 'g'));
    const auto command = Run();
    dispatcher.Drain();
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(prefs.PlayGamesPlatformUserId(), "g-old");
}

struct SkipCase {
    const char* name;
    // On its own it stores the configured id; together with useDeviceId it stores the device id
    // instead.
    bool useCustomId;
    bool useDeviceId;
    // The flag is text, not a bool: "1" means disconnected, and an empty text means the player
    // never disconnected.
    const char* disconnected;
    const char* storedId;
};

class PlayGamesSkipTest : public PlayGamesPlatformInitCommandTest,
                          public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PlayGamesSkipTest, FinishesAtOnceWithoutSigningIn) {
    build.UseCustomGameCenterId(GetParam().useCustomId);
    build.UseDeviceIdAsCustomGameCenterId(GetParam().useDeviceId);
    // Set for every row, so the rows that expect an empty or a device id also show that the
    // configured one was passed over.
    build.CustomGameCenterId("g-configured");
    prefs.PlayGamesPlatformDisconnected(GetParam().disconnected);
    const auto command = Run();
    EXPECT_FALSE(command->IsRetained());
    EXPECT_EQ(platform.SignInCount(), 0);
    EXPECT_EQ(prefs.PlayGamesPlatformUserId(), GetParam().storedId);
    EXPECT_TRUE(analytics.results.empty()) << "no sign-in was tried";
}

INSTANTIATE_TEST_SUITE_P(Builds, PlayGamesSkipTest,
                         ::testing::Values(SkipCase{"ConfiguredId", true, false, "", "g-configured"},
                                           SkipCase{"DeviceIdAsId", true, true, "", "device-1"},
                                           SkipCase{"PlayerDisconnected", false, false, "1", ""},
                                           // the disconnect is checked first: the configured id is not stored
                                           SkipCase{"DisconnectedBeforeTheConfiguredId", true, false, "1",
                                                    ""}),
                         [](const auto& row) { return std::string(row.param.name); });

// The flag's value counts, not its presence: "false" is as non-empty as "1", yet the sign-in goes
// ahead.
TEST_F(PlayGamesPlatformInitCommandTest, AFalseDisconnectFlagStillSignsIn) {
    prefs.PlayGamesPlatformDisconnected("false");
    Run();
    // Counted without a drain, as the sign-in starts inside Execute and only its result is
    // delayed.
    EXPECT_EQ(platform.SignInCount(), 1);
}

}  // namespace play_games_platform_init_command_tests
}  // namespace fd::test
