#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "contracts/city/map/TimerType.h"
#include "contracts/city/map/TimersData.h"
#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;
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

    // A timer was started and registered: its configuration, the timer and the map id it runs for.
    using NewTimerStartedEvent = signals::Signal<const TimersData&, const std::shared_ptr<ITimer>&, int>;
    // A timed action whose configuration needs a worker but runs no time (its duration is below a
    // second): the configuration and the map id it ran for. The owner of such an action dispatches
    // it; the service only keeps the event for those who show the workers at work.
    using TimerWithOnlyWorkerEvent = signals::Signal<const TimersData&, int>;
    // A registered timer was removed (cancelled, handed to its owner or forgotten): its map id.
    using TimerRemovedEvent = signals::Signal<int>;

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
    // The configuration of the object's running timer when that timer occupies a worker: the
    // object's timer kind and keys (merge, locked sector, or upgrade of a ruin, dwelling or
    // repairable building) have a configuration that needs a worker and a registered timer with
    // time left. Null otherwise, and for the doubles that keep no timers.
    virtual const TimersData* RunningWorkerTimer(const IMapObject& /*model*/) { return nullptr; }
    // The service's events; null for the doubles that keep none.
    virtual NewTimerStartedEvent* NewTimerStarted() { return nullptr; }
    virtual TimerWithOnlyWorkerEvent* TimerWithOnlyWorkerStarted() { return nullptr; }
    virtual TimerRemovedEvent* TimerRemoved() { return nullptr; }
    // One registered timer: its kind, the map id it runs for and the timer.
    struct RegisteredTimer {
        TimerType Type = TimerType::Non;
        int MapId = 0;
        std::shared_ptr<ITimer> Timer;
    };
    // The registered timers, by kind and then map id; none for a service that keeps none.
    virtual std::vector<RegisteredTimer> RegisteredTimers() const { return {}; }
};

}  // namespace fd
