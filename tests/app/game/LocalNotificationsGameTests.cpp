#include <cstdint>
#include <optional>

#include "analytics/notifications/LocalNotificationHandler.h"
#include "core/clock/ITimerManager.h"
#include "platform/vendor/StandInVendorServices.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

// The game asks for the notification plan at start and schedules the sample's reminder a day
// ahead, out of its quiet window of 22:00 to 08:00.
TEST(LocalNotificationsGameTest, TheStartAsksForThePlanAndSchedulesTheReminder) {
    WholeGame game;
    ASSERT_TRUE(game.StartUntilReady()) << game.LogText();
    EXPECT_FALSE(game.RequestsTo("GET", "/v1/notification").empty());
    const auto now = static_cast<std::int64_t>(game.Get<ITimerManager>()->SystemUTC());
    const auto pending = game.Platform().LocalNotifications().Pending();
    ASSERT_EQ(pending.size(), 1u) << game.LogText();
    ASSERT_TRUE(pending[0].Notification.DeliveryTime.has_value());
    const std::int64_t delivery = *pending[0].Notification.DeliveryTime;
    // a day ahead (within the start's own seconds), moved out of the night when it falls in it
    const std::int64_t expected = AdjustDeliveryTime(now + 24 * 3600, 22 * 3600, 8 * 3600);
    EXPECT_LE(std::llabs(delivery - expected), 120) << delivery << " vs " << expected;
    EXPECT_TRUE(game.Logged("Queueing event with text \"Queued event with ID "));
}

}  // namespace
}  // namespace fd::test
