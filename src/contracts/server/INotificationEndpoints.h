#pragma once

#include <functional>
#include <vector>

namespace fd {

struct LocalNotificationData;
struct MaintenanceData;

// What the server tells the player outside the game: "/v1/notification...". Main thread only.
class INotificationEndpoints {
public:
    virtual ~INotificationEndpoints() = default;

    // GET "/v1/notification/reward": the maintenance notice, read at once.
    virtual void GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) = 0;
    // GET "/v1/notification": the local notification plan, read at once.
    virtual void GetLocalNotificationsConfig(
        std::function<void(const std::vector<LocalNotificationData>&)> callback) = 0;
};

}  // namespace fd
