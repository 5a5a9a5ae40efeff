/*
 * Keeps one countdown per pair of timer type and map id in m_timers. Entries come from the
 * server's list of running timers, or from a configuration when GetTimer finds none registered.
 * Clock events pass through the nested Timer to the handlers callers attach, while a separate
 * expiry callback records in m_expiredTimers what ran out before the game was ready. The
 * post-loading signal, heard once Init has run, then completes those entries. Server answers,
 * expiry callbacks and worker returns check the shared m_alive flag before they touch the service.
 */
#include "city/map/TimerService.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "city/map/TimerUtils.h"
#include "city/map/TimersDataJson.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/ITimerEndpoints.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"

namespace fd {

// Wraps a countdown of the clock. Its finish and end handlers are its own: the clock's events
// are relayed to them, and each dispatch drops the handlers it ran, so a later completion runs
// only those attached since.
class TimerService::Timer final : public ISkipableTimer, public std::enable_shared_from_this<Timer> {
public:
    Timer(std::shared_ptr<ITimer> timer, int id) : m_timer(std::move(timer)), m_id(id) {}

    // Relay needs weak_from_this, which stays empty until a shared_ptr owns the object, so the
    // relaying cannot start in the constructor. Create wrappers through here, or the clock's
    // events never reach their handlers.
    static std::shared_ptr<Timer> Make(std::shared_ptr<ITimer> clockTimer, int id) {
        auto timer = std::make_shared<Timer>(std::move(clockTimer), id);
        timer->Relay();
        return timer;
    }

    int Id() const override { return m_id; }
    signals::Signal<>& OnFinishedAction() override { return *m_onFinished; }
    signals::Signal<>& OnCancelTimerAction() override { return *m_onCancel; }
    signals::Signal<float>& OnTickAction() override { return m_timer->OnTickAction(); }
    float TimeoutDuration() const override { return m_timer->TimeoutDuration(); }
    float TimeLeft() const override { return m_timer->TimeLeft(); }
    bool IsFinished() const override { return m_timer->IsFinished(); }

    void StartRealTimer(float durationTime, TimerAction onFinishedAction, TimerTickAction onTickAction,
                        float tickDuration) override {
        // The finish handler is stored in the wrapper and the clock gets an empty one. Handing it
        // to both would run it twice, and the clock's copy would escape the run-once rule.
        if (onFinishedAction) {
            m_onFinished->AddListener(std::move(onFinishedAction)).Forget();
        }
        m_timer->StartRealTimer(durationTime, {}, std::move(onTickAction), tickDuration);
        Relay();
    }

    void CancelTimer(bool complete) override {
        // A handler may drop the last outside reference, for example by removing the timer from
        // the service, so this one keeps the object alive until the call returns.
        const std::shared_ptr<Timer> keep = shared_from_this();
        if (!m_timer->IsFinished()) {
            // The clock raises its events, which reach the handlers here.
            m_timer->CancelTimer(complete);
            return;
        }
        // A countdown that has already finished is not cancelled on the clock again, so the
        // handlers are run from here. This is how a timer that ran out during loading reaches the
        // finish handlers attached afterwards. With complete false only the end handlers run.
        if (complete) {
            RaiseFinished();
        }
        RaiseEnd();
    }

    void SetTimeLeft(float value) override { m_timer->SetTimeLeft(value); }

    void Dispose() override {
        m_timer->Dispose();
        m_onFinished->RemoveAllListeners();
        m_onCancel->RemoveAllListeners();
    }

private:
    void Relay() {
        // The wrapper owns the clock timer, whose signals own these lambdas. A strong pointer here
        // would close a cycle and neither object would be freed.
        std::weak_ptr<Timer> weak = weak_from_this();
        m_timer->OnFinishedAction()
            .AddListener([weak] {
                if (const std::shared_ptr<Timer> self = weak.lock()) {
                    self->RaiseFinished();
                }
            })
            .Forget();
        m_timer->OnCancelTimerAction()
            .AddListener([weak] {
                if (const std::shared_ptr<Timer> self = weak.lock()) {
                    self->RaiseEnd();
                }
            })
            .Forget();
    }

    // Handlers added while one of these runs are kept for the next dispatch. An ended timer drops
    // the finish handlers that did not run too, as the clock's own timer does.
    void RaiseFinished() { RaiseOnce(m_onFinished); }
    void RaiseEnd() {
        // Replacing the finish signal before the end handlers run means that an end handler cannot
        // cause a leftover finish handler to fire later.
        m_onFinished = std::make_unique<signals::Signal<>>();
        RaiseOnce(m_onCancel);
    }
    static void RaiseOnce(std::unique_ptr<signals::Signal<>>& signal) {
        // The signal is swapped for an empty one before the dispatch. The local owns the running
        // signal, so a handler may add listeners or trigger another raise without changing or
        // destroying the list being walked.
        const std::unique_ptr<signals::Signal<>> running =
            std::exchange(signal, std::make_unique<signals::Signal<>>());
        running->Dispatch();
    }

    std::shared_ptr<ITimer> m_timer;
    int m_id = 0;
    std::unique_ptr<signals::Signal<>> m_onFinished = std::make_unique<signals::Signal<>>();
    std::unique_ptr<signals::Signal<>> m_onCancel = std::make_unique<signals::Signal<>>();
};

TimerService::TimerService() = default;

TimerService::~TimerService() {
    *m_alive = false;
    // The two signal listeners capture this directly and do not look at m_alive, so they have to
    // be disconnected before the object goes away.
    m_postLoading.Disconnect();
    m_mapIdCommits.Disconnect();
}

void TimerService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jTimerManager)(jPostLoadingActionsCompleteSignal)(jGameLoadingModel)(jSignalOnTimerRemoved)(jPlayerProfile)(jSignalChangeBuildingMapId)(jWorkersService);
}

void TimerService::Init() {
    // A disposed service gets a new flag instead of having the old one set back to true. Callbacks
    // made before Dispose still hold the old flag, so they stay dead when the service is used
    // again.
    if (!*m_alive) {
        m_alive = std::make_shared<bool>(true);
    }
    // Disconnecting first keeps a repeated Init from leaving two listeners, which would run the
    // post-loading pass twice.
    m_postLoading.Disconnect();
    m_postLoading =
        jPostLoadingActionsCompleteSignal->AddListener([this] { InvokeTimerFinishActionAfterLoading(); });
}

void TimerService::Dispose() {
    m_postLoading.Disconnect();
    m_mapIdCommits.Disconnect();
    m_heldRequests.clear();
    // Answers still on their way belong to the disposed game.
    *m_alive = false;
    m_actualTimersDatas.clear();
    m_timers.clear();
    m_expiredTimers.clear();
    m_freeTimerMapIds.clear();
    // Only the running timers are forgotten. The configurations and m_configurationsCame are kept,
    // so the next list of running timers is checked against them as soon as it arrives.
    m_runningTimersCame = false;
}

// Sends two independent requests whose answers may come in either order. The callback follows the
// running timers alone, so the configurations may not be there yet when it runs.
void TimerService::GetTimersData(std::function<void()> callback) {
    if (!*m_alive) {
        m_alive = std::make_shared<bool>(true);
    }
    std::weak_ptr<bool> alive = m_alive;
    ITimerEndpoints& endpoints = jServerCommunicator->Endpoints<ITimerEndpoints>();
    endpoints.GetActualTimers(
        [this, alive, callback = std::move(callback)](std::vector<ActiveTimersData> timers) {
            // The lock fails once the service is destroyed, and the flag reads false once it is
            // disposed. Both are tested before this is used.
            const std::shared_ptr<bool> live = alive.lock();
            if (!live || !*live) {
                return;
            }
            OnTimersUpdated(std::move(timers));
            if (callback) {
                callback();
            }
        });
    endpoints.GetTimersData([this, alive](std::vector<TimersData> timers) {
        const std::shared_ptr<bool> live = alive.lock();
        if (live && *live) {
            UpdateTimersData(std::move(timers));
        }
    });
}

// Replaces the whole registry with the server's list. The previous entries are released without
// being cancelled, so this step runs none of their handlers.
void TimerService::OnTimersUpdated(std::vector<ActiveTimersData> timers) {
    m_actualTimersDatas = std::move(timers);
    m_timers.clear();
    const std::int64_t now = jTimerManager->CurrentTime();
    for (const ActiveTimersData& entry : m_actualTimersDatas) {
        // When two entries name the same type and map id, the first one keeps the place and the
        // later one starts no countdown.
        if (Registered(entry.TimerType, entry.MapId) != nullptr) {
            continue;
        }
        // The remaining time is the termination time less the clock's current time: 1000 against
        // 940 gives a countdown of 60 seconds, and 1000 against 1030 gives -30. Subtracting before
        // the cast keeps large clock values from being rounded by float.
        m_timers[entry.TimerType][entry.MapId] = StartClockTimer(
            static_cast<float>(entry.TerminationTime - now), entry.TimerId, entry.TimerType, entry.MapId);
    }
    m_runningTimersCame = true;
    if (m_configurationsCame) {
        DropUnconfiguredTimers();
    }
}

// Called after either list arrives, but only once the other is there too. With the configurations
// still on their way, every running timer would look unknown and be dropped.
void TimerService::DropUnconfiguredTimers() {
    std::erase_if(m_actualTimersDatas, [this](const ActiveTimersData& entry) {
        if (GeTimersDataById(entry.TimerId) != nullptr) {
            return false;
        }
        FD_LOG_ERROR(LoggingChannel::Debug, "[TimerService] The running timer " + std::to_string(entry.Id) +
                                                " of map object " + std::to_string(entry.MapId) +
                                                " names no timer configuration (" +
                                                std::to_string(entry.TimerId) + "): it is dropped");
        // Only the timer this entry made: another entry of the pair may have registered it.
        if (const auto kind = m_timers.find(entry.TimerType); kind != m_timers.end()) {
            if (const auto found = kind->second.find(entry.MapId);
                found != kind->second.end() && found->second->Id() == entry.TimerId) {
                // The local copy keeps the timer alive after its entry is erased. Erasing before
                // cancelling means that end handlers no longer find it in the registry.
                const std::shared_ptr<ISkipableTimer> timer = found->second;
                kind->second.erase(found);
                timer->CancelTimer(false);
                std::erase(m_expiredTimers, TimerKey{entry.TimerType, entry.MapId});
            }
        }
        return true;
    });
}

void TimerService::UpdateTimersData(std::vector<TimersData> timers) {
    m_timersData = std::move(timers);
    // The index lists hold positions in the vector that was just replaced, so they are rebuilt
    // from nothing. Configurations of types A, B, A give A the positions 0 and 2, and B the
    // position 1.
    m_timersDataByAction.clear();
    for (std::size_t index = 0; index < m_timersData.size(); ++index) {
        if (m_timersData[index].NeedWorker) {
            // The post-loading pass asks the workers service, not the configuration, whether a
            // restored timer needs a worker. These ids therefore have to be handed over here.
            jWorkersService->AddTimerWithWorkers(m_timersData[index].Id);
        }
        m_timersDataByAction[m_timersData[index].TimerType].push_back(static_cast<int>(index));
    }
    m_configurationsCame = true;
    if (m_runningTimersCame) {
        DropUnconfiguredTimers();
    }
}

std::shared_ptr<ISkipableTimer> TimerService::StartClockTimer(float seconds, int id, TimerType type,
                                                              int mapId) {
    std::weak_ptr<bool> alive = m_alive;
    std::shared_ptr<ITimer> clock =
        jTimerManager->StartServerTimerForDuration(seconds,
                                                   [this, alive, type, mapId] {
                                                       const std::shared_ptr<bool> live = alive.lock();
                                                       if (live && *live) {
                                                           OnTimerExpired(type, mapId);
                                                       }
                                                   },
                                                   {});
    return Timer::Make(std::move(clock), id);
}

std::shared_ptr<ISkipableTimer> TimerService::Registered(TimerType type, int mapId) const {
    const auto kind = m_timers.find(type);
    if (kind == m_timers.end()) {
        return nullptr;
    }
    const auto it = kind->second.find(mapId);
    return it == kind->second.end() ? nullptr : it->second;
}

// Returns the timer registered for the pair, or makes and registers one from its configuration.
// The configuration is looked up first, so the result is null without one, even if a timer is
// registered.
std::shared_ptr<ITimer> TimerService::GetTimer(TimerType timerType, int typeId, int mapId, int level) {
    const TimersData* data = nullptr;
    // For this type the map id is matched against the configuration's BatchId, and typeId and
    // level play no part in the choice.
    if (timerType == TimerType::OrbTimer) {
        if (const auto group = m_timersDataByAction.find(timerType); group != m_timersDataByAction.end()) {
            for (const int index : group->second) {
                if (m_timersData[index].TargetData.BatchId == mapId) {
                    data = &m_timersData[index];
                    break;
                }
            }
        }
    } else {
        data = GetTimersData(timerType, typeId, level);
    }
    if (data == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Can not find Timer Data for " + std::to_string(static_cast<int>(timerType)) +
                         " type=" + std::to_string(typeId) + " mapId=" + std::to_string(mapId) +
                         " level=" + std::to_string(level));
        return nullptr;
    }
    if (std::shared_ptr<ISkipableTimer> registered = Registered(timerType, mapId)) {
        return registered;
    }
    // The configuration may be replaced by a later answer: keep a copy for the callback.
    const TimersData configuration = *data;
    std::shared_ptr<ISkipableTimer> timer =
        StartClockTimer(static_cast<float>(configuration.Duration), configuration.Id, timerType, mapId);
    // Registered before the dispatch, so listeners that ask for the active timer of this pair
    // already find it. The worker is taken only after they have run.
    m_timers[timerType][mapId] = timer;
    m_newTimerStarted.Dispatch(configuration, timer, mapId);
    if (configuration.NeedWorker) {
        HoldWorker(*timer, true);
    }
    return timer;
}

std::shared_ptr<ITimer> TimerService::GetActiveTimer(TimerType type, int mapId) {
    return Registered(type, mapId);
}

std::shared_ptr<ITimer> TimerService::StartTimerOnServer(TimerType timerType, const TargetData& targetData) {
    // GetId supplies the map id used as registry key. If a timer is already registered under it,
    // that timer is returned and no second start is sent.
    const int key = targetData.GetId();
    if (std::shared_ptr<ISkipableTimer> registered = Registered(timerType, key)) {
        return registered;
    }
    std::shared_ptr<ITimer> timer = GetTimer(timerType, targetData.TypeId, key, targetData.GetLevel());
    if (timer == nullptr) {
        return nullptr;
    }
    // The configuration id is read from the registry entry, because GetTimer hands out the plain
    // ITimer.
    const int timerId = Registered(timerType, key)->Id();
    if (key < 0) {
        Hold(key, {HeldRequest::Kind::Start, timerId, targetData, false});
    } else {
        SendStart(timerId, targetData);
    }
    return timer;
}

void TimerService::SendStart(int timerId, const fd::TargetData& target) const {
    const nlohmann::json json = target;
    jServerCommunicator->Endpoints<ITimerEndpoints>().StartTimer(timerId, json.dump(2));
}

void TimerService::SkipTimer(TimerType type, int mapId) {
    const std::shared_ptr<ISkipableTimer> timer = Registered(type, mapId);
    const int timerId = timer != nullptr ? timer->Id() : 0;
    if (mapId < 0) {
        // The free mark is read now and stored with the request. RemoveTimer can clear the mark
        // before the map id is committed, and the skip must still go out as it was made.
        Hold(mapId, {HeldRequest::Kind::Skip, timerId, {}, IsFreeTimer(mapId)});
    } else {
        jServerCommunicator->Endpoints<ITimerEndpoints>().SkipTimer(timerId, mapId, IsFreeTimer(mapId));
    }
    if (timer == nullptr) {
        return;
    }
    if (jSignalOnTimerRemoved != nullptr) {
        jSignalOnTimerRemoved->Dispatch(timer->Id());
    }
    // Only the end handlers are meant to follow a skip, hence false. The entry itself is not
    // erased here; ConfirmTimer or one of the remove methods does that.
    timer->CancelTimer(false);
    timer->SetTimeLeft(timer->TimeoutDuration());
}

void TimerService::ConfirmTimer(TimerType type, int mapId) {
    if (m_timers.find(type) == m_timers.end()) {
        return;
    }
    const std::shared_ptr<ISkipableTimer> timer = Registered(type, mapId);
    // The id has to be read before RemoveTimer erases the entry, since the request to the server
    // needs it afterwards.
    const int id = timer != nullptr ? timer->Id() : 0;
    RemoveTimer(type, mapId, false);
    if (mapId < 0) {
        Hold(mapId, {HeldRequest::Kind::Confirm, id, {}, false});
    } else {
        jServerCommunicator->Endpoints<ITimerEndpoints>().ConfirmTimer(id, mapId);
    }
}

void TimerService::Hold(int mapId, HeldRequest request) {
    m_heldRequests[mapId].push_back(request);
    // The first held request connects the listener and later ones share it. A second connection
    // would handle each commit twice.
    if (!m_mapIdCommits.IsConnected()) {
        m_mapIdCommits = jSignalChangeBuildingMapId->AddListener(
            [this](int oldId, int newId) { OnMapIdCommitted(oldId, newId); });
    }
}

// Moves what is kept under a temporary id to the committed one, then sends the held requests. If
// -3 becomes 512, a timer under -3 is found under 512 from then on, and its held start, skip and
// confirm go out with 512 in that order.
void TimerService::OnMapIdCommitted(int oldId, int newId) {
    if (oldId == newId) {
        return;
    }
    for (auto& [kind, byMapId] : m_timers) {
        const auto found = byMapId.find(oldId);
        // A timer already registered under the new id is not overwritten; the old entry then stays
        // where it is.
        if (found != byMapId.end() && byMapId.find(newId) == byMapId.end()) {
            // Inserting into a std::map leaves existing iterators valid, so found can still be
            // used for the erase.
            byMapId[newId] = std::move(found->second);
            byMapId.erase(found);
        }
    }
    std::replace(m_freeTimerMapIds.begin(), m_freeTimerMapIds.end(), oldId, newId);
    for (std::vector<TimerKey>* keys : {&m_expiredTimers, &m_actualTimersRemoved}) {
        for (TimerKey& key : *keys) {
            if (key.second == oldId) {
                key.second = newId;
            }
        }
    }
    const auto held = m_heldRequests.find(oldId);
    if (held == m_heldRequests.end()) {
        return;
    }
    // The list is taken out of the map and its entry erased before anything is sent, so the loop
    // does not depend on m_heldRequests staying unchanged.
    const std::vector<HeldRequest> requests = std::move(held->second);
    m_heldRequests.erase(held);
    ITimerEndpoints& endpoints = jServerCommunicator->Endpoints<ITimerEndpoints>();
    for (const HeldRequest& request : requests) {
        switch (request.kind) {
            case HeldRequest::Kind::Start: SendStart(request.timerId, request.target.WithMapId(newId)); break;
            case HeldRequest::Kind::Skip: endpoints.SkipTimer(request.timerId, newId, request.free); break;
            case HeldRequest::Kind::Confirm: endpoints.ConfirmTimer(request.timerId, newId); break;
        }
    }
}

// Listeners of both removal signals run while the timer is still registered and not yet cancelled.
// The first signal carries the configuration id, the second the map id.
void TimerService::RemoveTimer(TimerType timerType, int mapId, bool complete) {
    const std::shared_ptr<ISkipableTimer> timer = Registered(timerType, mapId);
    if (timer == nullptr) {
        return;
    }
    if (jSignalOnTimerRemoved != nullptr) {
        jSignalOnTimerRemoved->Dispatch(timer->Id());
    }
    m_timerRemoved.Dispatch(mapId);
    timer->CancelTimer(complete);
    // Erased by key rather than by iterator, because the handlers that just ran may have removed
    // the entry themselves; erasing a missing key does nothing.
    m_timers[timerType].erase(mapId);
    UnregisterFreeMapId(mapId);
}

// Announces and erases like RemoveTimer but leaves the countdown alone, so this call runs no
// finish or end handlers, including the one that returns a worker.
void TimerService::RemoveTimerWithoutCancel(TimerType timerType, int mapId) {
    const std::shared_ptr<ISkipableTimer> timer = Registered(timerType, mapId);
    if (timer == nullptr) {
        return;
    }
    if (jSignalOnTimerRemoved != nullptr) {
        jSignalOnTimerRemoved->Dispatch(timer->Id());
    }
    m_timerRemoved.Dispatch(mapId);
    m_timers[timerType].erase(mapId);
    UnregisterFreeMapId(mapId);
}

void TimerService::RemoveTimerData(TimerType type, int mapId) {
    // The expired and removed records are matched by map id alone, whatever their type, while the
    // registry entry below is erased for the given type only.
    const auto sameMapId = [mapId](const TimerKey& key) { return key.second == mapId; };
    std::erase_if(m_actualTimersRemoved, sameMapId);
    std::erase_if(m_expiredTimers, sameMapId);
    if (const auto kind = m_timers.find(type); kind != m_timers.end()) {
        m_timerRemoved.Dispatch(mapId);
        kind->second.erase(mapId);
    }
    FD_LOG_WARNING(LoggingChannel::Debug, "ActualTimersRemoved Remove " + std::to_string(mapId));
}

// Returns the first configuration that matches, or null. The pointer leads into m_timersData and
// is invalid once UpdateTimersData replaces that list, so callers should not keep it.
const TimersData* TimerService::GetTimersData(TimerType timerType, int typeId, int level) const {
    const auto group = m_timersDataByAction.find(timerType);
    if (group == m_timersDataByAction.end()) {
        return nullptr;
    }
    for (const int index : group->second) {
        const TargetData& target = m_timersData[index].TargetData;
        if (target.TypeId == typeId && target.Level == level) {
            return &m_timersData[index];
        }
    }
    return nullptr;
}

const TimersData* TimerService::GetShipTimersData(TimerType timerType, int shipId) const {
    const auto group = m_timersDataByAction.find(timerType);
    if (group == m_timersDataByAction.end()) {
        return nullptr;
    }
    for (const int index : group->second) {
        if (m_timersData[index].TargetData.ShipId == shipId) {
            return &m_timersData[index];
        }
    }
    return nullptr;
}

const TimersData* TimerService::GeTimersDataById(int timerId) const {
    const auto it = std::find_if(m_timersData.begin(), m_timersData.end(),
                                 [timerId](const TimersData& data) { return data.Id == timerId; });
    return it == m_timersData.end() ? nullptr : &*it;
}

const TimersData* TimerService::RunningWorkerTimer(const IMapObject& model) {
    int typeId = -1;
    int mapId = -1;
    int level = -1;
    const TimerType kind = TimerUtils::GetTimerTypeFromModel(model, typeId, mapId, level);
    if (kind == TimerType::Non) {
        return nullptr;
    }
    const TimersData* data = GetTimersData(kind, typeId, level);
    const std::shared_ptr<ITimer> timer = GetActiveTimer(kind, mapId);
    // A configuration is returned only while its timer is registered, needs a worker and has time
    // left; a countdown at exactly 0 no longer counts.
    if (data == nullptr || timer == nullptr || !data->NeedWorker || timer->TimeLeft() <= 0.0f) {
        return nullptr;
    }
    return data;
}

bool TimerService::IsActiveTimerRemoved(TimerType type, int mapId) const {
    return std::find(m_actualTimersRemoved.begin(), m_actualTimersRemoved.end(), TimerKey{type, mapId}) !=
           m_actualTimersRemoved.end();
}

// Searches only the server's list by configuration id, so timers made later by GetTimer are not
// found. When several objects share a configuration, the first entry is returned.
const ActiveTimersData* TimerService::GetActiveStartData(int timerId) const {
    const auto it = std::find_if(m_actualTimersDatas.begin(), m_actualTimersDatas.end(),
                                 [timerId](const ActiveTimersData& data) { return data.TimerId == timerId; });
    return it == m_actualTimersDatas.end() ? nullptr : &*it;
}

void TimerService::SetFreeTimerForMapId(int mapId) {
    m_freeTimerMapIds.push_back(mapId);
}

bool TimerService::IsFreeTimer(int mapId) const {
    return std::find(m_freeTimerMapIds.begin(), m_freeTimerMapIds.end(), mapId) != m_freeTimerMapIds.end();
}

void TimerService::UnregisterFreeMapId(int mapId) {
    // Removes one mark at a time. SetFreeTimerForMapId does not check for duplicates, so an id
    // marked twice is still free after one removal.
    if (const auto it = std::find(m_freeTimerMapIds.begin(), m_freeTimerMapIds.end(), mapId);
        it != m_freeTimerMapIds.end()) {
        m_freeTimerMapIds.erase(it);
    }
}

void TimerService::OnTimerExpired(TimerType type, int mapId) {
    // Once the game is ready, the handlers attached to the timer deal with its end. Only earlier
    // expiries are recorded for the post-loading pass.
    if (jGameLoadingModel->LoadingState().Value() == GameLoadingState::GameReady) {
        return;
    }
    m_expiredTimers.emplace_back(type, mapId);
}

void TimerService::InvokeTimerFinishActionAfterLoading() {
    // First takes a worker for each restored timer that needs one and still has time left. Timers
    // that have run out take none.
    for (const ActiveTimersData& entry : m_actualTimersDatas) {
        if (!NeedsWorker(entry.TimerId)) {
            continue;
        }
        if (const std::shared_ptr<ISkipableTimer> timer = Registered(entry.TimerType, entry.MapId);
            timer != nullptr && timer->TimeLeft() > 0.0f) {
            HoldWorker(*timer, false);
        }
    }
    // Works on a copy, because handlers run by CancelTimer may call RemoveTimerData, which erases
    // from m_expiredTimers.
    const std::vector<TimerKey> expired = m_expiredTimers;
    for (const TimerKey& key : expired) {
        const std::shared_ptr<ISkipableTimer> timer = Registered(key.first, key.second);
        if (timer == nullptr) {
            continue;
        }
        // Recorded before the cancel, so IsActiveTimerRemoved already answers true inside the
        // handlers it runs.
        m_actualTimersRemoved.push_back(key);
        timer->CancelTimer(true);
        FD_LOG_WARNING(LoggingChannel::Debug, "ActualTimersRemoved Add " + std::to_string(key.second));
    }
    m_onConfirmedOldTimers.Dispatch();
}

bool TimerService::NeedsWorker(int timerId) const {
    return jWorkersService->IsTimerNeedWorker(timerId);
}

void TimerService::HoldWorker(ISkipableTimer& timer, bool onFinishToo) {
    jPlayerProfile->PlayerResources().RemoveAvailableWorkers(1);
    // Both copies of giveBack share this flag. When a finish is followed by an end, the first
    // returns the worker and the second finds the flag set and does nothing.
    auto returned = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = m_alive;
    auto giveBack = [this, alive, returned] {
        const std::shared_ptr<bool> live = alive.lock();
        if (*returned || !live || !*live) {
            return;
        }
        *returned = true;
        IncreaseWorker();
    };
    // Timers made by GetTimer pass true and return the worker on finish or end, whichever comes
    // first. Restored timers pass false and return it through the end handlers only.
    if (onFinishToo) {
        timer.OnFinishedAction().AddListener(giveBack).Forget();
    }
    timer.OnCancelTimerAction().AddListener(giveBack).Forget();
}

void TimerService::IncreaseWorker() const {
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    // The count never rises above the maximum through here: 2 of 3 becomes 3, while 3 of 3 stays
    // as it is.
    if (resources.AvailableWorkers() < resources.MaxWorkers()) {
        resources.AddAvailableWorkers(1);
    }
}

// Returns a copy ordered by type and then map id. It shares ownership of the timers, so a caller
// can remove timers from the service while walking the list.
std::vector<ITimerService::RegisteredTimer> TimerService::RegisteredTimers() const {
    std::vector<RegisteredTimer> timers;
    for (const auto& [type, byMapId] : m_timers) {
        for (const auto& [mapId, timer] : byMapId) {
            timers.push_back(RegisteredTimer{type, mapId, timer});
        }
    }
    return timers;
}

}  // namespace fd
