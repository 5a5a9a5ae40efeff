#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/INotificationEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The INotificationEndpoints family on the common route (see EndpointFamily): each operation builds its
// request (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class NotificationEndpoints : public INotificationEndpoints, public EndpointFamily {
public:
    // Binds this family under INotificationEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) override;
    void GetLocalNotificationsConfig(
        std::function<void(const std::vector<LocalNotificationData>&)> callback) override;
};

}  // namespace fd
