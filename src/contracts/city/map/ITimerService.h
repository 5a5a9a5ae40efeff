#pragma once

#include <functional>
#include <memory>

#include "contracts/city/map/TimerType.h"
#include "contracts/city/map/TimersData.h"

namespace fd {

class ITimer;

// The game action timers that run on the server's clock, keyed by kind and the id of what they
// run for (the map id). The members with bodies answer "none" for the doubles that do not use
// them; the timer service of the running game answers them all. Main thread only.
class ITimerService {
public:
    ITimerService() = default;
    ITimerService(const ITimerService&) = delete;
    ITimerService& operator=(const ITimerService&) = delete;
    virtual ~ITimerService() = default;

    // Told of a timed action whose configuration needs a worker but runs no time (its duration is
    // below a second): the configuration and the map id it ran for. Whoever shows the workers at
    // work sets it; the owner of such an action invokes it, the service only keeps it.
    using TimerWithOnlyWorkerCallback = std::function<void(const TimersData&, int)>;

    // The registered timer of that kind and id, or a new one made from the matching configuration
    // (not announced to the server); null when no configuration matches.
    virtual std::shared_ptr<ITimer> GetTimer(TimerType /*timerType*/, int /*typeId*/, int /*mapId*/,
                                             int /*level*/) {
        return nullptr;
    }
    // The registered timer of that kind and id, or null.
    virtual std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) = 0;
    // Loads the configurations and the player's running timers; `callback` runs once the running
    // timers are set up.
    virtual void GetTimersData(std::function<void()> callback) {
        if (callback) {
            callback();
        }
    }
    // Reports a skip to the server and marks the timer skipped (ended, not completed).
    virtual void SkipTimer(TimerType /*type*/, int /*mapId*/) {}
    // Unregisters the timer and reports its end to the server.
    virtual void ConfirmTimer(TimerType type, int mapId) = 0;
    // The registered timer of the target, or a new one announced to the server; null when no
    // configuration matches.
    virtual std::shared_ptr<ITimer> StartTimerOnServer(TimerType timerType, const TargetData& targetData) = 0;
    // The first configuration of the kind whose target has this type id and level, or null.
    virtual const TimersData* GetTimersData(TimerType timerType, int typeId, int level) const = 0;
    // The first configuration of the kind for that ship, or null.
    virtual const TimersData* GetShipTimersData(TimerType /*timerType*/, int /*shipId*/) const {
        return nullptr;
    }
    // The first configuration with that id, or null.
    virtual const TimersData* GeTimersDataById(int /*timerId*/) const { return nullptr; }
    // Unregisters the timer, cancelling it (with its finish handlers when `complete`).
    virtual void RemoveTimer(TimerType /*timerType*/, int /*mapId*/, bool /*complete*/) {}
    // Unregisters the timer and leaves it running for its owner.
    virtual void RemoveTimerWithoutCancel(TimerType /*timerType*/, int /*mapId*/) {}
    // Forgets the expired and completed-after-loading records of that map id and unregisters the
    // timer of that kind, without cancelling it.
    virtual void RemoveTimerData(TimerType /*type*/, int /*mapId*/) {}
    // The first running timer of the player from that configuration, or null.
    virtual const ActiveTimersData* GetActiveStartData(int /*timerId*/) const { return nullptr; }
    // The next skip of that map id is free (once per call).
    virtual void SetFreeTimerForMapId(int /*mapId*/) {}
    virtual bool IsFreeTimer(int /*mapId*/) const { return false; }
    // Whether the timer of that kind and id is in the list of active timers removed meanwhile.
    // Answered by the timer service of the running game; the default (none removed) serves the
    // doubles that do not ask it.
    virtual bool IsActiveTimerRemoved(TimerType /*type*/, int /*mapId*/) const { return false; }
    // The callback for actions that only occupy a worker; null for the doubles that keep none.
    virtual TimerWithOnlyWorkerCallback* TimerWithOnlyWorkerStarted() { return nullptr; }
};

}  // namespace fd
