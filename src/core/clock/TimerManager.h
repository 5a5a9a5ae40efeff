#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/clock/ITimerManager.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class IClockEnvironment;
class IProfileEndpoints;
class NetworkSettings;
class ServerTimeTickSignal;
class ServerTimerSchedule;
class SignalOnApplicationPause;
class TimeTimer;

// The game clock (see ITimerManager), one per context.
//
// From creation it runs on the device's time; Init switches it to server time. Every second of
// unscaled frame time it adds the real time measured since the previous tick and dispatches
// ServerTimeTickSignal. The periodic synchronisation asks the server every
// NetworkSettings::ServerTimeSyncInterval seconds and takes the server's time when the two
// differ by TimeSyncThreshold seconds or more; a smaller drift is taken out at the next pause (a
// corrected clock is kept as it stands). The resume adds the wall-clock time spent in the pause and
// asks the server at once.
//
// A request that gets no answer within one sync interval is asked again at the next interval (its
// answer may have been lost), but it is not given up: the answer of every request still
// outstanding is taken when it comes, however late, so a server slower than the interval still
// corrects the clock. An answer makes the requests sent before it count as answered (the queue
// answers in order). At most kMaxOutstandingRequests are outstanding at once: a slow server gets
// one request queued behind the one it is answering, never a growing pile; one outstanding for
// kGiveUpIntervals intervals is given up, so a lost answer never stops the clock from asking again.
// Ended timers leave the clock's list at the next tick (or earlier, when the list has grown).
class TimerManager final : public ITimerManager {
public:
    static constexpr double kTimerDelay = 1.0;
    static constexpr std::size_t kMaxOutstandingRequests = 2;
    // A request outstanding this many sync intervals is given up (its late answer is ignored).
    static constexpr int kGiveUpIntervals = 6;

    TimerManager() = default;
    ~TimerManager() override;

    void Inject(ioc::Injector& in);
    // Listens to pauses, sets the clock to the device's time in whole seconds and starts the tick.
    void PostConstruct();

    std::int64_t CurrentTime() const override;
    double SystemUTC() const override;
    double ClientServerTimeDelta() const override { return m_clientServerTimeDelta; }
    double SessionLength() const override;
    void Init(std::int64_t time) override;
    void StartSyncServerTimeTimer() override;
    void OnHideVantor(bool isGameShown) override;
    std::shared_ptr<ITimer> StartRealTimer(float durationTime, TimerAction onFinishedAction,
                                           TimerTickAction onTickAction, float tickDuration) override;
    std::shared_ptr<ITimer> StartServerTimerForDuration(float durationTime, TimerAction onFinishedAction,
                                                        TimerTickAction onTickAction) override;
    std::shared_ptr<ITimer> StartServerTimerWithEndTime(std::int64_t endTimerUtc, TimerAction onFinished,
                                                        TimerTickAction onTickCallback) override;
    void Dispose() override;

    bool IsInitialized() const { return m_isInitialized; }
    // The schedule of the server-time timers, made at the first ask.
    std::shared_ptr<ServerTimerSchedule> Schedule();
    // Whether a server-time request is outstanding.
    bool IsSynchronizingTimeWithServer() const { return !m_outstanding.empty(); }

    ServerTimeTickSignal* jServerTimeTickSignal = nullptr;
    IProfileEndpoints* jServerCommunicator = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    SignalOnApplicationPause* jSignalOnApplicationPause = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    IClockEnvironment* jClockEnvironment = nullptr;

private:
    std::shared_ptr<TimeTimer> CreateTimer();
    void PruneEndedTimers();
    void SetServerTime(double value);
    void StartTickIfStopped();
    void OnTick();
    void OnServerTimeUpdate(float secondsPassed);
    void OnServerTimeAnswer(std::uint64_t request, std::int64_t time);
    void OnServerTimeReceived(std::int64_t time);
    void OnApplicationPause(bool paused);

    std::vector<std::shared_ptr<TimeTimer>> m_timers;
    static constexpr std::size_t kFirstPrune = 64;
    std::size_t m_pruneAt = kFirstPrune;              // the list's size at which a new timer prunes it
    std::shared_ptr<ServerTimerSchedule> m_schedule;  // made with the first timer
    double m_currentTime = 0.0;
    double m_lastRealTime = 0.0;
    double m_startTime = 0.0;
    double m_clientServerTimeDelta = 0.0;
    double m_unappliedDelta = 0.0;  // the part of the last delta the clock has not taken up
    struct OutstandingRequest {
        std::uint64_t number = 0;
        double sentAt = 0.0;  // real time
    };
    std::vector<OutstandingRequest> m_outstanding;  // oldest first
    std::uint64_t m_syncRequestNumber = 0;
    bool m_isInitialized = false;
    bool m_disposed = false;
    rx::Disposable m_serverTimerDisposable;
    double m_pauseStartTime = 0.0;
    double m_beforePauseTime = 0.0;
    signals::ScopedConnection m_pauseListening;
    // Cleared on destruction, so that a server answer arriving later finds no clock to call.
    std::shared_ptr<TimerManager*> m_self;
};

}  // namespace fd
