/*
 * Checks that one loaded bundle, reported after consent and login, reaches the vendor back end as
 * a single event whose index, name, speed and link match the call.
 */
#include <string>

#include "analytics/AnalyticsTestSupport.h"
#include "analytics/QueltAnalytics.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace bundle_loaded_analytics_tests {

using BundleLoadedAnalyticsTest = AnalyticsFixture;

TEST_F(BundleLoadedAnalyticsTest, ALoadedBundleIsOneAssetBundleDownloadEventWithItsFourParameters) {
    AcceptAndLogIn();
    facade.OnBundleLoaded(2, "map_tiles", 3, "http://store.test/Main/DefaultQuality/Android/57/map_tiles");

    ASSERT_EQ(vendor.Events().size(), 1u);
    EXPECT_EQ(vendor.Events()[0].name, "AssetBundleDownload");
    const analytics::ParameterMap& parameters = *vendor.Events()[0].parameters;
    // Compares values as text, so the integers 2 and 3 are checked as "2" and "3". A missing key
    // yields a marker, which fails the comparison instead of dereferencing null.
    const auto text = [&parameters](const char* key) {
        const analytics::Value* value = parameters.Find(key);
        return value ? analytics::ValueText(*value) : std::string("<absent>");
    };
    EXPECT_EQ(text("asset_bundle_name"), "map_tiles");
    EXPECT_EQ(text("asset_bundle_index"), "2");
    EXPECT_EQ(text("avg_download_speed"), "3");
    EXPECT_EQ(text("asset_bundle_link"), "http://store.test/Main/DefaultQuality/Android/57/map_tiles");
}

}  // namespace bundle_loaded_analytics_tests
}  // namespace fd::test
