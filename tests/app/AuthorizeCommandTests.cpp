/*
 * Drives AuthorizeCommand through logins that the tests answer by hand. The fixture starts a game
 * context, Run binds doubles into it and executes an injected command, and the test then calls the
 * kept login callback with a map of answer fields. What follows shows in whether the command
 * finishes, which popup appears and what was stored. Listeners on three signals write into one
 * shared events list, so the order of the announcements can be checked too. Parameterised suites
 * vary the versions, the store link, the migration flag and the version texts.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StartupTestDoubles.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/AuthorizeCommand.h"
#include "contracts/app/startup/AuthorizationStartedSignal.h"
#include "contracts/app/startup/AuthorizationSuccessSignal.h"
#include "contracts/app/startup/SignalUserCreated.h"
#include "data/prefs/GamePrefs.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/LinksConfigsHolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/vendor/StandInVendorServices.h"
#include "server/ServerFakes.h"
#include "support/GameContext.h"
#include "ui/popups/StartupPopupSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace authorize_command_tests {

using Answer = std::map<std::string, std::string>;

// The isNewUser field carries the device id that the login sent, not a yes or no. An empty text
// leads to "created true 4711", while "stored-device" leads to "created false 4711".
Answer LoginAnswer(const std::string& sentDeviceId) {
    return {{"version", "1.0.0"},
            {"id", "4711"},
            {"time", "1700000123"},
            {"device_id", "issued-device"},
            {"isNewUser", sentDeviceId}};
}

class AuthorizeCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        build.CheckBuildVersion(true);
        links.GoogleAppUrl("https://store.example/app");
        // The scoped connections have to be kept, since a listener is cut off when its connection
        // is destroyed. The vector is declared after the context, so the listeners go before the
        // signals do.
        connections.push_back(started.AddListener([this] { events.push_back("started"); }));
        connections.push_back(created.AddListener([this](bool newUser, const std::string& id) {
            events.push_back("created " + std::string(newUser ? "true " : "false ") + id);
        }));
        connections.push_back(
            success.AddListener([this](const std::string& id) { events.push_back("success " + id); }));
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    // Called from the initializer of binder, before SetUp runs. The build settings and the engine
    // are handed over without being copied, so a test can still change the version check
    // afterwards and can see the quit request on its own engine.
    FarrowdaleGameContext& StartContext() {
        testing::GameContextValues values;
        values.engine = &engine;
        values.buildSettings = testing::Unowned<IBuildSettings>(build);
        return testing::StartGameContext(context, std::move(values));
    }

    // Binds the doubles, injects the command and executes it up to the login request, which stays
    // open until the test answers it. Links, prefs and build settings that a test wants to vary
    // are therefore set before this call. The caller keeps the returned pointer to ask for the
    // command's state after the answer.
    std::shared_ptr<AuthorizeCommand> Run(const std::string& installedVersion = "1.0.0") {
        auto command = std::make_shared<AuthorizeCommand>();
        ServerFacadeKeys::Bind(binder).ToValue(communicator);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<ITimerManager>().ToValue(timers);
        binder.Bind<IGamePrefs>().ToValue(prefs);
        binder.Bind<IAnalyticsManager>().ToValue(analyticsManager);
        binder.Bind<LinksConfigsHolder>().ToValue(links);
        binder.Bind<IAuthorizationAnalytics>().ToValue(authAnalytics);
        binder.Bind<vendor::ICrashReporter>().ToValue(crash);
        binder.Bind<vendor::IUrlOpener>().ToValue(browser);
        binder.InjectInto(*command);
        // The installed version has to be set before Execute, because the login answer is judged
        // against it.
        command->InstalledVersion(installedVersion);
        command->Execute();
        return command;
    }

    StartupCommunicator communicator;
    AnsweringPopupManager popups;
    BuildSettings build;
    // The engine whose application the context binds (the upgrade popup quits it).
    engine::Engine engine;
    // The game's context over these build settings, with its signals; the services are doubles.
    FarrowdaleGameContext context;
    // Members are initialized in the order of their declaration: build, engine and context must
    // stand above this line, and the three signals taken from the binder below it.
    ioc::InjectionBinder& binder = StartContext().GetInjectionBinder();
    AuthorizationStartedSignal& started = *binder.GetInstance<AuthorizationStartedSignal>();
    AuthorizationSuccessSignal& success = *binder.GetInstance<AuthorizationSuccessSignal>();
    SignalUserCreated& created = *binder.GetInstance<SignalUserCreated>();
    FixedTimerManager timers;
    GamePrefs prefs;
    RecordingAnalyticsManager analyticsManager;
    LinksConfigsHolder links;
    RecordingAuthorizationAnalytics authAnalytics;
    vendor::RecordingCrashReporter crash;
    vendor::RecordingUrlOpener browser;
    std::vector<signals::ScopedConnection> connections;
    std::vector<std::string> events;
};

// Follows a login from request to finish: the command is retained while the answer is outstanding
// and finishes within the callback.
TEST_F(AuthorizeCommandTest, FirstLoginStoresTheIssuedDeviceIdAndAnnouncesANewPlayer) {
    const auto command = Run();
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    ASSERT_EQ(communicator.logins.size(), 1u);
    EXPECT_TRUE(command->IsRetained());
    // Set after the request and before the answer, so that finding it false later proves that
    // handling the answer cleared it.
    prefs.SetBool("authorize_with_reward", true);

    communicator.logins[0](LoginAnswer(""));
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(prefs.DeviceId(), "issued-device");
    EXPECT_FALSE(prefs.GetBool("authorize_with_reward"));
    EXPECT_EQ(timers.now, 1700000123);
    EXPECT_EQ(analyticsManager.playerIds, std::vector<std::string>{"4711"});
    // The new player is announced before the success signal, and a listener of the latter may
    // count on that order.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "created true 4711", "success 4711"}));
    EXPECT_EQ(authAnalytics.events,
              (std::vector<std::string>{"before  true", "version 1.0.0 1.0.0 pass", "after 4711 true"}));
}

TEST_F(AuthorizeCommandTest, TheDeviceIdNeverReachesTheCrashReporterOrAnalytics) {
    prefs.DeviceId("stored-device");
    const auto command = Run();
    communicator.logins[0](LoginAnswer("stored-device"));
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(crash.UserIds(), std::vector<std::string>{"4711"});
    // Searching for "device" catches the stored id "stored-device" as well as the newly issued
    // "issued-device".
    for (const std::string& event : authAnalytics.events) {
        EXPECT_EQ(event.find("device"), std::string::npos) << event;
    }
    for (const std::string& event : events) {
        EXPECT_EQ(event.find("device"), std::string::npos) << event;
    }
    EXPECT_EQ(events.at(1), "created false 4711") << "a login that carried a device id is no new player";
}

// The deprecated flag says whether the server's version counts as newer than the installed one,
// which is when the update popup is due.
struct VersionCase {
    const char* name;
    const char* installed;
    const char* server;
    bool deprecated;
};

class BuildVersionTest : public AuthorizeCommandTest, public ::testing::WithParamInterface<VersionCase> {};

// Runs one login per row and checks both outcomes with the same lines: a deprecated build gets the
// popup and stays unfinished, any other build finishes without it.
TEST_P(BuildVersionTest, ANewerServerVersionShowsTheUpdatePopupAndStopsTheChain) {
    const auto command = Run(GetParam().installed);
    Answer answer = LoginAnswer("");
    answer["version"] = GetParam().server;
    communicator.logins[0](answer);

    const auto popup = popups.Last<UpgradeApplicationPopupSettings>();
    EXPECT_EQ(popup != nullptr, GetParam().deprecated);
    EXPECT_EQ(command->IsFinished(), !GetParam().deprecated);
    // One event is "started" alone; three are "started", "created" and "success". A deprecated
    // build thus stops before the player is announced.
    EXPECT_EQ(events.size(), GetParam().deprecated ? 1u : 3u);
    EXPECT_EQ(prefs.DeviceId(), "issued-device") << "the device id is kept in either case";
    if (popup != nullptr) {
        EXPECT_EQ(popup->PopupKind(), "InfoPopup");
        // Showing the popup must not quit by itself; the request is expected after the Ok answer.
        EXPECT_FALSE(engine.App().IsQuitRequested());
        // The index of the popup shown last.
        popups.Answer(popups.shown.size() - 1, PopupResult::Ok);
        EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://store.example/app"});
        EXPECT_TRUE(engine.App().IsQuitRequested()) << "the store button quits the application";
    }
}

struct StoreUrlCase {
    const char* name;
    const char* url;
    bool opened;
};

class UpdateStorePageTest : public AuthorizeCommandTest,
                            public ::testing::WithParamInterface<StoreUrlCase> {};

// Only a secure web address reaches the device's browser; the application quits either way.
TEST_P(UpdateStorePageTest, TheUpdateButtonOpensOnlyAnHttpsStorePageAndQuits) {
    // Replaces the link from SetUp and has to come before Run, which binds the holder and starts
    // the login.
    links.GoogleAppUrl(GetParam().url);
    const auto command = Run("1.0.0");
    Answer answer = LoginAnswer("");
    // Version 2.0.0 against the installed 1.0.0 forces the update popup, so the rows differ in
    // nothing but the link.
    answer["version"] = "2.0.0";
    communicator.logins[0](answer);
    // Besides its own check, this stops the test when no popup came up; with an empty list, size()
    // - 1 below would wrap round to a huge index.
    ASSERT_NE(popups.Last<UpgradeApplicationPopupSettings>(), nullptr);

    popups.Answer(popups.shown.size() - 1, PopupResult::Ok);
    EXPECT_EQ(browser.Opened().size(), GetParam().opened ? 1u : 0u);
    EXPECT_TRUE(engine.App().IsQuitRequested());
}

// The empty link shows that quitting does not depend on having a page to open.
INSTANTIATE_TEST_SUITE_P(Urls, UpdateStorePageTest,
                         ::testing::Values(StoreUrlCase{"Https", "https://store.example/app", true},
                                           StoreUrlCase{"PlainHttp", "http://store.example/app", false},
                                           StoreUrlCase{"OtherScheme", "market://details?id=x", false},
                                           StoreUrlCase{"Empty", "", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AuthorizeCommandTest, ClosingTheUpdateNoticeWithoutItsButtonNeitherOpensNorQuits) {
    const auto command = Run("1.0.0");
    Answer answer = LoginAnswer("");
    answer["version"] = "2.0.0";
    communicator.logins[0](answer);
    // Cancel stands for closing the popup without pressing its button, so neither the browser nor
    // the quit request may be touched.
    popups.Answer(popups.shown.size() - 1, PopupResult::Cancel);
    EXPECT_TRUE(browser.Opened().empty());
    EXPECT_FALSE(engine.App().IsQuitRequested());
}

// Parts are compared as numbers from left to right, and a part left out counts as -1. "1.4" is
// therefore older than "1.4.0", as -1 is less than 0 in the third place. "1.10.0" is newer than
// "1.9.9", as 10 is greater than 9, although a comparison of the texts would say the opposite.
INSTANTIATE_TEST_SUITE_P(Versions, BuildVersionTest,
                         ::testing::Values(VersionCase{"Same", "1.4.0", "1.4.0", false},
                                           VersionCase{"InstalledNewer", "1.4.0", "1.3.9", false},
                                           VersionCase{"MissingBuildComponentIsOlder", "1.4", "1.4.0", true},
                                           VersionCase{"ServerNewerMinor", "1.4.2", "1.5", true},
                                           VersionCase{"MultiDigit", "1.10.0", "1.9.9", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// "one" yields no version to compare, so the command can call the build neither current nor
// outdated. It stays unfinished after "started", and no popup is shown.
TEST_F(AuthorizeCommandTest, AServerVersionThatCannotBeReadStopsTheLoginWithoutTheUpdatePopup) {
    const auto command = Run();
    Answer answer = LoginAnswer("");
    answer["version"] = "one";
    communicator.logins[0](answer);
    EXPECT_FALSE(command->IsFinished());
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AuthorizeCommandTest, VersionCheckOffLetsAnyVersionPass) {
    // Overrides the setting made in SetUp. With the check on, 0.1 against 9.0.0 would bring up the
    // update popup.
    build.CheckBuildVersion(false);
    const auto command = Run("0.1");
    Answer answer = LoginAnswer("");
    answer["version"] = "9.0.0";
    communicator.logins[0](answer);
    EXPECT_TRUE(command->IsFinished());
    EXPECT_TRUE(popups.shown.empty());
}

// Migration takes two answers: the login answer with need_migration makes the command ask the
// server for the reward, and the reward brings up the popup. The command waits through both.
TEST_F(AuthorizeCommandTest, MigrationPopupContinuesOnlyOnCancel) {
    const auto command = Run();
    Answer answer = LoginAnswer("");
    answer["need_migration"] = "true";
    communicator.logins[0](answer);
    EXPECT_FALSE(command->IsFinished());
    ASSERT_EQ(communicator.migrations.size(), 1u);
    communicator.migrations[0](MigrationReward{});
    ASSERT_NE(popups.Last<MigratePlayerPopupSettings>(), nullptr);

    // The same popup is answered twice to compare the two results on one command: Ok leaves it
    // waiting, Cancel lets it finish.
    popups.Answer(0, PopupResult::Ok);
    EXPECT_FALSE(command->IsFinished()) << "the popup reloads the game itself after a migration";
    popups.Answer(0, PopupResult::Cancel);
    EXPECT_TRUE(command->IsFinished());
}

// An empty optional means that the field is left out of the answer, which differs from a field
// with an empty text.
struct MigrationFlagCase {
    const char* name;
    std::optional<std::string> value;
};

class MigrationFlagTest : public AuthorizeCommandTest,
                          public ::testing::WithParamInterface<MigrationFlagCase> {};

// In each of these rows the login must finish in the callback, without asking the server for a
// migration reward.
TEST_P(MigrationFlagTest, AnythingButTrueGoesStraightOn) {
    const auto command = Run();
    Answer answer = LoginAnswer("");
    if (GetParam().value) {
        answer["need_migration"] = *GetParam().value;
    }
    communicator.logins[0](answer);
    EXPECT_TRUE(command->IsFinished());
    EXPECT_TRUE(communicator.migrations.empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, MigrationFlagTest,
                         ::testing::Values(MigrationFlagCase{"False", "false"},
                                           MigrationFlagCase{"Empty", ""},
                                           MigrationFlagCase{"CapitalFalse", "False"},
                                           MigrationFlagCase{"Absent", std::nullopt}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AuthorizeCommandTest, AnAnswerWithoutTheNeededFieldsStopsWithoutStoringAnything) {
    prefs.DeviceId("stored-device");
    const auto command = Run();
    Answer answer = LoginAnswer("stored-device");
    // A time that is no number spoils the whole answer. The fields have to be checked before the
    // first one is stored, or "issued-device" would already have replaced "stored-device" in the
    // prefs.
    answer["time"] = "soon";
    communicator.logins[0](answer);
    EXPECT_FALSE(command->IsFinished());
    EXPECT_EQ(prefs.DeviceId(), "stored-device");
    EXPECT_TRUE(analyticsManager.playerIds.empty());
}

// An empty optional as the version means that the text is refused.
struct ParseCase {
    const char* name;
    const char* text;
    std::optional<AuthorizeCommand::Version> version;
};

// Needs no fixture members, because ParseVersion is static and works on the text alone.
class ParseVersionTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseVersionTest, TwoToFourDottedNumbers) {
    EXPECT_EQ(AuthorizeCommand::ParseVersion(GetParam().text), GetParam().version);
}

// Parts that are not given become -1, which keeps "1.4" apart from "1.4.0". A text with one wrong
// part is refused as a whole: "1.2b" does not become 1.2, and "1.2." fails on its empty last part.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseVersionTest,
    ::testing::Values(ParseCase{"Two", "1.4", AuthorizeCommand::Version{1, 4, -1, -1}},
                      ParseCase{"Four", "1.2.3.4", AuthorizeCommand::Version{1, 2, 3, 4}},
                      ParseCase{"One", "1", std::nullopt}, ParseCase{"Five", "1.2.3.4.5", std::nullopt},
                      ParseCase{"EmptyPart", "1..2", std::nullopt},
                      ParseCase{"TrailingDot", "1.2.", std::nullopt},
                      ParseCase{"Negative", "1.-2", std::nullopt}, ParseCase{"Letters", "1.2b", std::nullopt},
                      ParseCase{"Empty", "", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace authorize_command_tests
}  // namespace fd::test
