/*
 * Drives a social sign-in from a dispatched AuthorizeResult to the server's binding request, then
 * plays the server's part and checks the log, the announcements, the popups and the recorded
 * accounts. The fixture binds its fakes into a context, runs StartApplicationSequenceBinds on it
 * and listens for the announcement. BindingServer holds back the callback of a request, so a test
 * decides when the answer comes and what is in it. The last test stands apart and builds the
 * success popup's texts from a small translation table.
 */
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/social/BaseUserProfile.h"
#include "analytics/social/SocialNetworkSignals.h"
#include "app/startup/StartApplicationSequenceBindings.h"
#include "city/map/ShortCityData.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Debug.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "server/ServerCommunicatorStub.h"
#include "support/PlayerFakes.h"
#include "ui/popups/AccountBindingSuccessPopupSetting.h"
#include "ui/popups/PopupTexts.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace social_authorize_command_tests {

class GooglePlay final : public ISocialNetworkCommunicator {
public:
    std::string SocialNetworkName() const override { return "google_play_services"; }
    fd::SocialNetworkName SocialNetworkType() const override { return fd::SocialNetworkName::GooglePlay; }
};

// Keeps each binding request and its callback, for the test to answer.
class BindingServer final : public ServerCommunicatorStub {
public:
    // The callback is stored beside the arguments, so a test can check the request first and
    // answer it later, or answer it twice.
    struct Sent {
        std::string type;
        std::string socialId;
        SelectWorld world;
        std::function<void(std::shared_ptr<ShortCityData>)> callback;
    };
    void BindSocialNetwork(const std::string& type, const std::string& socialId, SelectWorld world,
                           std::function<void(std::shared_ptr<ShortCityData>)> callback) override {
        // Nothing is answered here, so whatever a test sees right after Dispatch happened before
        // any answer.
        sent.push_back({type, socialId, world, std::move(callback)});
    }
    std::vector<Sent> sent;
};

class RecordingPopups final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    // The settings are kept alive in shown for the checks, and the result callback is dropped, so
    // no popup here ever reports a result.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        shown.push_back(std::move(settings));
    }
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

// The start-up binding group with the social binding's services as doubles.
class SocialAuthorizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The channel choice is not held by the fixture, so TearDown has to switch it back for the
        // tests that follow.
        Logging::ActiveChannels(LoggingChannel::Debug);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IPlayerProfile>().ToValue(profile);
        ServerFacadeKeys::Bind(binder).ToValue(server);
        binder.Bind<IDebug>().ToValue(debug);
        binder.Bind<IPopupManager>().ToValue(popups);
        context.GetCommandBinder().BindSignal<SignalOnSocialConnectAction>();
        StartApplicationSequenceBinds(context);
        // Listening starts here, before a test dispatches anything, so the first announcement is
        // caught too.
        connected = binder.Get<SignalOnSocialConnectAction>().AddListener(
            [this](const AuthorizeResult& result) { announced.push_back(result); });
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // The user is filled in even when authorised is false, so a failed sign-in differs from a good
    // one in the flag alone. The result points at the fixture's network and must not outlive it.
    AuthorizeResult SignedIn(bool authorised, const std::string& socialId) {
        auto user = std::make_shared<BaseUserProfile>();
        user->id = socialId;
        return AuthorizeResult{authorised, user, &network};
    }
    void Dispatch(const AuthorizeResult& result) {
        context.GetInjectionBinder().Get<SignalOnAuthorizeSocialProfile>().Dispatch(result);
    }
    // Looks for a substring in everything captured since the fixture was built, so text around the
    // message does not matter, but a hit may come from any earlier dispatch.
    bool Logged(std::string_view text) const {
        for (const std::string& message : capture.Messages()) {
            if (message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Members are destroyed in reverse order: the connection goes first, before the list its
    // listener writes to, then the context, and then the doubles that the context's bindings refer
    // to. Keep the doubles above the context and the connection last.
    engine::ScopedLogCapture capture;
    GooglePlay network;
    FakePlayerProfile profile;
    BindingServer server;
    Debug debug;
    RecordingPopups popups;
    ioc::Context context;
    std::vector<AuthorizeResult> announced;
    signals::ScopedConnection connected;
};

TEST_F(SocialAuthorizeTest, AFailedSignInIsLoggedAndSendsNothing) {
    Dispatch(SignedIn(false, "g-77"));

    EXPECT_TRUE(Logged("CommandOnAuthorizeIsSocialNetwrokd"));
    EXPECT_TRUE(Logged("Is Authorized to google_play_services resilt: False"));
    EXPECT_TRUE(server.sent.empty());
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(profile.socialAccounts.empty());
}

TEST_F(SocialAuthorizeTest, EverySignInSendsTheSocialIdAndIsAnnouncedAtOnce) {
    Dispatch(SignedIn(true, "g-77"));
    // Sent while the first request is still unanswered, so the second sign-in must not wait for it
    // or be dropped.
    Dispatch(SignedIn(true, "g-78"));

    EXPECT_TRUE(Logged("Is Authorized to google_play_services resilt: True"));
    ASSERT_EQ(server.sent.size(), 2u) << "the binding is not a one-off";
    EXPECT_EQ(server.sent[0].type, "google_play_services");
    EXPECT_EQ(server.sent[0].socialId, "g-77");
    EXPECT_EQ(server.sent[0].world, SelectWorld::None);
    EXPECT_EQ(server.sent[1].socialId, "g-78");
    ASSERT_EQ(announced.size(), 2u) << "announced when sent, before any answer";
    EXPECT_EQ(announced[0].AuthorizedUser->Id(), "g-77");
    EXPECT_EQ(announced[0].SocialNetworkCommunicator, &network);
}

// The server's answer and the accounts the profile had: what is shown and recorded.
struct AnswerCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::map<std::string, std::string> before;
    bool answered;  // false: the answer could not be read
    // Read just when answered is true, as an unreadable answer has no city to speak of.
    bool hasCity;
    bool popupShown;
    // The complete map expected afterwards, so entries of other networks are checked as well.
    std::map<std::string, std::string> after;
};

class SocialAnswerTest : public SocialAuthorizeTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SocialAnswerTest, RecordsTheSocialIdAndConfirmsAFirstLink) {
    const AnswerCase& c = GetParam();
    // Set before the dispatch, so the profile holds these accounts through both the request and
    // the answer.
    profile.socialAccounts = c.before;
    Dispatch(SignedIn(true, "g-77"));
    ASSERT_EQ(server.sent.size(), 1u);
    // Three answers are possible: a null pointer for an unreadable one, data without CityData for
    // a plain link, and data with CityData for an account that has a city.
    std::shared_ptr<ShortCityData> answer;
    if (c.answered) {
        answer = std::make_shared<ShortCityData>();
        if (c.hasCity) {
            answer->CityData = std::make_shared<CityData>();
            answer->CityData->CityName = "Elsewhere";
        }
    }
    server.sent.front().callback(answer);

    EXPECT_EQ(profile.socialAccounts, c.after);
    ASSERT_EQ(popups.shown.size(), c.popupShown ? 1u : 0u);
    if (c.popupShown) {
        const auto* shown =
            dynamic_cast<const AccountBindingSuccessPopupSetting*>(popups.shown.front().get());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->SocialName, "GooglePlay");
        EXPECT_EQ(shown->PopupKind(), BasePopupSettings::kPopupKind) << "the generic popup";
    }
    // Checked in both directions: the line must appear for an unreadable answer and must be absent
    // for the others.
    EXPECT_EQ(Logged("could not be read"), !c.answered);

    server.sent.front().callback(answer);
    EXPECT_EQ(popups.shown.size(), c.popupShown ? 1u : 0u) << "a late second answer does nothing";
}

using Accounts = std::map<std::string, std::string>;
// An empty id counts as not linked, so EmptyEntry gets the popup just as FirstLink does.
// LinkedAlready replaces g-12 by g-77 without a popup and keeps the fb entry. AccountWithACity
// records nothing and shows nothing here.
INSTANTIATE_TEST_SUITE_P(
    Answers, SocialAnswerTest,
    ::testing::Values(
        AnswerCase{"FirstLink", {}, true, false, true, Accounts{{"google_play_services", "g-77"}}},
        AnswerCase{"EmptyEntry", Accounts{{"google_play_services", ""}}, true, false, true,
                   Accounts{{"google_play_services", "g-77"}}},
        AnswerCase{"LinkedAlready", Accounts{{"google_play_services", "g-12"}, {"fb", "f-1"}}, true, false,
                   false, Accounts{{"google_play_services", "g-77"}, {"fb", "f-1"}}},
        AnswerCase{"AccountWithACity", {}, true, true, false, {}},
        AnswerCase{"UnreadableAnswer", Accounts{{"fb", "f-1"}}, false, false, false,
                   Accounts{{"fb", "f-1"}}}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

TEST(AccountBindingSuccessPopupTest, NamesTheNetworkInItsMessage) {
    localization::TranslationTable table;
    table.AddLanguage("game", {"English", "en"},
                      {{"Localization/ACCOUNTBINDING_SUCCESS_LABEL", "Linked"},
                       {"Localization/ACCOUNTBINDING_SUCCESS_TEXT", "Your city is saved with {0}."}});
    table.SetCurrentLanguage("en");
    const AccountBindingSuccessPopupSetting settings("GooglePlay");
    // With no second source given, both texts have to come from the table, where {0} in the
    // message is replaced by the name passed to the settings.
    const PopupTexts texts(&table, nullptr);
    EXPECT_EQ(settings.Title(texts), "Linked");
    EXPECT_EQ(settings.Message(texts), "Your city is saved with GooglePlay.");
}

}  // namespace social_authorize_command_tests
}  // namespace fd::test
