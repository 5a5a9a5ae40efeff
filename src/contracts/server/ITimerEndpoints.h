#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fd {

struct ActiveTimersData;
struct TimersData;

// The player's timers and their configurations: "/v1/user/timers...", "/v1/game/timers". Main
// thread only.
class ITimerEndpoints {
public:
    virtual ~ITimerEndpoints() = default;

    // GET "/v1/user/timers": the player's running timers, read on a worker.
    virtual void GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) = 0;
    // GET "/v1/game/timers": the timer configurations, read on a worker.
    virtual void GetTimersData(std::function<void(std::vector<TimersData>)> callback) = 0;
    // POST "/v1/user/timers/skip/{timer id}" with the absolute map id and "for_free" 1 or 0.
    virtual void SkipTimer(int idTimer, std::int64_t mapId, bool free) = 0;
    // POST "/v1/user/timers/finish/{timer id}" with the absolute map id.
    virtual void ConfirmTimer(int idTimer, std::int64_t mapId) = 0;
    // Reports the start to analytics, then POST "/v1/user/timers/start/{timer id}" with
    // "action_data" = `data`.
    virtual void StartTimer(int idTimer, const std::string& data) = 0;
};

}  // namespace fd
