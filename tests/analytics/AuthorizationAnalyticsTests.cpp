/*
 * Drives the authorization analytics against recording back ends and checks what arrives for the
 * authentication stages and for a deprecated build. Reports go out through the fixture's manager,
 * so the order of calls matters: the data-collection answer comes first, then the login, and
 * without that answer Firebase is expected to stay empty.
 */
#include <string>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "analytics/AuthorizationAnalytics.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace authorization_analytics_tests {

class AuthorizationAnalyticsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // Wired by hand to the fixture's manager, so that reports end in the recorders the tests
        // read.
        analytics.jAnalyticsManager = &manager;
    }

    // The event's own parameters (the defaults follow them).
    static std::vector<analytics::FirebaseParameter> Own(const analytics::FirebaseEvent& event) {
        // With three own parameters and N defaults the list holds N + 3, so the first three are
        // returned. The event must carry the whole default list: the subtraction is unsigned and
        // would wrap on a shorter one.
        const std::size_t own = event.parameters.size() - DefaultNames().size();
        return {event.parameters.begin(), event.parameters.begin() + static_cast<std::ptrdiff_t>(own)};
    }

    AuthorizationAnalytics analytics;
};

TEST_F(AuthorizationAnalyticsTest, BothAuthStagesReachFirebaseBeforeAndAfterTheLogin) {
    AnswerDataCollection(true);
    analytics.OnBeforeAuthentication("", true);
    manager.InitAnalyticManager("4711");
    analytics.OnAfterAuthentication("4711", false);

    std::vector<analytics::FirebaseEvent> auth;
    for (const auto& event : firebase.Events()) {
        if (event.name == "auth") {
            auth.push_back(event);
        }
    }
    ASSERT_EQ(auth.size(), 2u);
    using P = analytics::FirebaseParameter;
    // Before the login the id is sent empty rather than left out, and the flag and stage travel as
    // text.
    EXPECT_EQ(Own(auth[0]), (std::vector<P>{P("player_id", ""), P("new_user", "true"), P("stage", "0")}));
    EXPECT_EQ(Own(auth[1]),
              (std::vector<P>{P("player_id", "4711"), P("new_user", "false"), P("stage", "1")}));
    EXPECT_EQ(Names(auth[0].parameters).back(), DefaultNames().back());
    for (const auto& event : vendor.Events()) {
        EXPECT_NE(event.name, "auth") << "Firebase Analytics only";
    }
}

TEST_F(AuthorizationAnalyticsTest, WithoutTheDataCollectionAnswerNoStageGoesOut) {
    analytics.OnBeforeAuthentication("", true);
    EXPECT_TRUE(firebase.Events().empty());
}

TEST_F(AuthorizationAnalyticsTest, WrongVersionTakesTheMainRouteAfterTheLogin) {
    AcceptAndLogIn();
    analytics.IsBuildDeprecated("1.5", "1.4.2", "fail");

    ASSERT_EQ(vendor.Events().size(), 1u);
    const analytics::RecordedEvent& event = vendor.Events()[0];
    EXPECT_EQ(event.name, "wrong_version");
    // The comparison is ordered: the four own names first, then the defaults.
    std::vector<std::string> expected{"player_id", "serverVersion", "currentVersion", "passWrongVersion"};
    for (const std::string& name : DefaultNames()) {
        expected.push_back(name);
    }
    EXPECT_EQ(Names(*event.parameters), expected);
    EXPECT_EQ(*event.parameters->Find("passWrongVersion"), analytics::Value(std::string("fail")));
}

}  // namespace authorization_analytics_tests
}  // namespace fd::test
