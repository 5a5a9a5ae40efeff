#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd::vendor {

// One channel of the device's notifications.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
};

// A local notification: its texts, its group (a channel id), when it is delivered (Unix seconds;
// none: at once) and the id the layer gave it when it was scheduled (-1 before).
struct LocalNotification {
    int Id = -1;
    std::string Title;
    std::string Body;
    std::string Group;
    std::optional<std::int64_t> DeliveryTime;
    std::optional<std::string> SmallIcon;
    std::optional<std::string> LargeIcon;
    std::optional<int> BadgeNumber;
    bool AutoCancel = true;
};

// A scheduled notification and whether it is scheduled again after the device restarts.
struct PendingNotification {
    LocalNotification Notification;
    bool Reschedule = false;
};

// The device's local notification layer. Main thread only.
class ILocalNotifications {
public:
    ILocalNotifications() = default;
    ILocalNotifications(const ILocalNotifications&) = delete;
    ILocalNotifications& operator=(const ILocalNotifications&) = delete;
    virtual ~ILocalNotifications() = default;

    virtual bool IsInitialized() const = 0;
    // Registers the channels and asks for the permission: initialised at once, the permission's
    // status ("Allowed", "Denied", ...) reaches Initialized() later, never inside this call.
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    // Schedules the notification and gives it its id.
    virtual PendingNotification Schedule(LocalNotification notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // Removes every shown notification from the device's list.
    virtual void DismissAll() = 0;
    virtual std::vector<PendingNotification> Pending() const = 0;
    // The notification the player opened the application with, if any.
    virtual std::optional<LocalNotification> OpenedWith() const = 0;

    // A pending notification was shown while the game was in front.
    virtual signals::Signal<const LocalNotification&>& Delivered() = 0;
    // A pending notification's time passed without it being shown.
    virtual signals::Signal<const LocalNotification&>& Expired() = 0;
    // The initialisation finished, with the permission's status name.
    virtual signals::Signal<const std::string&>& Initialized() = 0;
};

}  // namespace fd::vendor
