#pragma once

#include <memory>

#include "city/map/TimerType.h"
#include "city/map/TimersData.h"

namespace fd {

class ITimer;

// The game action timers that run on the server's clock, keyed by kind and the id of what they
// run for. Declared as far as the code built so far uses it. Main thread only.
class ITimerService {
public:
    ITimerService() = default;
    ITimerService(const ITimerService&) = delete;
    ITimerService& operator=(const ITimerService&) = delete;
    virtual ~ITimerService() = default;

    // The registered timer of that kind and id, or null.
    virtual std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) = 0;
    // Unregisters the timer and reports its end to the server.
    virtual void ConfirmTimer(TimerType type, int mapId) = 0;
    // The registered timer of the target, or a new one announced to the server; null when no
    // configuration matches.
    virtual std::shared_ptr<ITimer> StartTimerOnServer(TimerType timerType, const TargetData& targetData) = 0;
    // The first configuration of the kind whose target has this type id and level, or null.
    virtual const TimersData* GetTimersData(TimerType timerType, int typeId, int level) const = 0;
    // Whether the timer of that kind and id is in the list of active timers removed meanwhile.
    // Answered by the timer service of the running game; the default (none removed) serves the
    // doubles that do not ask it.
    virtual bool IsActiveTimerRemoved(TimerType /*type*/, int /*mapId*/) const { return false; }
};

}  // namespace fd
