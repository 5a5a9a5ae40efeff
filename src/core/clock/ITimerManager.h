#pragma once

#include <cstdint>
#include <memory>

#include "core/clock/ITimer.h"

namespace fd {

// The game clock: the game server's time in Unix seconds kept on the client, advanced once a
// second by measured real time, corrected against the server now and then, and carried across
// application pauses; the maker of every countdown. Main thread only.
class ITimerManager {
public:
    ITimerManager() = default;
    ITimerManager(const ITimerManager&) = delete;
    ITimerManager& operator=(const ITimerManager&) = delete;
    virtual ~ITimerManager() = default;

    // The clock rounded to whole seconds, halves to the even neighbour.
    virtual std::int64_t CurrentTime() const = 0;
    // The device's own clock in Unix seconds, with fraction.
    virtual double SystemUTC() const = 0;
    // Clock minus server time at the last synchronisation answer.
    virtual double ClientServerTimeDelta() const = 0;
    // Seconds since Init; 0 while not initialised.
    virtual double SessionLength() const = 0;
    // Sets the clock to the server time of the login answer and marks the start of play.
    virtual void Init(std::int64_t time) = 0;
    // Starts asking the server for its time every sync interval.
    virtual void StartSyncServerTimeTimer() = 0;
    // Freezes (hidden) or resumes (shown) the engine's time scale.
    virtual void OnHideVantor(bool isGameShown) = 0;
    // A countdown of its own interval: ticks every `tickDuration` seconds.
    virtual std::shared_ptr<ITimer> StartRealTimer(float durationTime, TimerAction onFinishedAction,
                                                   TimerTickAction onTickAction, float tickDuration) = 0;
    // A countdown of server seconds from now.
    virtual std::shared_ptr<ITimer> StartServerTimerForDuration(float durationTime,
                                                                TimerAction onFinishedAction,
                                                                TimerTickAction onTickAction) = 0;
    // A countdown of server seconds until the server time `endTimerUtc`.
    virtual std::shared_ptr<ITimer> StartServerTimerWithEndTime(std::int64_t endTimerUtc,
                                                                TimerAction onFinished,
                                                                TimerTickAction onTickCallback) = 0;
    // Disposes every running timer and stops the clock; a disposed clock is not set up again.
    virtual void Dispose() = 0;
};

}  // namespace fd
