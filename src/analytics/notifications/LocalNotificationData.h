#pragma once

#include <string>

namespace fd {

// The kinds of local notification; each enabled kind gets its handler.
enum class LocalNotificationsType : int {
    None = 0,
    WasOnlineLongTimeAgo = 1,
    ReachedFullSeedCapacity = 2,
    EnergyFullCapacity = 3,
    TimerFinished = 4,
};

// Extra values of some kinds.
struct LocalNotificationAdditionalData {
    int Duration = 0;     // "duration": hours (was-online kind)
    int CharacterId = 0;  // "character_id" (seed-capacity kind)
};

// The quiet window of a notification, as times of day ("hh:mm" or "hh:mm:ss").
struct DeliveryTime {
    std::string From;  // "from"
    std::string To;    // "to"
};

// One entry of the server's local notification plan.
struct LocalNotificationData {
    LocalNotificationsType Type = LocalNotificationsType::None;  // "type"
    bool Erasable = false;                                       // "erasable"
    bool Status = false;                                         // "status": the kind is enabled
    bool Postponed = false;                                      // "delivery_type"
    std::string Title;                                           // "title": localization key
    std::string Text;                                            // "text": localization key
    LocalNotificationAdditionalData Data;                        // "data"
    fd::DeliveryTime DeliveryTime;                               // "delivery_time"
};

}  // namespace fd
