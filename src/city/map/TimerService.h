#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "city/map/TimerSignals.h"
#include "contracts/city/map/ITimerService.h"
#include "core/clock/ITimer.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGameLoadingModel;
class IPlayerProfile;
class IServerCommunicator;
class ITimerManager;
class IWorkersService;
class PostLoadingActionsCompleteSignal;
class SignalChangeBuildingMapId;

// A game action timer: a countdown of the game clock with the id of its configuration.
class ISkipableTimer : public ITimer {
public:
    virtual int Id() const = 0;
};

// Keeps every game action timer (see ITimerService): restores the player's running timers from
// the server, makes timers from the configurations, reports starts, skips and finishes, holds one
// worker per timer whose configuration needs one, and completes once more, after the post-loading
// actions, the timers that ran out while the game loaded. A running timer whose configuration
// the server's list does not hold is logged and dropped once both lists have come.
//
// Each timer's finish and end handlers run once: a handler that ran is dropped, so a timer that
// ran out during loading and is completed after it runs only the handlers attached since. A
// worker-bound timer gives its worker back once, however it ends.
//
// A temporary map id (below 0) names no building the server knows: the starts, skips and finishes
// of such a timer wait for the building's commit (SignalChangeBuildingMapId), which moves the
// timer to the server's id and sends them, in order, with that id. Main thread only.
class TimerService final : public ITimerService, public IGameService {
public:
    using TimerKey = std::pair<TimerType, int>;

    TimerService();
    ~TimerService() override;

    void Inject(ioc::Injector& in);

    std::shared_ptr<ITimer> GetTimer(TimerType timerType, int typeId, int mapId, int level) override;
    std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) override;
    void GetTimersData(std::function<void()> callback) override;
    void SkipTimer(TimerType type, int mapId) override;
    void ConfirmTimer(TimerType type, int mapId) override;
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType timerType, const TargetData& targetData) override;
    const TimersData* GetTimersData(TimerType timerType, int typeId, int level) const override;
    const TimersData* GetShipTimersData(TimerType timerType, int shipId) const override;
    const TimersData* GeTimersDataById(int timerId) const override;
    void RemoveTimer(TimerType timerType, int mapId, bool complete) override;
    void RemoveTimerWithoutCancel(TimerType timerType, int mapId) override;
    void RemoveTimerData(TimerType type, int mapId) override;
    bool IsActiveTimerRemoved(TimerType type, int mapId) const override;
    const ActiveTimersData* GetActiveStartData(int timerId) const override;
    void SetFreeTimerForMapId(int mapId) override;
    bool IsFreeTimer(int mapId) const override;
    const TimersData* RunningWorkerTimer(const IMapObject& model) override;
    NewTimerStartedEvent* NewTimerStarted() override { return &m_newTimerStarted; }
    TimerWithOnlyWorkerEvent* TimerWithOnlyWorkerStarted() override { return &m_timerWithOnlyWorkerStarted; }
    TimerRemovedEvent* TimerRemoved() override { return &m_timerRemoved; }
    std::vector<RegisteredTimer> RegisteredTimers() const override;

    const std::map<TimerType, std::map<int, std::shared_ptr<ISkipableTimer>>>& ActiveTimers() const {
        return m_timers;
    }
    const std::vector<TimersData>& Configurations() const { return m_timersData; }

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // Dispatched once the timers that ran out during loading have been completed.
    SignalOnConfirmedOldTimers& OnConfirmedOldTimers() { return m_onConfirmedOldTimers; }

    // Injected.
    IServerCommunicator* jServerCommunicator = nullptr;
    ITimerManager* jTimerManager = nullptr;
    PostLoadingActionsCompleteSignal* jPostLoadingActionsCompleteSignal = nullptr;
    IGameLoadingModel* jGameLoadingModel = nullptr;
    SignalOnTimerRemoved* jSignalOnTimerRemoved = nullptr;
    SignalChangeBuildingMapId* jSignalChangeBuildingMapId = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    // Keeps the configuration ids of the timers that hold a worker (the restored ones ask it).
    IWorkersService* jWorkersService = nullptr;

private:
    class Timer;

    // A request of a timer under a temporary map id, sent once the id is committed.
    struct HeldRequest {
        enum class Kind { Start, Skip, Confirm } kind = Kind::Start;
        int timerId = 0;
        fd::TargetData target;
        bool free = false;
    };

    void SendStart(int timerId, const fd::TargetData& target) const;
    // Keeps the request until its map id is committed; the commits are heard from then on.
    void Hold(int mapId, HeldRequest request);
    void OnMapIdCommitted(int oldId, int newId);

    void OnTimersUpdated(std::vector<ActiveTimersData> timers);
    void UpdateTimersData(std::vector<TimersData> timers);
    // Once both lists have come: drops (logged) each restored timer whose configuration the
    // server's list does not hold; the others stay.
    void DropUnconfiguredTimers();
    std::shared_ptr<ISkipableTimer> StartClockTimer(float seconds, int id, TimerType type, int mapId);
    std::shared_ptr<ISkipableTimer> Registered(TimerType type, int mapId) const;
    void OnTimerExpired(TimerType type, int mapId);
    void InvokeTimerFinishActionAfterLoading();
    bool NeedsWorker(int timerId) const;
    // Takes one available worker and gives it back once the timer ends (or finishes, when
    // `onFinishToo`).
    void HoldWorker(ISkipableTimer& timer, bool onFinishToo);
    void IncreaseWorker() const;
    void UnregisterFreeMapId(int mapId);

    NewTimerStartedEvent m_newTimerStarted;
    TimerWithOnlyWorkerEvent m_timerWithOnlyWorkerStarted;
    TimerRemovedEvent m_timerRemoved;
    std::vector<ActiveTimersData> m_actualTimersDatas;
    std::vector<TimersData> m_timersData;
    std::map<TimerType, std::vector<int>> m_timersDataByAction;  // indexes into m_timersData
    std::map<TimerType, std::map<int, std::shared_ptr<ISkipableTimer>>> m_timers;
    std::vector<TimerKey> m_expiredTimers;
    std::vector<TimerKey> m_actualTimersRemoved;
    std::vector<int> m_freeTimerMapIds;
    bool m_runningTimersCame = false;
    bool m_configurationsCame = false;
    SignalOnConfirmedOldTimers m_onConfirmedOldTimers;
    signals::Connection m_postLoading;
    signals::Connection m_mapIdCommits;
    std::map<int, std::vector<HeldRequest>> m_heldRequests;
    // Answers and clock handlers of a disposed or destroyed service are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
