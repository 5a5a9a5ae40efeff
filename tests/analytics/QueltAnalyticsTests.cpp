/*
 * Drives an analytics facade with signals, frame ticks and direct calls, then checks the events
 * that two recording back ends, the vendor service and Firebase, were given. A test that expects
 * events first settles consent through AcceptAndLogIn or AnswerDataCollection, then triggers the
 * facade and reads the records in order of arrival. Server answers feed a window of ten durations,
 * whose median also travels on events as a default parameter. Response times, loading steps and
 * request errors run as tables of cases, while the map events share one loop and one record. The
 * disposal tests build a second facade on the fixture's run state to see which events stay silent
 * afterwards.
 */
#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "analytics/CustomEventData.h"
#include "analytics/QueltAnalytics.h"
#include "analytics/ServerResponseAnalytic.h"
#include "server/ErrorData.h"
#include "vocabulary/RequestData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quelt_analytics_tests {

using analytics::FirebaseParameter;
using analytics::Value;

// Adds readers for the recorded events and a frame driver to the shared analytics fixture. Tests
// use the fixture's facade, except where a second one is built by hand to follow a disposal or to
// be destroyed early.
class QueltAnalyticsTest : public AnalyticsFixture {
protected:
    // Names of the events the vendor service received, in order.
    std::vector<std::string> VendorNames() const {
        std::vector<std::string> names;
        for (const auto& event : vendor.Events()) {
            names.push_back(event.name);
        }
        return names;
    }
    // Gathers the text of one parameter from the Firebase events of one name, oldest first. An
    // event without the parameter adds nothing, so an empty result means either that no such event
    // came or that it came without this parameter.
    std::vector<std::string> FirebaseTexts(const std::string& eventName, const std::string& parameter) const {
        std::vector<std::string> values;
        for (const auto& event : firebase.Events()) {
            if (event.name != eventName) {
                continue;
            }
            for (const auto& entry : event.parameters) {
                if (entry.name == parameter) {
                    values.push_back(analytics::ValueText(entry.value));
                }
            }
        }
        return values;
    }
    // Ticks frames of `seconds` each, `count` times.
    void Tick(float seconds, int count) {
        for (int frame = 0; frame < count; ++frame) {
            frames.Tick(seconds);
        }
    }
};

// ---- server response times ----

struct TimesCase {
    const char* name;
    // In order of arrival, because the window drops answers by age and not by size.
    std::vector<float> durations;
    // The expected quartiles are 0 in the rows with fewer than ten answers.
    float quart1;
    float median;
    float quart3;
};

class ResponseTimesTest : public QueltAnalyticsTest, public ::testing::WithParamInterface<TimesCase> {};

TEST_P(ResponseTimesTest, StatisticsOfTheLastTenAnswers) {
    for (float duration : GetParam().durations) {
        server.Answer(duration);
    }
    const ServerResponseAnalytic times = facade.GetServerResponseTime();
    EXPECT_FLOAT_EQ(times.Response_time_quart1, GetParam().quart1);
    EXPECT_FLOAT_EQ(times.Response_time_median, GetParam().median);
    EXPECT_FLOAT_EQ(times.Response_time_quart3, GetParam().quart3);
}

// With fewer than ten answers the median is the usual one: 10, 20, 30, 40 gives (20 + 30) / 2 =
// 25. With ten, the three values are the third, sixth and ninth smallest, so 1 to 10 gives 3, 6
// and 9. The eleventh answer pushes out the first: 1 leaves, 2 to 10 and 100 stay, and the same
// positions now hold 4, 7 and 10.
INSTANTIATE_TEST_SUITE_P(
    Times, ResponseTimesTest,
    ::testing::Values(TimesCase{"NoAnswers", {}, 0, 0, 0}, TimesCase{"OneAnswer", {42}, 0, 42, 0},
                      TimesCase{"EvenCountTakesTheMeanOfTheMiddlePair", {40, 10, 30, 20}, 0, 25, 0},
                      TimesCase{"OddCountTakesTheMiddle", {5, 1, 3}, 0, 3, 0},
                      TimesCase{"NineAnswersStillOnlyMedian", {9, 8, 7, 6, 5, 4, 3, 2, 1}, 0, 5, 0},
                      // with ten, the median is the sixth smallest, not the mean of fifth and sixth
                      TimesCase{"TenAnswersInAnyOrder", {7, 3, 10, 1, 9, 2, 8, 4, 6, 5}, 3, 6, 9},
                      TimesCase{
                          "EleventhAnswerDropsTheOldest", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100}, 4, 7, 10}),
    [](const ::testing::TestParamInfo<TimesCase>& row) { return std::string(row.param.name); });

// Reading the statistics must sort a copy and leave the window in order of arrival. Sorted in
// place, the window would start with 1, and the next answer would push out 1 instead of 50. The
// kept values would then be 2 to 10 and 50, giving 4, 7 and 10. With 50 dropped they are 1 to 10,
// giving 3, 6 and 9.
TEST_F(QueltAnalyticsTest, StatisticsDoNotReorderTheKeptAnswers) {
    for (float duration : {50.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f}) {
        server.Answer(duration);
    }
    (void)facade.GetServerResponseTime();
    server.Answer(10.0f);  // drops 50, the oldest, not the largest or the smallest
    const ServerResponseAnalytic times = facade.GetServerResponseTime();
    EXPECT_FLOAT_EQ(times.Response_time_quart1, 3.0f);
    EXPECT_FLOAT_EQ(times.Response_time_median, 6.0f);
    EXPECT_FLOAT_EQ(times.Response_time_quart3, 9.0f);
}

// In the text quart3 comes before the median. Whole numbers print without a decimal point, so 9
// gives "9" while 6.5 keeps its fraction.
TEST(ServerResponseAnalyticTest, TextFormListsQuart1Quart3Median) {
    ServerResponseAnalytic times;
    times.Response_time_quart1 = 3;
    times.Response_time_median = 6.5f;
    times.Response_time_quart3 = 9;
    EXPECT_EQ(times.ToString(), "quart1 3 | quart3 9 | median 6.5");
}

TEST(CustomEventDataTest, TextFormJoinsEntriesByLine) {
    CustomEventData data("ping");
    // The parameter map has to be created before Set can be called through Params. The bare event
    // at the end skips this step and still prints its name, colon and space.
    data.Params.emplace();
    data.Params->Set("server_name", Value(std::string("s")));
    data.Params->Set("ping", Value(std::int32_t{12}));
    // An entry without a value keeps its line: the name and colon are printed with nothing after
    // them.
    data.Params->Set("none", Value{});
    EXPECT_EQ(data.ToString(), "ping: server_name: s\nping: 12\nnone: ");
    EXPECT_EQ(CustomEventData("bare").ToString(), "bare: ");
}

// ---- loading steps ----

class LoadStepTest : public QueltAnalyticsTest {
public:
    // These wrappers give signals with different argument lists one signature, so that a table row
    // can hold any of them as a member pointer. They are public because the table takes their
    // addresses outside the class.
    void DispatchAuthorizationStarted() { authorizationStarted.Dispatch(); }
    void DispatchAuthorizationSuccess() { authorizationSuccess.Dispatch("player-42"); }
    void DispatchBundlesLoaded() { bundlesLoaded.Dispatch(false); }
    void DispatchCityMapLoaded() { cityMapLoaded.Dispatch(Id<IPlayerProfile>(42), nullptr, nullptr); }
    void DispatchGameDataLoaded() { gameDataLoaded.Dispatch(); }
};

struct LoadStepCase {
    const char* name;
    // Called on the running test object, so the signal dispatched is the one that this test's
    // facade listens to.
    void (LoadStepTest::*dispatch)();
    // The expected loadStepName, which need not match the name of the signal or of the wrapper.
    std::string step;
};

class LoadStepSignalTest : public LoadStepTest, public ::testing::WithParamInterface<LoadStepCase> {};

TEST_P(LoadStepSignalTest, SignalSendsLoadStepWithItsNameAndTheDefaultParameters) {
    AcceptAndLogIn();
    // One answer before the signal makes the median 30, so the check below can tell a measured
    // default from the 0 of an empty window.
    server.Answer(30.0f);

    (this->*GetParam().dispatch)();

    // Logging in records no vendor event of its own, so the one event here is the step. The
    // assertion stops the test before the index below could run past an empty record.
    ASSERT_EQ(vendor.Events().size(), 1u);
    const analytics::RecordedEvent& event = vendor.Events()[0];
    EXPECT_EQ(event.name, "loadStep");
    // The comparison covers order as well as content: the player first, then the event's own
    // parameter, then the defaults in the order of DefaultNames.
    std::vector<std::string> expected{"player_id", "loadStepName"};
    for (const std::string& name : DefaultNames()) {
        expected.push_back(name);
    }
    EXPECT_EQ(Names(*event.parameters), expected);
    EXPECT_EQ(*event.parameters->Find("loadStepName"), Value(GetParam().step));
    EXPECT_EQ(*event.parameters->Find("response_time_median"), Value(30.0f));
    EXPECT_EQ(FirebaseTexts("loadStep", "loadStepName"), std::vector<std::string>{GetParam().step});
}

// Two steps are reported under names unlike their signals: bundlesLoaded gives "AssetBundlesLoad"
// and gameDataLoaded gives "GameConfigLoaded".
INSTANTIATE_TEST_SUITE_P(
    Steps, LoadStepSignalTest,
    ::testing::Values(
        LoadStepCase{"AuthorizationStarted", &LoadStepTest::DispatchAuthorizationStarted,
                     "AuthorizationStarted"},
        LoadStepCase{"AuthorizationSuccess", &LoadStepTest::DispatchAuthorizationSuccess,
                     "AuthorizationSuccess"},
        LoadStepCase{"AssetBundlesLoad", &LoadStepTest::DispatchBundlesLoaded, "AssetBundlesLoad"},
        LoadStepCase{"CityMapLoaded", &LoadStepTest::DispatchCityMapLoaded, "CityMapLoaded"},
        LoadStepCase{"GameConfigLoaded", &LoadStepTest::DispatchGameDataLoaded, "GameConfigLoaded"}),
    [](const ::testing::TestParamInfo<LoadStepCase>& row) { return std::string(row.param.name); });

TEST_F(LoadStepTest, WithoutConsentNoStepReachesAnyBackEnd) {
    AnswerDataCollection(false);
    // The manager is initialized although consent was refused, so the silence below comes from the
    // refusal and not from a missing login.
    manager.InitAnalyticManager("player-42");
    DispatchAuthorizationStarted();
    DispatchGameDataLoaded();
    EXPECT_TRUE(vendor.Events().empty());
    EXPECT_TRUE(firebase.Events().empty());
}

TEST_F(LoadStepTest, AfterADisposalNoFacadeOfTheProcessSendsLoadSteps) {
    AcceptAndLogIn();
    facade.Dispose();

    DispatchAuthorizationStarted();
    // The disposed facade must ignore server answers too: 500 would become the median if it were
    // still counted, and the median stays 0.
    server.Answer(500.0f);
    EXPECT_TRUE(vendor.Events().empty()) << "the disposed facade no longer listens";
    EXPECT_FLOAT_EQ(facade.GetServerResponseTime().Response_time_median, 0.0f);

    // A facade of a reloaded context: still no loading steps, every other event as before.
    QueltAnalytics reloaded;
    // The new facade is wired by hand with the fixture's manager, run state and signal before
    // PostConstruct runs. Sharing the run state matters, since the disposal of the first facade
    // has to be visible to the second.
    reloaded.jAnalyticsManager = &manager;
    reloaded.jRunState = &Get<AnalyticsRunState>();
    reloaded.jAuthorizationStartedSignal = &authorizationStarted;
    reloaded.PostConstruct();
    DispatchAuthorizationStarted();
    // A direct call goes through while the signal before it left no trace. This shows that the
    // manager still delivers and that the silence is limited to loading steps.
    reloaded.Ping("https://game.example", 40);
    EXPECT_EQ(VendorNames(), std::vector<std::string>{"ping"});
}

// ---- the user's creation and the game's first start ----

TEST_F(QueltAnalyticsTest, UserCreatedCarriesTheNewUserFlagAndThePlayerWithTheDefaults) {
    AcceptAndLogIn();
    userCreated.Dispatch(true, "player-42");

    ASSERT_EQ(VendorNames(), std::vector<std::string>{"user_created"});
    std::vector<std::string> expected{"player_id", "is_new_user"};
    for (const std::string& name : DefaultNames()) {
        // As with loading steps, the defaults follow the event's own parameters.
        expected.push_back(name);
    }
    EXPECT_EQ(Names(*vendor.Events()[0].parameters), expected);
    // The vendor service receives a real boolean, while Firebase receives text with a capital
    // letter, "True". The policy events further down send "true" in lower case, so the two
    // spellings are not interchangeable.
    EXPECT_EQ(*vendor.Events()[0].parameters->Find("is_new_user"), Value(true));
    EXPECT_EQ(FirebaseTexts("user_created", "is_new_user"), std::vector<std::string>{"True"});
    EXPECT_EQ(FirebaseTexts("user_created", "player_id"), std::vector<std::string>{"player-42"});
}

TEST_F(QueltAnalyticsTest, GameInitializedIsABareNameWithoutDefaults) {
    AcceptAndLogIn();
    gameInitialized.Dispatch();

    EXPECT_TRUE(vendor.Events().empty()) << "the vendor service takes no bare names";
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].name, "game_initialized");
    EXPECT_TRUE(firebase.Events()[0].parameters.empty());
}

TEST_F(QueltAnalyticsTest, AfterADisposalNoFacadeOfTheProcessReportsACreatedUser) {
    AcceptAndLogIn();
    facade.Dispose();
    userCreated.Dispatch(true, "player-42");
    gameInitialized.Dispatch();
    EXPECT_TRUE(firebase.Events().empty()) << "the disposed facade no longer listens";

    QueltAnalytics reloaded;
    reloaded.jAnalyticsManager = &manager;
    reloaded.jRunState = &Get<AnalyticsRunState>();
    // Both signals are connected, so a missing user_created cannot be put down to wiring. Of the
    // two dispatches below, the created user is dropped and the game's first start is still
    // reported.
    reloaded.jSignalUserCreated = &userCreated;
    reloaded.jSignalGameInitialized = &gameInitialized;
    reloaded.PostConstruct();
    userCreated.Dispatch(false, "player-42");
    gameInitialized.Dispatch();
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].name, "game_initialized");
}

// ---- launch completed ----

TEST_F(QueltAnalyticsTest, LaunchCompletedSendsFinishWithDefaultsThenPingOnce) {
    AcceptAndLogIn();
    // Ping and address are set before the signal because the facade takes them from the server
    // when the launch completes.
    server.ping = 85;
    server.url = "https://game.example/?device_id=x";

    launched.Dispatch();
    // The second dispatch must add nothing; otherwise the list of names below would hold four
    // entries instead of two.
    launched.Dispatch();

    EXPECT_EQ(VendorNames(), (std::vector<std::string>{"finishLoadApplication", "ping"}));
    std::vector<std::string> finishExpected{"player_id"};
    for (const std::string& name : DefaultNames()) {
        finishExpected.push_back(name);
    }
    EXPECT_EQ(Names(*vendor.Events()[0].parameters), finishExpected);
    const analytics::ParameterMap& ping = *vendor.Events()[1].parameters;
    // The reported server name ends before the question mark, so the device id in the query does
    // not reach the event.
    EXPECT_EQ(*ping.Find("server_name"), Value(std::string("https://game.example/")));
    EXPECT_EQ(*ping.Find("ping"), Value(std::int32_t{85}));
}

TEST_F(QueltAnalyticsTest, LaunchCompletedWithoutPingSendsOnlyFinish) {
    AcceptAndLogIn();
    // The fixture's ping is left as it starts, with no measured value, and the ping event is then
    // left out altogether instead of being sent with a placeholder.
    launched.Dispatch();
    EXPECT_EQ(VendorNames(), std::vector<std::string>{"finishLoadApplication"});
}

// ---- Firebase-only events ----

TEST_F(QueltAnalyticsTest, StartTimerSendsTimerStartToFirebaseOnly) {
    AcceptAndLogIn();
    facade.StartTimer("9001");

    EXPECT_TRUE(vendor.Events().empty());
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].name, "timer_start");
    ASSERT_FALSE(firebase.Events()[0].parameters.empty());
    // The event's own "id" comes first and the defaults follow, which is why the total is one more
    // than DefaultNames.
    EXPECT_EQ(firebase.Events()[0].parameters[0], FirebaseParameter("id", "9001"));
    EXPECT_EQ(firebase.Events()[0].parameters.size(), 1u + DefaultNames().size());
}

struct RequestErrorCase {
    const char* name;
    // Chooses where the message travels: inside an ErrorData object, or as the plain last argument
    // with a null error.
    bool withErrorData;
    std::string message;
    std::string expectedType;
    std::string expectedMessage;
    std::string expectedData;
};

class RequestErrorTest : public QueltAnalyticsTest, public ::testing::WithParamInterface<RequestErrorCase> {};

TEST_P(RequestErrorTest, NamesTheErrorOrSaysWhatDidNotCome) {
    AcceptAndLogIn();
    std::shared_ptr<IErrorData> error;
    if (GetParam().withErrorData) {
        RequestData request;
        request.URL = "/v1/user";
        error = std::make_shared<ErrorData>(503, GetParam().message, request);
    }
    // When error data exists its message must win, so the plain argument is "ignored" and would
    // show up in error_message if the order of choice changed.
    facade.SendRequestError("Network Error", error,
                            GetParam().withErrorData ? "ignored" : GetParam().message);

    ASSERT_EQ(vendor.Events().size(), 1u);
    EXPECT_EQ(vendor.Events()[0].name, "request_error");
    const analytics::ParameterMap& parameters = *vendor.Events()[0].parameters;
    // A missing parameter becomes "<absent>", so a failed comparison prints something readable and
    // no null pointer is dereferenced.
    const auto text = [&parameters](const char* key) {
        const Value* value = parameters.Find(key);
        return value ? analytics::ValueText(*value) : std::string("<absent>");
    };
    EXPECT_EQ(text("error_type"), GetParam().expectedType);
    EXPECT_EQ(text("error_message"), GetParam().expectedMessage);
    EXPECT_EQ(text("request_data"), GetParam().expectedData);
    EXPECT_EQ(text("source"), "Network Error");
}

// Each of the three fields has its own fallback text, so a message can be present while code and
// URL are not. An empty message counts as one that did not come. Messages are cut at 70
// characters: the 61 of the duration message pass whole, while 90 letters become 70.
INSTANTIATE_TEST_SUITE_P(
    Records, RequestErrorTest,
    ::testing::Values(RequestErrorCase{"WithErrorData", true, "Service Unavailable", "503",
                                       "Service Unavailable", "/v1/user"},
                      RequestErrorCase{"MessageOnly", false,
                                       "averageRequestDuration 2 >= PoorConnectionAverageMaxLatency 1",
                                       "Error code did not come",
                                       "averageRequestDuration 2 >= PoorConnectionAverageMaxLatency 1",
                                       "Error URL did not come"},
                      RequestErrorCase{"NothingCame", false, "", "Error code did not come",
                                       "Error message did not come", "Error URL did not come"},
                      RequestErrorCase{"LongMessageIsCut", false, std::string(90, 'x'),
                                       "Error code did not come", std::string(70, 'x'),
                                       "Error URL did not come"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(QueltAnalyticsTest, PolicyPopupPingsEveryFiveSecondsUntilConfirmed) {
    // Consent is enough for these events: no player logs in, and Firebase still receives them.
    AnswerDataCollection(true);
    facade.OnPolicyPopupShown();
    Tick(1.0f, 4);
    EXPECT_TRUE(FirebaseTexts("policy", "ping").empty()) << "no ping before 5 seconds";
    Tick(1.0f, 1);
    EXPECT_EQ(FirebaseTexts("policy", "ping").size(), 1u);
    // Seconds 6 to 10 bring the second ping, so the wait starts afresh after each one.
    Tick(1.0f, 5);
    EXPECT_EQ(FirebaseTexts("policy", "ping").size(), 2u);

    facade.OnPolicyPopupConfirmed();
    Tick(1.0f, 20);
    EXPECT_EQ(FirebaseTexts("policy", "ping").size(), 2u);
    EXPECT_EQ(FirebaseTexts("policy", "shown"), std::vector<std::string>{"true"});
    EXPECT_EQ(FirebaseTexts("policy", "confirm"), std::vector<std::string>{"true"});
}

TEST_F(QueltAnalyticsTest, ConfirmingBeforeFiveSecondsSendsNoPing) {
    AnswerDataCollection(true);
    facade.OnPolicyPopupShown();
    Tick(1.0f, 3);
    facade.OnPolicyPopupConfirmed();
    Tick(1.0f, 20);
    EXPECT_TRUE(FirebaseTexts("policy", "ping").empty());
    // The two events are "shown" and "confirm"; a late ping in the 20 seconds after confirming
    // would make a third.
    EXPECT_EQ(firebase.Events().size(), 2u);
}

TEST_F(QueltAnalyticsTest, ARoutineWhoseHandleWasReplacedPingsOnceMoreThenStops) {
    AnswerDataCollection(true);
    facade.OnPolicyPopupShown();
    Tick(1.0f, 2);
    facade.OnPolicyPopupShown();  // t = 2: the second routine's first ping is due at t = 7
    Tick(1.0f, 2);
    facade.OnPolicyPopupConfirmed();  // t = 4: stops the second at once

    Tick(1.0f, 1);  // t = 5: the first routine's wait ends
    EXPECT_EQ(FirebaseTexts("policy", "ping").size(), 1u);
    // Runs on to t = 25, past t = 7 and t = 10, when the second and the first routine would have
    // pinged had they gone on.
    Tick(1.0f, 20);
    EXPECT_EQ(FirebaseTexts("policy", "ping").size(), 1u);
}

TEST_F(QueltAnalyticsTest, PolicyPingStopsWithTheFacade) {
    AnswerDataCollection(true);
    {
        QueltAnalytics shortLived;
        // This test needs only the manager and the frame hooks, and PostConstruct is not called.
        // The frame hooks belong to the fixture and outlive this facade, so its destructor has to
        // stop the routine.
        shortLived.jAnalyticsManager = &manager;
        shortLived.jFrameHooks = &frames;
        shortLived.OnPolicyPopupShown();
        // Five seconds bring the routine to its first ping, so it is waiting for the next one when
        // the facade is destroyed.
        Tick(1.0f, 5);
    }
    const std::size_t pings = FirebaseTexts("policy", "ping").size();
    Tick(1.0f, 20);  // a routine left running would reach the destroyed facade here
    EXPECT_EQ(FirebaseTexts("policy", "ping").size(), pings);
}

// ---- route of SendEvent ----

TEST_F(QueltAnalyticsTest, SendEventTakesTheFullRouteForEveryAnalyticsType) {
    AcceptAndLogIn();
    // Two equal but separate events are sent, so that nothing the first send does to its event can
    // affect the second.
    CustomEventData native("e", "k", "v");
    facade.SendEvent(native, AnalyticsType::Native);
    CustomEventData all("e", "k", "v");
    facade.SendEvent(all, AnalyticsType::All);
    // A null event is ignored: the vendor record still holds two events.
    facade.SendCustomEvent(nullptr);

    ASSERT_EQ(vendor.Events().size(), 2u);
    EXPECT_EQ(vendor.Events()[0], vendor.Events()[1]);
    // The event was built with one parameter, so finding session_length shows that the defaults
    // were added on the way.
    EXPECT_TRUE(vendor.Events()[0].parameters->Contains("session_length"));
}

// ---- map events ----

// The map's events carry their parameters as the reports name them.
TEST_F(QueltAnalyticsTest, MapEventsCarryTheirParameters) {
    struct Case {
        const char* name;
        std::function<void(QueltAnalytics&)> report;
        const char* event;
        // The parameters to check, not the full list: an event may carry more than these.
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    const std::vector<Case> cases = {
        {"one sector",
         [](QueltAnalytics& a) { a.OnSubSectorUnlockedVerified(1, 2, "hut_a", 7); },
         "unlock_sub_sector",
         {{"business_sectors_type", "1"},
          {"business_sectors_level", "2"},
          {"business_sectors_name", "Town"},
          {"locked_sector_name", "hut_a"},
          {"locked_sector_id", "7"}}},
        {"a group",
         [](QueltAnalytics& a) {
             // A group is reported in one event, not one per sector: the ids are joined with
             // commas, the name is the word "empty" and the level is 1. The type is the text
             // "Farm" here, while the single sector above sends the number 1 and puts "Town" in
             // the name.
             a.OnSubSectorsUnlockedVerified({3, 4}, BusinessSectorsTypes::Farm);
         },
         "unlock_sub_sector",
         {{"business_sectors_type", "Farm"},
          {"business_sectors_level", "1"},
          {"business_sectors_name", "Farm"},
          {"locked_sector_name", "empty"},
          {"locked_sector_id", "3,4"}}},
        {"a claim",
         [](QueltAnalytics& a) {
             a.OnClaimBuilding(45, "Wheat field", MapObjectintTypes::AgriculturalField, 3, "(2, 12)",
                               BusinessSectorsTypes::Town);
         },
         "claim_building",
         {{"building_id", "45"}, {"buildingLevel", "3"}, {"business_sectors_type", "Town"}}},
        {"a removal to storage",
         [](QueltAnalytics& a) {
             // The positions become one bracketed text. Coordinates print in their shortest form,
             // so 3.0 gives 3 and 4.5 stays 4.5. An empty list gives "[]" and a count of 0.
             a.BuildingsRemoval(26, 2, {Vector2F(3.0f, 4.5f), Vector2F(7.0f, 1.0f)});
         },
         "buildingDeleted",
         {{"building_id", "26"},
          {"building_level", "2"},
          {"building_Positions", R"([["x": 3, "y": 4.5],["x": 7, "y": 1]])"},
          {"count", "2"}}},
        {"a removal of nothing",
         [](QueltAnalytics& a) { a.BuildingsRemoval(26, 1, {}); },
         "buildingDeleted",
         {{"building_Positions", "[]"}, {"count", "0"}}},
        {"a generator tap",
         [](QueltAnalytics& a) { a.OnGeneratorTapped(30, 2, 7); },
         "seed_wisher_tap",
         {{"timer_value", "30"}, {"character_id", "7"}, {"amount", "2"}}},
        {"a building delivered to a consumer",
         [](QueltAnalytics& a) { a.UseBuildingItem("60", "1", "61", "2"); },
         "use_building_item",
         {{"target_id", "60"}, {"target_level", "1"}, {"source_build_id", "61"}, {"source_build_lvl", "2"}}},
        {"a completed platform",
         [](QueltAnalytics& a) { a.PlatformIsCompleted("62"); },
         "platform_complete",
         {{"platform_id", "62"}}},
    };
    AcceptAndLogIn();
    for (const Case& c : cases) {
        // The cases share one test, so a failure names its case through this trace.
        SCOPED_TRACE(c.name);
        c.report(facade);
        for (const auto& [parameter, value] : c.parameters) {
            const std::vector<std::string> values = FirebaseTexts(c.event, parameter);
            // Stops before back() is called on an empty vector, which would be undefined.
            ASSERT_FALSE(values.empty()) << parameter;
            // The record is not cleared between cases, and some event names occur twice. The last
            // value belongs to the latest report: after the empty removal, "count" holds "2" and
            // then "0".
            EXPECT_EQ(values.back(), value) << parameter;
        }
    }
}

}  // namespace quelt_analytics_tests
}  // namespace fd::test
