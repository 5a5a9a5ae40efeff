/*
 * Checks the step reports sent while the game is still loading, when no analytics manager is
 * involved. A report passes from the static entry point through the provider to a recording
 * Firebase, provided that the consent flag in the preferences is set. The tests pin the parameter
 * order, the removal of the device id and the handling of a back end that fails.
 */
#include <string>
#include <vector>

#include "analytics/AnalyticsConsent.h"
#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/LoadingAnalytics.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace fd {
namespace loading_analytics_tests {

using analytics::FirebaseParameter;

// The first scene's situation: no game context, only the Firebase adapter and the preferences.
class LoadingAnalyticsTest : public ::testing::Test {
protected:
    static constexpr const char* kDeviceId = "device-0a1b2c3d4e";

    void SetUp() override {
        // The preferences are static and outlive a test, so they are cleared before and after; a
        // leftover consent flag would change the result of the next test.
        engine::PlayerPrefs::DeleteAll();
        prefs.DeviceId(kDeviceId);
    }
    void TearDown() override {
        // Undoes the channel change of the failure test, so that logging doesn't stay on for later
        // tests.
        Logging::ActiveChannels(LoggingChannel::None);
        engine::PlayerPrefs::DeleteAll();
    }
    // Writes the consent flag straight into the preferences, with 1 standing for accepted.
    static void Accept() { engine::PlayerPrefs::SetInt(AnalyticsConsent::kCollectingDataFlagKey, 1); }

    GamePrefs prefs;
    analytics::RecordingFirebaseAnalytics firebase;
    // Holds on to the recorder above, which therefore has to be declared first.
    FirebaseAnalyticsProvider provider{firebase};
};

TEST_F(LoadingAnalyticsTest, StepFirstThenItsOwnParametersWithoutAddressQueries) {
    Accept();
    // The address is cut at its query: ".../list?device_id=..." goes out as ".../list".
    LoadingAnalytics::ReportStep(
        provider, prefs, "before_ping",
        {FirebaseParameter("stage", "ping_server"),
         FirebaseParameter("url", std::string("https://disc.example/list?device_id=") + kDeviceId)});

    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0],
              (analytics::FirebaseEvent{
                  "loading",
                  {FirebaseParameter("step", "before_ping"), FirebaseParameter("stage", "ping_server"),
                   FirebaseParameter("url", "https://disc.example/list")}}));
}

TEST_F(LoadingAnalyticsTest, DeviceIdNeverGoesOut) {
    Accept();
    // The second parameter has a harmless name but the same value, and is dropped too. The whole
    // parameter goes, not just its value, while the number 40 passes unchanged.
    LoadingAnalytics::ReportStep(
        provider, prefs, "auth",
        {FirebaseParameter("device_id", kDeviceId), FirebaseParameter("note", kDeviceId),
         FirebaseParameter("ping", std::int64_t{40})});
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].parameters,
              (std::vector<FirebaseParameter>{FirebaseParameter("step", "auth"),
                                              FirebaseParameter("ping", std::int64_t{40})}));
}

TEST_F(LoadingAnalyticsTest, NothingBeforeThePlayerAccepted) {
    LoadingAnalytics::ReportStep(provider, prefs, "start_application");
    // An explicit refusal must act like a flag that was never set.
    engine::PlayerPrefs::SetInt(AnalyticsConsent::kCollectingDataFlagKey, 0);
    LoadingAnalytics::ReportStep(provider, prefs, "init_FarrowdaleGameRoot");
    EXPECT_TRUE(firebase.Events().empty());

    Accept();
    LoadingAnalytics::ReportStep(provider, prefs, "init_FarrowdaleGameRoot");
    // A count of one shows that the steps reported before the consent are not kept and sent later.
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].parameters,
              std::vector<FirebaseParameter>{FirebaseParameter("step", "init_FarrowdaleGameRoot")});
}

TEST_F(LoadingAnalyticsTest, FailingBackEndIsLoggedNotThrown) {
    Accept();
    // Logging is turned on first, so that the failure can reach the capture.
    Logging::ActiveChannels(LoggingChannel::All);
    firebase.FailWith("not initialised");
    engine::ScopedLogCapture log;

    EXPECT_NO_THROW(LoadingAnalytics::ReportStep(provider, prefs, "start_application"));

    bool reported = false;
    for (const std::string& message : log.Messages()) {
        reported = reported || message.find("failed on \"loading\"") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

}  // namespace loading_analytics_tests
}  // namespace fd
