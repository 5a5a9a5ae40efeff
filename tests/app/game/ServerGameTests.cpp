#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/ApplicationVersion.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "data/prefs/GamePrefs.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/UiQueries.h"
#include "server/IServerCommunicator.h"
#include "support/WholeGame.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/PopupTexts.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace server_game_tests {

using fd::testing::WholeGame;

constexpr std::string_view kStoredDeviceId = "stored-device-4711";

std::string TextParameter(const analytics::FirebaseEvent& event, std::string_view name) {
    for (const analytics::FirebaseParameter& parameter : event.parameters) {
        if (parameter.name == name) {
            if (const auto* text = std::get_if<std::string>(&parameter.value)) {
                return *text;
            }
            return "<not text>";
        }
    }
    return "<absent>";
}

// The network error popup on screen, or null.
NetworkErrorPopup* ShownErrorPopup(const WholeGame& game) {
    return game.Find<NetworkErrorPopup>();
}

std::string PopupLabel(NetworkErrorPopup& popup, std::string_view part) {
    engine::GameObject* label = ui::FindDescendant(popup.GetGameObject(), part);
    return label != nullptr ? ui::ShownText(*label) : "<no " + std::string(part) + ">";
}

// The game on a device that logged in before (its account's id stored).
class ServerGameTest : public ::testing::Test {
protected:
    ServerGameTest() : ServerGameTest(WholeGame::Options{}) {}
    explicit ServerGameTest(WholeGame::Options options) { game.emplace(std::move(options)); }

    void SetUp() override {
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        GamePrefs().DeviceId(std::string(kStoredDeviceId));
    }

    // Presses the popup's reload and runs until the new start-up has reached the chain's end.
    ::testing::AssertionResult ReloadAndReachTheChainsEnd() {
        NetworkErrorPopup* popup = ShownErrorPopup(*game);
        if (popup == nullptr) {
            return ::testing::AssertionFailure() << "no error popup to reload from";
        }
        if (!game->Press(popup->GetGameObject(), NetworkErrorPopup::kReloadButton)) {
            return ::testing::AssertionFailure() << "the reload button was not hit";
        }
        return game->RunUntil([this] { return game->StartUpEnds() > 0; });
    }

    std::optional<WholeGame> game;
};

// Server discovery with one list source, the local server's own list.
class ServerDiscoveryGameTest : public ServerGameTest {
protected:
    ServerDiscoveryGameTest() : ServerGameTest(DiscoveryOptions()) {}

    WholeGame::Options DiscoveryOptions() {
        WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
            NetworkSettings& network = *context.GetInjectionBinder().GetInstance<NetworkSettings>();
            network.ChooseServerDependOnPing(true);
            network._pingSettings = {{game->Server().BaseUrl(), "/v1/servers"}};
        };
        return options;
    }
};

TEST_F(ServerDiscoveryGameTest, DiscoveryStepsAndTimerStartsReachFirebase) {
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    ASSERT_TRUE(game->Received("/v1/servers"));

    std::vector<std::string> stages;
    for (const analytics::FirebaseEvent& event : game->FirebaseEvents("loading")) {
        if (TextParameter(event, "step") == "get_available_servers") {
            stages.push_back(TextParameter(event, "stage") + "/" + TextParameter(event, "status"));
        }
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"before_request/<absent>", "response/success"}));

    game->Get<IServerCommunicator>()->StartTimer(3, "{}");
    ASSERT_TRUE(game->RunUntil([this] { return game->Received("/v1/user/timers/start/3"); }));
    const auto timerStarts = game->FirebaseEvents("timer_start");
    ASSERT_EQ(timerStarts.size(), 1u);
    EXPECT_EQ(TextParameter(timerStarts.front(), "id"), "3");
}

TEST_F(ServerGameTest, EveryRequestNamesTheApplicationVersionAndThePlatform) {
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    const auto requests = game->Requests();
    ASSERT_GE(requests.size(), 3u);
    for (const localserver::RecordedRequest& request : requests) {
        EXPECT_EQ(localserver::FindHeader(request.headers, "client-version"), kApplicationVersion)
            << request.path;
        EXPECT_EQ(localserver::FindHeader(request.headers, "device-type"), "ANDROID") << request.path;
    }
}

TEST_F(ServerDiscoveryGameTest, TheLogNeverShowsTheDeviceIdOrTheToken) {
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    const std::string token = game->Server().TokenOf(std::string(kStoredDeviceId));
    ASSERT_FALSE(token.empty());

    // The device id travels in the server list's query, the login's parameters and the login's
    // answer; each is logged with it masked.
    EXPECT_TRUE(game->Logged("/v1/servers?device_id=***")) << game->LogText();
    EXPECT_TRUE(game->Logged("/v1/auth/login?device_id=***&type=android")) << game->LogText();
    EXPECT_TRUE(game->Logged("\"device_id\":\"***\"")) << game->LogText();
    for (const std::string& line : game->LogLines()) {
        EXPECT_EQ(line.find(kStoredDeviceId), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

// A login answer the game must not take: the members put over the server's own answer, and what
// the log must then name.
struct RefusedLogin {
    const char* name;
    const char* members;
    const char* logged;
    const char* neverLogged;  // a piece of the refused value that must not reach the log
};

void PrintTo(const RefusedLogin& row, std::ostream* out) {
    *out << row.name;
}

class RefusedLoginGameTest : public ServerGameTest, public ::testing::WithParamInterface<RefusedLogin> {};

TEST_P(RefusedLoginGameTest, FailsThroughTheErrorPopupKeepsTheAccountAndARetryGetsIn) {
    const RefusedLogin& row = GetParam();
    game->Server().OverrideNextLogin(row.members);
    ASSERT_TRUE(game->StartUntil([this] { return ShownErrorPopup(*game) != nullptr; }));

    EXPECT_TRUE(game->Logged(row.logged)) << game->LogText();
    EXPECT_TRUE(game->Logged("Request error Url:/v1/auth/login ErrorCode:200")) << game->LogText();
    EXPECT_FALSE(game->Logged("lacks")) << game->LogText();
    EXPECT_FALSE(game->Logged("AuthorizeCommand released.")) << game->LogText();
    EXPECT_EQ(GamePrefs().DeviceId(), kStoredDeviceId);
    if (*row.neverLogged != '\0') {
        for (const std::string& line : game->LogLines()) {
            EXPECT_EQ(line.find(row.neverLogged), std::string::npos) << line;
        }
    }

    ASSERT_TRUE(ReloadAndReachTheChainsEnd()) << game->LogText();
    EXPECT_EQ(game->RequestCount("/v1/auth/login"), 2u);
    EXPECT_EQ(GamePrefs().DeviceId(), kStoredDeviceId);
    EXPECT_FALSE(game->Logged("invalid request header")) << game->LogText();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedLoginGameTest,
    ::testing::Values(
        RefusedLogin{"DeviceIdNumber", R"({"device_id":987654321})", "\"device_id\"", "987654321"},
        RefusedLogin{"DeviceIdWithLineBreak", R"({"device_id":"acct-77\r\nX-Injected: 1"})", "\"device_id\"",
                     "acct-77"},
        RefusedLogin{"DeviceIdEmpty", R"({"device_id":""})", "\"device_id\"", ""},
        RefusedLogin{"TimeNumberOutOfRange", R"({"time":1e30})", "\"time\"", ""},
        RefusedLogin{"TimeTextOutOfRange", R"({"time":"99999999999999999999"})", "\"time\"", ""},
        RefusedLogin{"IdNotWhole", R"({"id":2.5})", "\"id\"", ""}),
    [](const ::testing::TestParamInfo<RefusedLogin>& row) { return std::string(row.param.name); });

// An answer the game reads on a worker, made unreadable.
struct UnreadableAnswer {
    const char* name;
    const char* path;
    const char* body;
    const char* loginMembers;  // put over the login's answer first, when set
};

void PrintTo(const UnreadableAnswer& row, std::ostream* out) {
    *out << row.name;
}

class UnreadableAnswerGameTest : public ServerGameTest,
                                 public ::testing::WithParamInterface<UnreadableAnswer> {};

TEST_P(UnreadableAnswerGameTest, EndsInTheErrorPopupWhoseReloadStartsAgain) {
    const UnreadableAnswer& row = GetParam();
    if (*row.loginMembers != '\0') {
        game->Server().OverrideNextLogin(row.loginMembers);
    }
    game->Server().FailNext(200, row.body, row.path);
    ASSERT_TRUE(game->StartUntil([this] { return ShownErrorPopup(*game) != nullptr; })) << game->LogText();

    EXPECT_EQ(game->RequestCount(row.path), 1u);
    EXPECT_TRUE(game->Logged("Request error Url:" + std::string(row.path) + " ErrorCode:200"))
        << game->LogText();
    ASSERT_TRUE(ReloadAndReachTheChainsEnd()) << game->LogText();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnreadableAnswerGameTest,
    ::testing::Values(UnreadableAnswer{"WebLinks", "/v1/auth/web-urls", "<html>busy</html>", ""},
                      // The login waits for the migration rewards it asked for.
                      UnreadableAnswer{"MigrationRewards", "/v1/user/migration/reward",
                                       R"({"reset_reward":[)", R"({"need_migration":"true"})"}),
    [](const ::testing::TestParamInfo<UnreadableAnswer>& row) { return std::string(row.param.name); });

TEST_F(ServerGameTest, ACompletionThatThrowsShowsTheRestartPopupWhoseReloadStartsAgain) {
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    ASSERT_EQ(ShownErrorPopup(*game), nullptr);
    int delivered = 0;
    game->Get<IStringSerializer>()->DeserializeAsync<int>("7", [&delivered](int) {
        ++delivered;
        throw std::runtime_error("the caller could not use the answer");
    });
    ASSERT_TRUE(game->RunUntil([this] { return ShownErrorPopup(*game) != nullptr; }));
    EXPECT_EQ(delivered, 1);

    NetworkErrorPopup& popup = *ShownErrorPopup(*game);
    const LocalizationMLS* texts = game->Get<LocalizationHolder>()->Get();
    EXPECT_EQ(PopupLabel(popup, NetworkErrorPopup::kTitle),
              texts != nullptr ? texts->GetText("ERRORRESTARTPOPUP_LABEL_ERROR") : std::string());
    EXPECT_EQ(PopupLabel(popup, NetworkErrorPopup::kMessage),
              PopupTexts(&game->Platform().Translations(), texts)
                  .MessageFor("Localization/SERVERERROR_TEXT_POPUP"));
    EXPECT_TRUE(game->Logged("JsonStringSerializer Exception:")) << game->LogText();

    game->ClearLog();
    ASSERT_TRUE(ReloadAndReachTheChainsEnd()) << game->LogText();
    EXPECT_TRUE(game->Logged("ReloadApplicationCommand execute.")) << game->LogText();
}

}  // namespace server_game_tests
}  // namespace fd::test
