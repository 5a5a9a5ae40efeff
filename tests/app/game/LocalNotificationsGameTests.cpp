#include <cstdint>
#include <memory>
#include <string>

#include "contracts/analytics/social/ISocialNetworkCommunicator.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "core/clock/IClockEnvironment.h"
#include "platform/analytics/AnalyticsValue.h"
#include "platform/vendor/StandInVendorServices.h"
#include "support/FrameClock.h"
#include "support/ScopedTimeZone.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {

using testing::WholeGame;

namespace {

// 2027-01-04 00:00 UTC, a Monday.
constexpr std::int64_t kMonday = 1798934400;

// The whole start with the device clock at Monday 23:00 UTC, in the zone UTC.
class AnalyticsStartGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
            // The player accepted data collection: the events reach the analytics back ends.
            context.BuildSettings->EnableLiveAnalytics(true);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine(),
                                                          static_cast<double>(kMonday + 23 * 3600));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
    }

    ScopedTimeZone zone{"UTC0"};
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
};

// The start asks for the plan; the sample's reminder, due a day later at 23:00, waits out the
// quiet window of 22:00 to 08:00 until Wednesday 08:00.
TEST_F(AnalyticsStartGameTest, TheNotificationPlanSchedulesTheReminderOutOfTheNight) {
    EXPECT_EQ(game->RequestsTo("GET", "/v1/notification").size(), 1u);
    const auto pending = game->Platform().LocalNotifications().Pending();
    ASSERT_EQ(pending.size(), 1u) << game->LogText();
    EXPECT_EQ(pending[0].Notification.DeliveryTime, kMonday + 2 * 86400 + 8 * 3600);
    EXPECT_EQ(pending[0].Notification.Group, "game_channel0");
    EXPECT_TRUE(game->Logged("Queueing event with text \"Queued event with ID \"1\" at time 08:00\""))
        << game->LogText();
}

// The primary communicator is the one that signs in nobody: started by the social network service,
// it never reports, so nobody is logged out.
TEST_F(AnalyticsStartGameTest, ThePrimaryCommunicatorSignsInNobody) {
    const auto primary = game->Get<ISocialNetworkCommunicator>(SocialNetworkCommunicatorTypes::Primary);
    ASSERT_NE(primary, nullptr);
    EXPECT_FALSE(primary->HasAuthorizedUser());
    EXPECT_TRUE(game->Logged("SocialCommunicator.Init"));
    EXPECT_FALSE(game->Logged("SocialNetworkService"));
}

// A general tutorial step saved as completed reaches analytics under its step's name.
TEST_F(AnalyticsStartGameTest, ASavedTutorialStepIsReportedByItsName) {
    game->Get<AnaliticsTutorialStepCompletedSignal>()->Dispatch(1001);
    const auto steps = game->FirebaseEvents("tutorialStepCompleted");
    ASSERT_EQ(steps.size(), 1u) << game->LogText();
    std::string name;
    for (const auto& parameter : steps[0].parameters) {
        name = parameter.name == "tutorial_name" ? analytics::ValueText(parameter.value) : name;
    }
    EXPECT_EQ(name, "RepairCityHall");
}

}  // namespace
}  // namespace fd::test
