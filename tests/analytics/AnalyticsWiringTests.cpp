#include <string>

#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace analytics_wiring_tests {

// The facade and the manager as the game context binds them: single instances that need each other,
// resolved through the container with the rest of the game's bindings.
using AnalyticsWiringTest = AnalyticsFixture;

TEST_F(AnalyticsWiringTest, ASignalHeardByTheResolvedFacadeReachesTheBackEnds) {
    engine::PlayerPrefs::SetInt(AnalyticsManager::kCollectingDataFlagKey, 1);
    manager.InitAnalyticManager("player-42");
    vendor.Clear();
    firebase.Clear();

    server.Answer(120.0f);
    Get<AuthorizationSuccessSignal>().Dispatch("player-42");

    ASSERT_EQ(vendor.Events().size(), 1u);
    EXPECT_EQ(vendor.Events()[0].name, "loadStep");
    EXPECT_EQ(*vendor.Events()[0].parameters->Find("loadStepName"),
              analytics::Value(std::string("AuthorizationSuccess")));
    EXPECT_EQ(*vendor.Events()[0].parameters->Find("response_time_median"), analytics::Value(120.0f));
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].name, "loadStep");
}

}  // namespace analytics_wiring_tests
}  // namespace fd::test
