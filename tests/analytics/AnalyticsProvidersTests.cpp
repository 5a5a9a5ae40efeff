/*
 * Drives four analytics providers, each over a recording double, and checks what reaches the back
 * end. A test builds the recorder first, hands it to the provider by reference, logs events in up
 * to three forms (a record, a name with one pair, a bare name), then reads the recorder's event
 * list in sending order. The providers differ in how they convert parameters, where the player id
 * goes and what becomes of a bare name, so expectations from one test do not carry over to
 * another.
 */
#include <string>
#include <vector>

#include "analytics/CustomEventData.h"
#include "analytics/DeltaDnaAnalyticsProvider.h"
#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/VantorAnalyticsProvider.h"
#include "analytics/VantorAnalyticsServiceProvider.h"
#include "core/logging/Logging.h"
#include "platform/analytics/RecordingDeltaDnaService.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/analytics/RecordingVantorAnalyticsService.h"
#include "platform/analytics/RecordingVantorEngineAnalytics.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace analytics_providers_tests {

using analytics::FirebaseParameter;
using analytics::ParameterMap;
using analytics::Value;

class AnalyticsProvidersTest : public ::testing::Test {
protected:
    // The repeated-initialization tests look for a message in the captured log, so the channels
    // are opened before each test body. The setting outlives the fixture object, which is why
    // TearDown closes them again.
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Fills only Params, with one integer, one boolean and one float. Parameters stays unset,
    // which lets the Firebase test see the provider fill it in.
    static CustomEventData Custom() {
        CustomEventData data("custom");
        data.Params = ParameterMap{{"n", Value(std::int32_t{3})}, {"b", Value(true)}, {"f", Value(1.5f)}};
        return data;
    }
    // Matches a part of a message, so text around the expected sentence does no harm. An empty
    // capture gives false.
    static bool Logged(const engine::ScopedLogCapture& log, const std::string& text) {
        for (const std::string& message : log.Messages()) {
            if (message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(AnalyticsProvidersTest, FirebaseConvertsTheMapToTextParametersAndKeepsThemInTheRecord) {
    analytics::RecordingFirebaseAnalytics firebase;
    FirebaseAnalyticsProvider provider(firebase);
    // Initialize returns the provider, and for this one Initialized stays false even afterwards.
    // The events below are still sent, so the flag does not gate logging here.
    EXPECT_FALSE(provider.Initialize("player", true).Initialized());

    CustomEventData data = Custom();
    provider.LogEvent(data);
    provider.LogEvent("pair", "k", Value(std::int32_t{5}));
    provider.LogEvent("bare");
    CustomEventData noParameters("nothing");
    provider.LogEvent(noParameters);

    // The texts keep the order of the map: 3 becomes "3", true becomes "True" with a capital, and
    // 1.5f becomes "1.5".
    const std::vector<FirebaseParameter> converted{
        FirebaseParameter("n", "3"), FirebaseParameter("b", "True"), FirebaseParameter("f", "1.5")};
    ASSERT_EQ(firebase.Events().size(), 4u);
    EXPECT_EQ(firebase.Events()[0], (analytics::FirebaseEvent{"custom", converted}));
    // LogEvent writes the converted list back into the caller's record, so a logged record is no
    // longer the same as before the call.
    ASSERT_TRUE(data.Parameters.has_value());
    EXPECT_EQ(*data.Parameters, converted);
    EXPECT_EQ(firebase.Events()[1], (analytics::FirebaseEvent{"pair", {FirebaseParameter("k", "5")}}));
    EXPECT_EQ(firebase.Events()[2], (analytics::FirebaseEvent{"bare", {}}));
    EXPECT_EQ(firebase.Events()[3], (analytics::FirebaseEvent{"nothing", {}}));
}

TEST_F(AnalyticsProvidersTest, FirebaseSendsExistingParametersAsTheyAre) {
    analytics::RecordingFirebaseAnalytics firebase;
    FirebaseAnalyticsProvider provider(firebase);
    CustomEventData data = Custom();
    // Params still holds three entries, but the list set here wins: one parameter goes out, and
    // its 64-bit 9 is not turned into text.
    data.Parameters = std::vector<FirebaseParameter>{FirebaseParameter("typed", std::int64_t{9})};
    provider.LogEvent(data);
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].parameters, data.Parameters.value());
}

TEST_F(AnalyticsProvidersTest, VendorServicePutsThePlayerIdFirstAndDropsBareNames) {
    analytics::RecordingVantorAnalyticsService service;
    VantorAnalyticsServiceProvider provider(service);
    EXPECT_FALSE(provider.Initialized());
    provider.Initialize("player-1", false);
    EXPECT_TRUE(provider.Initialized());

    // The capture has to exist before the second Initialize, whose only visible effects are the
    // message and the unchanged player id.
    engine::ScopedLogCapture log;
    provider.Initialize("player-2", false);
    EXPECT_TRUE(Logged(log, "VantorAnalyticsServiceProvider is already initialized."));

    provider.LogEvent("bare");
    provider.LogEvent("pair", "k", Value(std::string("v")));
    CustomEventData data = Custom();
    // Puts a competing player_id into the record itself, to show that the provider's own id
    // replaces it.
    data.Params->Set("player_id", Value(std::string("forged")));
    provider.LogEvent(data);

    // Three calls give two events, because the bare name is dropped.
    ASSERT_EQ(service.Events().size(), 2u);
    EXPECT_EQ(service.Events()[0],
              (analytics::RecordedEvent{"pair", ParameterMap{{"player_id", Value(std::string("player-1"))},
                                                             {"k", Value(std::string("v"))}}}));
    const ParameterMap& custom = *service.Events()[1].parameters;
    EXPECT_EQ(*custom.Find("player_id"), Value(std::string("player-1"))) << "the first user id stays";
    // n, b and f plus one player_id make four. A fifth entry would mean the record's own id had
    // survived beside the provider's.
    EXPECT_EQ(custom.Size(), 4u);
    EXPECT_EQ(custom.begin()->first, "player_id");
}

TEST_F(AnalyticsProvidersTest, EngineAnalyticsUsesUserIdAndSendsBareNamesWithoutMap) {
    analytics::RecordingVantorEngineAnalytics engineAnalytics;
    VantorAnalyticsProvider provider(engineAnalytics);
    provider.Initialize("player-1", false);
    engine::ScopedLogCapture log;
    provider.Initialize("player-2", false);
    EXPECT_TRUE(Logged(log, "VantorAnalyticsProvider is already initialized."));

    provider.LogEvent("bare");
    CustomEventData data = Custom();
    provider.LogEvent(data);

    ASSERT_EQ(engineAnalytics.Events().size(), 2u);
    // A bare name is sent here with no map at all, which is not the same as an empty map.
    EXPECT_FALSE(engineAnalytics.Events()[0].parameters.has_value());
    const ParameterMap& custom = *engineAnalytics.Events()[1].parameters;
    EXPECT_EQ(custom.begin()->first, "userId");
    EXPECT_EQ(*custom.Find("userId"), Value(std::string("player-1")));
    EXPECT_EQ(*custom.Find("b"), Value(true));
}

TEST_F(AnalyticsProvidersTest, DeltaDnaStartsOnceWithHandlersVersionAndUserId) {
    analytics::RecordingDeltaDnaService deltaDna;
    DeltaDnaAnalyticsProvider provider(deltaDna, "1.2.3");
    provider.Initialize("player-1", true);

    EXPECT_TRUE(provider.Initialized());
    EXPECT_EQ(deltaDna.StartCount(), 1);
    EXPECT_EQ(deltaDna.UserId(), "player-1");
    EXPECT_EQ(deltaDna.ClientVersion(), "1.2.3");
    // Both offers are answered with true only after Initialize has run, which is when the handlers
    // are attached.
    EXPECT_TRUE(deltaDna.OfferImageMessage("welcome")) << "image messages are shown at once";
    EXPECT_TRUE(deltaDna.OfferGameParameters({{"x", Value(true)}}));

    engine::ScopedLogCapture log;
    provider.Initialize("player-2", true);
    EXPECT_EQ(deltaDna.StartCount(), 1);
    EXPECT_TRUE(Logged(log, "DeltaDnaAnalyticsProvider is already initialized."));

    provider.LogEvent("bare");
    provider.LogEvent("pair", "k", Value(std::int32_t{1}));
    CustomEventData data = Custom();
    provider.LogEvent(data);
    ASSERT_EQ(deltaDna.Events().size(), 3u);
    // Here a bare name carries a map that is present but empty.
    EXPECT_TRUE(deltaDna.Events()[0].parameters->Empty());
    EXPECT_EQ(*deltaDna.Events()[1].parameters, (ParameterMap{{"k", Value(std::int32_t{1})}}));
    // The map arrives unchanged, with no id added, since the user id was already given at the
    // start of the service.
    EXPECT_EQ(*deltaDna.Events()[2].parameters, *data.Params);
}

}  // namespace analytics_providers_tests
}  // namespace fd
