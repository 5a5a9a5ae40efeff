#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/settings/GameSettings.h"
#include "platform/vendor/ILocalNotifications.h"
#include "vocabulary/IGameService.h"

namespace fd {

// The game's local notifications on the device, fed by the server's notification plan. Each
// notification is sent under a key its handler chooses ("energy", "timer:<map id>", ...): a
// notification sent under a key already in use replaces the earlier one, scheduled or kept while
// notifications are off, and the key cancels it either way. Pause and resume follow the player's
// toggle. Main thread only.
class ILocalNotificationService : public IGameService, public INotificationSwitch {
public:
    // Schedules the notification (delivered at `deliveryTime`, Unix seconds; none: at once) and
    // returns its pending record; while notifications are off it is kept for the resume and none
    // is returned.
    virtual std::optional<vendor::PendingNotification> SendNotification(
        const std::string& key, const std::string& title, const std::string& body,
        std::optional<std::int64_t> deliveryTime) = 0;
    // Cancels the notification sent under `key`, scheduled or kept; nothing when there is none.
    virtual void CancelNotification(const std::string& key) = 0;
};

}  // namespace fd
