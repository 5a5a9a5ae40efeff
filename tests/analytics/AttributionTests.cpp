#include <string>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "analytics/AppsFlyerInitializer.h"
#include "platform/engine/Engine.h"
#include "platform/vendor/StandInVendorServices.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace attribution_tests {

// The attribution start over its stand-in, reporting through the real facade and manager to the
// recording back ends; the player accepted data collection and logged in.
class AttributionTest : public AnalyticsFixture {
protected:
    // Login comes first because it clears the recorders, so what they hold later stems from the
    // attribution. The fields are set before Start, which reads them. The returned reference
    // belongs to the engine's game object and is valid until that is destroyed.
    AppsFlyerInitializer& Started(bool getConversionData) {
        AcceptAndLogIn();
        auto& initializer =
            m_engine.CreateGameObject("AppsFlyerInitializer").AddComponent<AppsFlyerInitializer>();
        initializer.devKey = "dev-key";
        initializer.appID = "app-id";
        initializer.isDebug = true;
        initializer.getConversionData = getConversionData;
        // Both are plain pointers to objects the fixtures own, and the initializer must not
        // outlive them.
        initializer.jAppsFlyer = &appsFlyerSdk;
        initializer.jQueltAnalytics = &facade;
        initializer.Start();
        return initializer;
    }
    // "campaign / channel" of each acquisition event the vendor back end received, by name.
    std::vector<std::string> Acquisitions() const {
        std::vector<std::string> sent;
        for (const auto& event : vendor.Events()) {
            if (event.name == "acquisitionSource" || event.name == "queltAcquisitionSource") {
                // Builds one line per event, such as "acquisitionSource spring / Non-organic".
                // Both parameters are dereferenced unchecked, so an acquisition event must carry
                // them.
                sent.push_back(event.name + " " +
                               analytics::ValueText(*event.parameters->Find("acquisitionCampaignName")) +
                               " / " + analytics::ValueText(*event.parameters->Find("acquisitionChannel")));
            }
        }
        return sent;
    }

    // Before the engine: the initializer lets it go when the engine destroys it.
    vendor::StandInAppsFlyer appsFlyerSdk;
    // Hides the private engine of the base fixture. Members of this class are destroyed before
    // those of the base, so the initializer is gone before the facade it points to.
    engine::Engine m_engine;
};

TEST_F(AttributionTest, StartSetsTheServiceUpAndStartsIt) {
    Started(true);
    EXPECT_EQ(appsFlyerSdk.Debug(), true);
    EXPECT_EQ(appsFlyerSdk.DevKey(), "dev-key");
    EXPECT_EQ(appsFlyerSdk.AppId(), "app-id");
    EXPECT_TRUE(appsFlyerSdk.HasReceiver());
    EXPECT_EQ(appsFlyerSdk.Starts(), 1);
}

// The text delivered by the service and the lines Acquisitions should then return, in sending
// order. An empty list means nothing may be reported.
struct ConversionCase {
    const char* name;
    const char* data;
    std::vector<std::string> expected;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class ConversionTest : public AttributionTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, ConversionDataNamesTheCampaignAndChannel) {
    Started(true);
    appsFlyerSdk.DeliverConversionData(GetParam().data);
    EXPECT_EQ(Acquisitions(), GetParam().expected);
}

// Each JSON object gives two events with the same values. Campaign and channel both start from
// af_status, or from "No status data" when it is absent; af_channel then replaces the channel
// alone. So "Non-organic" with channel "video" gives "Non-organic / video". Text that is not JSON
// gives no event.
INSTANTIATE_TEST_SUITE_P(
    Data, ConversionTest,
    ::testing::Values(ConversionCase{"NeitherStatusNorChannel",
                                     "{}",
                                     {"acquisitionSource No status data / No status data",
                                      "queltAcquisitionSource No status data / No status data"}},
                      ConversionCase{"StatusOnly",
                                     R"({"af_status":"Organic"})",
                                     {"acquisitionSource Organic / Organic",
                                      "queltAcquisitionSource Organic / Organic"}},
                      // the misspelt key replaces the campaign, after the channel took the status
                      ConversionCase{"MisspeltCampaignKey",
                                     R"({"af_status":"Non-organic","compaign":"spring"})",
                                     {"acquisitionSource spring / Non-organic",
                                      "queltAcquisitionSource spring / Non-organic"}},
                      ConversionCase{"Channel",
                                     R"({"af_status":"Non-organic","af_channel":"video"})",
                                     {"acquisitionSource Non-organic / video",
                                      "queltAcquisitionSource Non-organic / video"}},
                      ConversionCase{"NoJsonObject", "not json", {}}),
    [](const auto& row) { return std::string(row.param.name); });

// userLevel is one of the default parameters, so it tells the two events apart: the first goes out
// without the defaults, the second with them.
TEST_F(AttributionTest, AcquisitionWithoutDefaultsThenWithThem) {
    Started(true);
    appsFlyerSdk.DeliverConversionData("{}");
    ASSERT_EQ(vendor.Events().size(), 2u);
    EXPECT_FALSE(vendor.Events()[0].parameters->Contains("userLevel"));
    EXPECT_TRUE(vendor.Events()[1].parameters->Contains("userLevel"));
}

// The data is delivered all the same, but with no receiver registered it goes nowhere.
TEST_F(AttributionTest, WithoutConversionDataNoAcquisitionIsReported) {
    Started(false);
    EXPECT_FALSE(appsFlyerSdk.HasReceiver());
    appsFlyerSdk.DeliverConversionData("{}");
    EXPECT_TRUE(Acquisitions().empty());
}

TEST_F(AttributionTest, DeepLinksAreOnlyLogged) {
    Started(true);
    appsFlyerSdk.DeliverDeepLink(vendor::DeepLinkEvent{vendor::DeepLinkStatus::NOT_FOUND, false, {}});
    appsFlyerSdk.DeliverDeepLink(
        vendor::DeepLinkEvent{vendor::DeepLinkStatus::FOUND, true, {{"page", "shop"}}});
    // The whole log is compared, so exactly one entry per link is allowed. The second link was
    // found and is deferred, yet its "page" value appears neither here nor in an event.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"OnDeepLink", "Deep link not found"}, {"OnDeepLink", "This is a deferred deep link"}};
    EXPECT_EQ(appsFlyerSdk.Logged(), expected);
    EXPECT_TRUE(vendor.Events().empty());
}

TEST_F(AttributionTest, ADestroyedInitializerReceivesNothingMore) {
    auto& initializer = Started(true);
    // The initializer reference dangles after this call, so only the service is examined. The
    // service lives on, and a receiver left behind would point to a destroyed object.
    engine::DestroyImmediate(&initializer);
    EXPECT_FALSE(appsFlyerSdk.HasReceiver());
}

}  // namespace attribution_tests
}  // namespace fd::test
