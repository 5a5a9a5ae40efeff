#include <string>

#include "platform/analytics/RecordingDeltaDnaService.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/analytics/RecordingVantorAnalyticsService.h"
#include "platform/analytics/RecordingVantorEngineAnalytics.h"
#include "platform/engine/RecordLog.h"

#include <gtest/gtest.h>

namespace fd::analytics {
namespace recording_services_tests {

// The three call forms end in one event shape: a bare name has an empty parameter list, and a key
// with a value equals a list of one parameter.
TEST(RecordingFirebaseAnalyticsTest, KeepsEveryFormInOrder) {
    RecordingFirebaseAnalytics firebase;
    firebase.LogEvent("bare");
    firebase.LogEvent("pair", "key", "value");
    firebase.LogEvent("typed", {FirebaseParameter("n", std::int64_t{3}), FirebaseParameter("t", "x")});

    ASSERT_EQ(firebase.Events().size(), 3u);
    EXPECT_EQ(firebase.Events()[0], (FirebaseEvent{"bare", {}}));
    EXPECT_EQ(firebase.Events()[1], (FirebaseEvent{"pair", {FirebaseParameter("key", "value")}}));
    EXPECT_EQ(firebase.Events()[2].parameters[0].value, FirebaseParameter::ValueType(std::int64_t{3}));
    EXPECT_EQ(firebase.Events()[2].parameters[1].name, "t");
}

TEST(RecordingFirebaseAnalyticsTest, AGameThatRunsForDaysKeepsTheRecentEventsInBoundedMemory) {
    RecordingFirebaseAnalytics firebase;
    // Enough events to pass the capacity several times. With a capacity of 100, 307 would be sent,
    // numbered 0 to 306; between 50 and 100 would remain, the last two being "305" and "306".
    const std::size_t sent = engine::kRecordCapacity * 3 + 7;
    for (std::size_t i = 0; i < sent; ++i) {
        firebase.LogEvent("loading", "step", std::to_string(i));
    }
    // The log may drop old events in blocks, so the size is checked as a range from half the
    // capacity to all of it. These are assertions because the code below reads the last two
    // elements.
    ASSERT_LE(firebase.Events().size(), engine::kRecordCapacity);
    ASSERT_GE(firebase.Events().size(), engine::kRecordCapacity / 2);
    // The newest events are kept, in order, up to the last one sent.
    const auto& events = firebase.Events();
    EXPECT_EQ(events.back().parameters.front().value, FirebaseParameter::ValueType(std::to_string(sent - 1)));
    EXPECT_EQ(events[events.size() - 2].parameters.front().value,
              FirebaseParameter::ValueType(std::to_string(sent - 2)));
}

// Failure is set on each service separately, and a failing call must throw before it stores
// anything.
TEST(RecordingServicesTest, FailingServiceThrowsAndRecordsNothingUntilRecovered) {
    RecordingFirebaseAnalytics firebase;
    RecordingVantorAnalyticsService vendor;
    RecordingVantorEngineAnalytics engine;
    RecordingDeltaDnaService deltaDna;
    firebase.FailWith("offline");
    vendor.FailWith("offline");
    engine.FailWith("offline");
    deltaDna.FailWith("offline");

    EXPECT_THROW(firebase.LogEvent("e"), AnalyticsServiceError);
    EXPECT_THROW(vendor.CustomData("e", {}), AnalyticsServiceError);
    EXPECT_THROW(engine.CustomEvent("e"), AnalyticsServiceError);
    EXPECT_THROW(deltaDna.RecordEvent("e", {}), AnalyticsServiceError);
    EXPECT_TRUE(firebase.Events().empty());
    EXPECT_TRUE(vendor.Events().empty());
    EXPECT_TRUE(engine.Events().empty());
    EXPECT_TRUE(deltaDna.Events().empty());

    // Only "after" is present once the service recovers, so the event refused earlier was neither
    // kept nor sent again.
    firebase.Recover();
    firebase.LogEvent("after");
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].name, "after");
}

// The parameters are an optional map: no argument leaves it unset, while an empty map is set and
// has no entries. Code reading an event must test has_value before using the map, as done here.
TEST(RecordingVantorEngineAnalyticsTest, AnEventWithoutMapIsNotAnEmptyMap) {
    RecordingVantorEngineAnalytics engine;
    engine.CustomEvent("bare");
    engine.CustomEvent("empty", ParameterMap{});
    ASSERT_EQ(engine.Events().size(), 2u);
    EXPECT_FALSE(engine.Events()[0].parameters.has_value());
    ASSERT_TRUE(engine.Events()[1].parameters.has_value());
    EXPECT_TRUE(engine.Events()[1].parameters->Empty());
}

TEST(RecordingDeltaDnaServiceTest, OffersMessagesAndParametersToTheRegisteredHandlers) {
    RecordingDeltaDnaService deltaDna;
    // With no handler registered, an offer returns false.
    EXPECT_FALSE(deltaDna.OfferImageMessage("m1"));
    EXPECT_FALSE(deltaDna.OfferGameParameters({}));

    int parameterCalls = 0;
    deltaDna.SetDefaultImageMessageHandler([](DeltaDnaImageMessage& message) { message.Show(); });
    deltaDna.SetDefaultGameParametersHandler([&parameterCalls](const ParameterMap&) { ++parameterCalls; });
    EXPECT_TRUE(deltaDna.OfferImageMessage("m2"));
    EXPECT_TRUE(deltaDna.OfferGameParameters({{"a", Value(true)}}));
    // The handler has run by the time the offer returns, and the count is 1 rather than 2 because
    // the offer made before registration was not held back for it.
    EXPECT_EQ(parameterCalls, 1);
}

}  // namespace recording_services_tests
}  // namespace fd::analytics
