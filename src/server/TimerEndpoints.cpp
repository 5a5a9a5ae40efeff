/*
 * Turns timer actions and timer queries into server requests. Starting, finishing and skipping are
 * POSTs with the timer id at the end of the path and an empty success handler, so their callers
 * hear nothing back. The two queries are GETs without parameters whose answers ReadAsync turns
 * into the caller's list. Failures go to the common error callback in each case.
 */
#include "server/TimerEndpoints.h"

#include <cstdint>

#include "city/map/TimersDataJson.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

void TimerEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ITimerEndpoints>().To<TimerEndpoints>().ToSingleton();
}

void TimerEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
    in(jQueltAnalytics);
}

void TimerEndpoints::SkipTimer(int idTimer, std::int64_t mapId, bool free) {
    // The map id travels without its sign: timer 5 on map id -12 posts map_object_id "12" to
    // "/v1/user/timers/skip/5", with for_free as "1" or "0".
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"map_object_id", std::to_string(mapId < 0 ? -mapId : mapId)},
                          {"for_free", free ? "1" : "0"}},
        "/v1/user/timers/skip/" + std::to_string(idTimer), {}, CommonErrorCallback());
}

void TimerEndpoints::ConfirmTimer(int idTimer, std::int64_t mapId) {
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"map_object_id", std::to_string(mapId < 0 ? -mapId : mapId)}},
        "/v1/user/timers/finish/" + std::to_string(idTimer), {}, CommonErrorCallback());
}

void TimerEndpoints::StartTimer(int idTimer, const std::string& data) {
    // Analytics is optional and is told before the request is queued, so a start is reported even
    // if the server later refuses it.
    if (jQueltAnalytics) {
        jQueltAnalytics->StartTimer(std::to_string(idTimer));
    }
    jServerRequest->SendRequest(RequestMethod::POST, RequestParameters{{"action_data", data}},
                                "/v1/user/timers/start/" + std::to_string(idTimer), {},
                                CommonErrorCallback());
}

void TimerEndpoints::GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/timers",
                                ReadAsync(std::move(callback), "/v1/user/timers"), CommonErrorCallback());
}

void TimerEndpoints::GetTimersData(std::function<void(std::vector<TimersData>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/timers",
                                ReadAsync(std::move(callback), "/v1/game/timers"), CommonErrorCallback());
}

}  // namespace fd
