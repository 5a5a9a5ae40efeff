#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/ITimerEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class IQueltAnalytics;

// The ITimerEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class TimerEndpoints : public ITimerEndpoints, public EndpointFamily {
public:
    // Binds this family under ITimerEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) override;
    void GetTimersData(std::function<void(std::vector<TimersData>)> callback) override;
    void SkipTimer(int idTimer, std::int64_t mapId, bool free) override;
    void ConfirmTimer(int idTimer, std::int64_t mapId) override;
    void StartTimer(int idTimer, const std::string& data) override;

    IQueltAnalytics* jQueltAnalytics = nullptr;
};

}  // namespace fd
