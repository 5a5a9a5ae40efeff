/*
 * Checks what the analytics manager sends, using fixture back ends that record events for a vendor
 * service and for Firebase. LogEvent is the main route: it fans out to the providers that a login
 * builds. LogEventFirebase is a second route that reaches Firebase without a login. Both routes
 * need the player's consent, so tests first answer the consent question, then log in where the
 * main route matters, then send and count. Both routes land in the same Firebase recorder, so the
 * order of calls decides which index holds which event.
 */
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsTestSupport.h"
#include "analytics/CustomEventData.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace analytics_manager_tests {

using analytics::FirebaseParameter;
using analytics::ParameterMap;
using analytics::Value;

class AnalyticsManagerTest : public AnalyticsFixture {
protected:
    // Params is set even when the map is empty, and an empty map is not the same as none: the
    // event still takes the default parameters and reaches the vendor, while a record without a
    // map goes out as a bare name.
    void SendCustom(ParameterMap parameters, bool includeAdditionalParams = true) {
        CustomEventData data("custom");
        data.Params = std::move(parameters);
        manager.LogEvent(data, includeAdditionalParams);
    }
    // Fills Parameters, the typed list used by the Firebase-only route, and leaves Params unset.
    void SendFirebaseOnly() {
        CustomEventData data("firebase_only");
        data.Parameters = std::vector<FirebaseParameter>{FirebaseParameter("own", "1")};
        manager.LogEventFirebase(data);
    }
};

// ---- consent and the build switch ----

enum class Answer { None, Declined, Accepted };

// One row of the gate table: the state before sending, then which of the two routes should
// deliver. The routes have separate flags because login and the build switch affect the main route
// alone.
struct GateCase {
    const char* name;
    Answer answer;
    bool liveAnalytics;
    bool loggedIn;
    bool mainRouteDelivers;
    bool firebaseRouteDelivers;
};

class AnalyticsManagerGateTest : public AnalyticsManagerTest,
                                 public ::testing::WithParamInterface<GateCase> {};

// Sends three events on the main route and two on the Firebase-only route, then compares the
// counts with the row. An open main route gives the vendor 2 and Firebase 3 events; an open second
// route adds 2 more at Firebase.
TEST_P(AnalyticsManagerGateTest, OnlyWhatThePlayerAcceptedGoesOut) {
    const GateCase& row = GetParam();
    // None leaves the question unanswered, a state of its own beside a refusal; both must keep the
    // routes closed.
    if (row.answer != Answer::None) {
        AnswerDataCollection(row.answer == Answer::Accepted);
    }
    // Set before the login, because the login is where the switch decides whether providers are
    // built.
    build.EnableLiveAnalytics(row.liveAnalytics);
    if (row.loggedIn) {
        manager.InitAnalyticManager("player-42");
    }
    // A login reports an event of its own, which would upset the counts below.
    firebase.Clear();
    vendor.Clear();

    manager.LogEvent("bare");
    manager.LogEvent("pair", "key", Value(std::string("value")));
    SendCustom({{"a", Value(std::int32_t{1})}});
    // Taken between the two routes, since both write to this recorder; the difference from the
    // final size is the share of the second route.
    const std::size_t mainRouteEventsAtFirebase = firebase.Events().size();
    SendFirebaseOnly();
    manager.LogEventFirebase("firebase_bare");

    // The vendor service takes no bare names: the pair and the custom event.
    EXPECT_EQ(vendor.Events().size(), row.mainRouteDelivers ? 2u : 0u);
    EXPECT_EQ(mainRouteEventsAtFirebase, row.mainRouteDelivers ? 3u : 0u);
    EXPECT_EQ(firebase.Events().size() - mainRouteEventsAtFirebase, row.firebaseRouteDelivers ? 2u : 0u);
    EXPECT_EQ(manager.PermissionsGranted(), row.answer == Answer::Accepted);
}

// The row name becomes the test name suffix, so it must be unique and made of letters, digits or
// underscores. The two rows with an accepted answer but no login, or no live analytics, are the
// ones that tell the routes apart.
INSTANTIATE_TEST_SUITE_P(
    Gate, AnalyticsManagerGateTest,
    ::testing::Values(GateCase{"NotAnswered", Answer::None, true, true, false, false},
                      GateCase{"Declined", Answer::Declined, true, true, false, false},
                      GateCase{"Accepted", Answer::Accepted, true, true, true, true},
                      GateCase{"AcceptedBeforeLogin", Answer::Accepted, true, false, false, true},
                      GateCase{"AcceptedLiveAnalyticsOff", Answer::Accepted, false, true, false, true},
                      GateCase{"DeclinedBeforeLogin", Answer::Declined, true, false, false, false}),
    [](const ::testing::TestParamInfo<GateCase>& row) { return std::string(row.param.name); });

// Consent is checked at sending time and not just at login: providers already built must stop
// receiving as soon as the answer changes. The counts start from zero because AcceptAndLogIn
// leaves both recorders empty.
TEST_F(AnalyticsManagerTest, WithdrawnConsentStopsBothRoutesAtOnce) {
    AcceptAndLogIn();
    AnswerDataCollection(false);

    SendCustom({{"a", Value(true)}});
    SendFirebaseOnly();

    EXPECT_TRUE(vendor.Events().empty());
    EXPECT_TRUE(firebase.Events().empty());
    EXPECT_FALSE(manager.PermissionsGranted());
}

// The first login happens without consent, so accepting later is not enough for the main route; a
// second login is needed.
TEST_F(AnalyticsManagerTest, ConsentGivenAfterLoginOpensTheMainRouteOnlyAtTheNextLogin) {
    manager.InitAnalyticManager("player-42");
    AnswerDataCollection(true);
    SendCustom({});
    EXPECT_TRUE(vendor.Events().empty());

    manager.InitAnalyticManager("player-42");
    // Drops the event the second login sent itself, so that the 1 below is the custom event.
    vendor.Clear();
    SendCustom({});
    EXPECT_EQ(vendor.Events().size(), 1u);
}

// ---- default parameters and fan-out ----

TEST_F(AnalyticsManagerTest, CustomEventCarriesItsOwnThenTheDefaultParametersToEveryProvider) {
    AcceptAndLogIn();
    // Four response times with the middle two at 20 and 30, so the median expected below is (20 +
    // 30) / 2 = 25.
    for (float ms : {10.0f, 20.0f, 30.0f, 40.0f}) {
        server.Answer(ms);
    }

    SendCustom({{"a", Value(std::int32_t{1})}});

    ASSERT_EQ(vendor.Events().size(), 1u);
    const analytics::RecordedEvent& atVendor = vendor.Events()[0];
    EXPECT_EQ(atVendor.name, "custom");
    ASSERT_TRUE(atVendor.parameters.has_value());
    // The order is part of the check: player_id leads at the vendor, then the caller's own names,
    // then the defaults. The Firebase list below starts at "a", as player_id is not added there.
    std::vector<std::string> expected{"player_id", "a"};
    for (const std::string& name : DefaultNames()) {
        expected.push_back(name);
    }
    EXPECT_EQ(Names(*atVendor.parameters), expected);
    const ParameterMap& map = *atVendor.parameters;
    EXPECT_EQ(*map.Find("player_id"), Value(std::string("player-42")));
    EXPECT_EQ(*map.Find("current_server_name"), Value(std::string("eu-1")));
    EXPECT_EQ(*map.Find("last_server_request_id"), Value(server.lastRequestId));
    EXPECT_EQ(*map.Find("userLevel"), Value(std::int32_t{7}));
    EXPECT_EQ(*map.Find("session_length"), Value(12.5));
    EXPECT_EQ(*map.Find("response_time_quart1"), Value(0.0f));
    EXPECT_EQ(*map.Find("response_time_median"), Value(25.0f));
    EXPECT_EQ(*map.Find("response_time_quart3"), Value(0.0f));

    // Firebase, second in the list, receives the same map with every value as text.
    ASSERT_EQ(firebase.Events().size(), 1u);
    const analytics::FirebaseEvent& atFirebase = firebase.Events()[0];
    std::vector<std::string> firebaseExpected{"a"};
    for (const std::string& name : DefaultNames()) {
        firebaseExpected.push_back(name);
    }
    EXPECT_EQ(Names(atFirebase.parameters), firebaseExpected);
    // On the main route Firebase gets text whatever the type was: 25.0f arrives as "25" and 12.5
    // as "12.5". The Firebase-only route keeps numbers as numbers.
    for (const auto& parameter : atFirebase.parameters) {
        EXPECT_TRUE(std::holds_alternative<std::string>(parameter.value)) << parameter.name;
    }
    EXPECT_EQ(FindParameter(atFirebase, "response_time_median")->value, FirebaseParameter::ValueType("25"));
    EXPECT_EQ(FindParameter(atFirebase, "session_length")->value, FirebaseParameter::ValueType("12.5"));
}

// The flag leaves out the defaults only; player_id is still there, so it does not depend on the
// flag.
TEST_F(AnalyticsManagerTest, WithoutAdditionalParametersTheMapPassesUnchanged) {
    AcceptAndLogIn();
    SendCustom({{"a", Value(std::int32_t{1})}}, false);
    ASSERT_EQ(vendor.Events().size(), 1u);
    EXPECT_EQ(Names(*vendor.Events()[0].parameters), (std::vector<std::string>{"player_id", "a"}));
}

// Asking for additional parameters has no effect without a map to add them to, so the Firebase
// event is expected with an empty list.
TEST_F(AnalyticsManagerTest, RecordWithoutMapGoesOutAsBareNameWithoutDefaults) {
    AcceptAndLogIn();
    CustomEventData data("game_initialized");
    manager.LogEvent(data, true);

    EXPECT_TRUE(vendor.Events().empty()) << "the vendor service drops bare names";
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0], (analytics::FirebaseEvent{"game_initialized", {}}));
}

// No login takes place here, which shows that consent alone opens this route. Values keep a
// numeric type: the level 7 arrives as a 64-bit integer, and the median, with no answers recorded,
// as the double 0.0.
TEST_F(AnalyticsManagerTest, FirebaseOnlyRouteAppendsTypedDefaultsAfterTheCallersParameters) {
    AnswerDataCollection(true);
    SendFirebaseOnly();

    ASSERT_EQ(firebase.Events().size(), 1u);
    const analytics::FirebaseEvent& event = firebase.Events()[0];
    std::vector<std::string> expected{"own"};
    for (const std::string& name : DefaultNames()) {
        expected.push_back(name);
    }
    EXPECT_EQ(Names(event.parameters), expected);
    EXPECT_EQ(FindParameter(event, "userLevel")->value, FirebaseParameter::ValueType(std::int64_t{7}));
    EXPECT_EQ(FindParameter(event, "session_length")->value, FirebaseParameter::ValueType(12.5));
    EXPECT_EQ(FindParameter(event, "response_time_median")->value, FirebaseParameter::ValueType(0.0));
    EXPECT_TRUE(vendor.Events().empty());
}

TEST_F(AnalyticsManagerTest, LogLinesShowWhatIsSent) {
    AcceptAndLogIn();
    engine::ScopedLogCapture log;

    manager.LogEvent("pair", "key", Value(std::int32_t{3}));
    SendCustom({{"a", Value(std::int32_t{1})}}, false);
    SendCustom({}, false);
    manager.LogEventFirebase("fb");

    const std::vector<std::string> messages = log.Messages();
    // Compares the end of each message, so anything the log puts in front does not matter. The
    // size test must come first, as the subtraction would wrap around for a message shorter than
    // the text.
    auto logged = [&messages](const std::string& text) {
        for (const std::string& message : messages) {
            if (message.size() >= text.size() &&
                message.compare(message.size() - text.size(), text.size(), text) == 0) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(logged("pair: [key: 3]"));
    // The exact punctuation is checked: a map line has a separator after each entry, the last one
    // included, while the pair line above has none.
    EXPECT_TRUE(logged("custom: [a: 1, ]"));
    EXPECT_TRUE(logged("custom: []"));
    EXPECT_TRUE(logged("Firebase  fb"));
}

// The vendor is first in the provider list, so its failure comes before Firebase's turn. Firebase
// still receiving the event shows that the failure neither ends the fan-out nor reaches the
// caller.
TEST_F(AnalyticsManagerTest, FailingProviderIsLoggedAndTheOthersStillReceive) {
    AcceptAndLogIn();
    vendor.FailWith("unreachable");
    engine::ScopedLogCapture log;

    EXPECT_NO_THROW(SendCustom({{"a", Value(true)}}));

    EXPECT_TRUE(vendor.Events().empty());
    ASSERT_EQ(firebase.Events().size(), 1u);
    bool reported = false;
    for (const std::string& message : log.Messages()) {
        reported = reported || message.find("A back end failed on \"custom\"") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

// ---- initialisation and disposal ----

TEST_F(AnalyticsManagerTest, EveryLoginInitialisesAttributionAndBuildsAFreshVendorAdapter) {
    AnswerDataCollection(true);
    manager.InitAnalyticManager("player-42");
    ASSERT_EQ(manager.Providers().size(), 2u);
    // Raw pointers are kept to compare adapters across logins. Initialized is asked now, because
    // the next login replaces the vendor adapter.
    const IAnalyticsProvider* firstVendor = manager.Providers()[0].get();
    const IAnalyticsProvider* firebaseAdapter = manager.Providers()[1].get();
    EXPECT_TRUE(firstVendor->Initialized());

    manager.InitAnalyticManager("player-42");

    EXPECT_EQ(appsFlyer->initializations, 2);
    ASSERT_EQ(manager.Providers().size(), 2u);
    EXPECT_NE(manager.Providers()[0].get(), firstVendor);
    EXPECT_EQ(manager.Providers()[1].get(), firebaseAdapter) << "the Firebase adapter is never replaced";
}

// Logs in by separate steps and clears nothing, since the event under test is the one the login
// itself sends.
TEST_F(AnalyticsManagerTest, LoginReportsTheMasterServer) {
    AnswerDataCollection(true);
    manager.InitAnalyticManager("player-42");

    ASSERT_EQ(vendor.Events().size(), 1u);
    EXPECT_EQ(vendor.Events()[0].name, "MasterServerInit");
    EXPECT_EQ(*vendor.Events()[0].parameters->Find("master_server"), Value(network._masterServerUrl));
    EXPECT_TRUE(vendor.Events()[0].parameters->Contains("current_server_name"));
}

TEST_F(AnalyticsManagerTest, BuildWithoutLiveAnalyticsBuildsNoProviders) {
    AnswerDataCollection(true);
    build.EnableLiveAnalytics(false);
    engine::ScopedLogCapture log;
    manager.InitAnalyticManager("player-42");

    EXPECT_TRUE(manager.Providers().empty());
    // Attribution is still initialised once: the build switch holds back the providers but not
    // this step.
    EXPECT_EQ(appsFlyer->initializations, 1);
    bool reported = false;
    for (const std::string& message : log.Messages()) {
        reported = reported || message.find("Analytics are disabled is build settings.") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

// Consent stays given after Dispose, so the Firebase-only event still goes out; the custom event
// finds the main route closed and reaches neither recorder.
TEST_F(AnalyticsManagerTest, DisposeClosesTheMainRouteAndDisposesTheFacade) {
    AcceptAndLogIn();
    manager.Dispose();

    SendCustom({});
    SendFirebaseOnly();

    EXPECT_TRUE(vendor.Events().empty());
    EXPECT_EQ(firebase.Events().size(), 1u) << "only the Firebase-only event";
    EXPECT_TRUE(Get<AnalyticsRunState>().IsGameReloaded());
}

// ---- what never leaves the game ----

struct PrivacyCase {
    const char* name;
    std::string key;
    // Handed in unchanged on all three calls; the field below is what may arrive.
    std::string value;
    // Empty: the parameter is not sent at all.
    std::string sent;
};

class AnalyticsManagerPrivacyTest : public AnalyticsManagerTest,
                                    public ::testing::WithParamInterface<PrivacyCase> {};

// Sends the same key and value as a custom event, as a Firebase-only event and as a pair, so a
// filter missing from one route would show. Firebase records them in that order at indexes 0, 1
// and 2; the vendor gets the custom event at 0 and the pair, if it kept its parameter, at 1.
TEST_P(AnalyticsManagerPrivacyTest, CredentialsAndQueryStringsStayHomeOnEveryRoute) {
    const PrivacyCase& row = GetParam();
    AcceptAndLogIn();
    engine::ScopedLogCapture log;

    // The harmless "kept" parameter shows that filtering removes a single entry and not the whole
    // event.
    SendCustom({{row.key, Value(row.value)}, {"kept", Value(std::int32_t{1})}});
    CustomEventData firebaseOnly("firebase_only");
    firebaseOnly.Parameters = std::vector<FirebaseParameter>{FirebaseParameter(row.key, row.value)};
    manager.LogEventFirebase(firebaseOnly);
    manager.LogEvent("pair", row.key, Value(row.value));

    // Without its parameter the pair is a bare name, which the vendor service does not take.
    ASSERT_EQ(vendor.Events().size(), row.sent.empty() ? 1u : 2u);
    // All three events arrive whether or not the parameter was removed; asserting it here also
    // guards the indexing below.
    ASSERT_EQ(firebase.Events().size(), 3u);
    const ParameterMap& custom = *vendor.Events()[0].parameters;
    if (row.sent.empty()) {
        EXPECT_FALSE(custom.Contains(row.key));
        EXPECT_EQ(FindParameter(firebase.Events()[0], row.key), nullptr);
        EXPECT_EQ(FindParameter(firebase.Events()[1], row.key), nullptr);
        EXPECT_TRUE(firebase.Events()[2].parameters.empty()) << "the pair goes out as a bare name";
    } else {
        EXPECT_EQ(*custom.Find(row.key), Value(row.sent));
        EXPECT_EQ(*vendor.Events()[1].parameters->Find(row.key), Value(row.sent));
        EXPECT_EQ(FindParameter(firebase.Events()[0], row.key)->value,
                  FirebaseParameter::ValueType(row.sent));
        EXPECT_EQ(FindParameter(firebase.Events()[1], row.key)->value,
                  FirebaseParameter::ValueType(row.sent));
    }
    EXPECT_TRUE(custom.Contains("kept"));
    // The log is held to the same rule as the back ends: the device id must not appear in a
    // message, even when its parameter was dropped before sending.
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find(kDeviceId), std::string::npos) << message;
    }
}

// The device id is caught by name in either case, by value under another name, and inside longer
// text; the whole parameter then goes. An address or path loses just its query, so the row with
// the id inside the query still sends the part before the question mark. "why?" stays whole, which
// shows that a question mark alone does not make a text an address.
INSTANTIATE_TEST_SUITE_P(
    Privacy, AnalyticsManagerPrivacyTest,
    ::testing::Values(PrivacyCase{"DeviceIdByName", "device_id", "anything", ""},
                      PrivacyCase{"DeviceIdByNameInCapitals", "DEVICE_ID", "anything", ""},
                      PrivacyCase{"DeviceIdUnderAnotherName", "user", AnalyticsFixture::kDeviceId, ""},
                      PrivacyCase{"DeviceIdInsideText", "request_data",
                                  std::string("login for ") + AnalyticsFixture::kDeviceId, ""},
                      PrivacyCase{
                          "AbsoluteAddressWithQuery", "url",
                          std::string("https://disc.example/list?device_id=") + AnalyticsFixture::kDeviceId,
                          "https://disc.example/list"},
                      PrivacyCase{"PathWithQuery", "request", "/v1/user/login?token=abc", "/v1/user/login"},
                      PrivacyCase{"PlainTextWithQuestionMarkIsKept", "title", "why?", "why?"},
                      PrivacyCase{"AddressWithoutQueryIsKept", "server_name", "https://game.example",
                                  "https://game.example"}),
    [](const ::testing::TestParamInfo<PrivacyCase>& row) { return std::string(row.param.name); });

}  // namespace analytics_manager_tests
}  // namespace fd::test
