/*
 * Stands in for the services around a map object model with small in-memory versions that a test
 * can drive and inspect. Input from the test comes through public fields and calls such as
 * BlockRect and Advance, and listeners and timer callbacks run synchronously inside those calls.
 * What the model did is read back from the recorded lists and counters. The timer manager and its
 * timers work as a pair: the manager owns the time and keeps the timers it made, and each timer
 * works out its progress from the time it is handed.
 */
#pragma once

// Fakes of the services that map object models reach, free of the test framework: a grid blocker
// that counts holders per cell and reason and records every call, a game clock whose server-time
// timers the test steps second by second, a building service that answers construction times
// from a table, and a sound manager that records what it was asked to play.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"

namespace fd::test {

// City map settings with square cells of `gridCellScale` world units (one by default) and views at
// the scale of one.
class FakeCityMapSettings final : public ICityMapSettings {
public:
    explicit FakeCityMapSettings(float scale = 1.0f) : gridCellScale(scale) {}
    float GridCellScale() const override { return gridCellScale; }
    float BuildingViewScale() const override { return 1.0f; }
    // The cell sizes and view scales are fixed and do not follow gridCellScale, so a test that
    // sets another scale changes GridCellScale() alone.
    float CellSize() const override { return 1.0f; }
    float HalfCellSize() const override { return 0.5f; }
    float RoadViewScale() const override { return 1.0f; }
    Vector3F BuildingViewOffset() const override { return {}; }
    float BuildingViewCellDifference() const override { return 0.0f; }
    const engine::GameObject* GetLockedSectorGameObject(std::string_view) override { return nullptr; }
    // The result points into the map's own string, so it holds only while that entry stays
    // unchanged. An unregistered name gives an empty view.
    std::string_view GetLockedSectorTemplateName(std::string_view name) const override {
        const auto found = lockedSectorTemplates.find(std::string(name));
        return found != lockedSectorTemplates.end() ? std::string_view(found->second) : std::string_view();
    }
    void Init() override {}

    // Art name -> registered template name of the locked sector arts.
    std::map<std::string, std::string> lockedSectorTemplates;

    float gridCellScale = 1.0f;
};

// Blocked cells per sector: true adds a holder of a reason, false removes one (nothing when the
// reason is absent); after each change the cell's listeners hear whether any reason is left.
class FakeGridBlocker final : public IGridBlockerService {
public:
    struct Change {
        int sector;
        engine::Vector2Int cell;
        BlockReason reason;
        bool value;
    };
    // Every SetBlockedState, in order.
    std::vector<Change> changes;
    int subscribeCalls = 0;
    int unsubscribeCalls = 0;

    // Finding the cell is not enough: SetBlockedState leaves an empty reason map behind once the
    // last holder is gone, so a positive count is what decides.
    bool IsBlocked(Id<IBusinessSector> sectorId, engine::Vector2Int cell) const override {
        const auto found = m_holders.find(Key(sectorId, cell));
        if (found == m_holders.end()) {
            return false;
        }
        for (const auto& [reason, count] : found->second) {
            if (count > 0) {
                return true;
            }
        }
        return false;
    }
    // Other reasons held at the cell are ignored, so this can be false where IsBlocked is true. An
    // empty list of reasons gives false.
    bool GetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell,
                         std::initializer_list<BlockReason> reasons) const override {
        const auto found = m_holders.find(Key(sectorId, cell));
        if (found == m_holders.end()) {
            return false;
        }
        for (const BlockReason reason : reasons) {
            if (const auto held = found->second.find(reason);
                held != found->second.end() && held->second > 0) {
                return true;
            }
        }
        return false;
    }
    // Folds the held reasons of a cell into one mask and skips cells whose mask is 0, which are
    // those left behind by released holders. Cells come in ascending x, then y, the order of the
    // map's keys.
    void ForEachBlockedCell(
        Id<IBusinessSector> sectorId,
        const std::function<void(engine::Vector2Int cell, BlockReasonMask reasons)>& visit) const override {
        for (const auto& [key, reasons] : m_holders) {
            BlockReasonMask mask = 0;
            for (const auto& [reason, count] : reasons) {
                if (count > 0) {
                    mask |= BlockReasonBit(reason);
                }
            }
            if (std::get<0>(key) == sectorId.Value() && mask != 0) {
                visit({std::get<1>(key), std::get<2>(key)}, mask);
            }
        }
    }
    // Holders are counted, not flagged: two calls with true and one with false for the same reason
    // leave a count of 1, so the cell stays blocked until a second false. Listeners are called
    // after each request, even when the blocked state is the same as before.
    void SetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell, BlockReason reason,
                         bool value) override {
        changes.push_back({sectorId.Value(), cell, reason, value});
        auto& reasons = m_holders[Key(sectorId, cell)];
        if (value) {
            ++reasons[reason];
        } else if (const auto found = reasons.find(reason); found != reasons.end()) {
            // Erasing at zero keeps the count from going negative, so surplus releases are not
            // remembered and the next single true blocks the cell again.
            if (--found->second <= 0) {
                reasons.erase(found);
            }
        }
        // Last, so that a listener which queries the blocker sees the new state.
        Notify(sectorId, cell);
    }
    // Handles start at 1 and share one counter with the sector subscriptions, so no two
    // subscriptions have the same handle. The listener is not told the current state; it first
    // hears of the next change.
    int Subscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, Listener listener) override {
        ++subscribeCalls;
        const int handle = ++m_lastHandle;
        m_listeners[Key(sectorId, cell)][handle] = std::move(listener);
        return handle;
    }
    // The call is counted even when the handle or the cell is unknown, in which case nothing is
    // removed.
    void Unsubscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, int handle) override {
        ++unsubscribeCalls;
        const auto found = m_listeners.find(Key(sectorId, cell));
        if (found != m_listeners.end()) {
            found->second.erase(handle);
        }
    }
    int SubscribeSector(Id<IBusinessSector> sectorId, SectorListener listener) override {
        const int handle = ++m_lastHandle;
        m_sectorListeners[sectorId.Value()][handle] = std::move(listener);
        return handle;
    }
    void UnsubscribeSector(Id<IBusinessSector> sectorId, int handle) override {
        m_sectorListeners[sectorId.Value()].erase(handle);
    }

    // The number of listeners registered at the cell now.
    std::size_t ListenersAt(int sector, engine::Vector2Int cell) const {
        const auto found = m_listeners.find(Key(Id<IBusinessSector>(sector), cell));
        return found != m_listeners.end() ? found->second.size() : 0;
    }
    // Blocks (or frees) every cell of a rectangle for one reason.
    void BlockRect(int sector, engine::Vector2Int from, engine::Vector2Int size, bool value,
                   BlockReason reason = BlockReason::LockedArea) {
        // The far edge is excluded: from (2, 3) with size (2, 2) covers x 2 to 3 and y 3 to 4.
        // Each of the four cells is a separate recorded change with its own notification, and a
        // zero size touches nothing.
        for (int x = from.x; x < from.x + size.x; ++x) {
            for (int y = from.y; y < from.y + size.y; ++y) {
                SetBlockedState(Id<IBusinessSector>(sector), {x, y}, reason, value);
            }
        }
    }

private:
    using CellKey = std::tuple<int, int, int>;
    static CellKey Key(Id<IBusinessSector> sectorId, engine::Vector2Int cell) {
        return {sectorId.Value(), cell.x, cell.y};
    }
    // Cell listeners are told before sector listeners. The state is read once, so everyone in the
    // round gets the same value, and since copies are walked, a listener removed during the round
    // may still be called in it.
    void Notify(Id<IBusinessSector> sectorId, engine::Vector2Int cell) {
        const bool blocked = IsBlocked(sectorId, cell);
        if (const auto found = m_listeners.find(Key(sectorId, cell)); found != m_listeners.end()) {
            const auto listeners = found->second;  // a listener may unsubscribe
            for (const auto& [handle, listener] : listeners) {
                listener(blocked);
            }
        }
        if (const auto found = m_sectorListeners.find(sectorId.Value()); found != m_sectorListeners.end()) {
            const auto listeners = found->second;
            for (const auto& [handle, listener] : listeners) {
                listener(cell, blocked);
            }
        }
    }

    std::map<CellKey, std::map<BlockReason, int>> m_holders;
    std::map<CellKey, std::map<int, Listener>> m_listeners;
    std::map<int, std::map<int, SectorListener>> m_sectorListeners;
    int m_lastHandle = 0;
};

// A countdown of the stepped clock.
class SteppedTimer final : public ITimer, public std::enable_shared_from_this<SteppedTimer> {
public:
    signals::Signal<>& OnFinishedAction() override { return m_finished; }
    signals::Signal<>& OnCancelTimerAction() override { return m_cancelled; }
    signals::Signal<float>& OnTickAction() override { return m_tick; }
    float TimeoutDuration() const override { return m_duration; }
    // Can fall below zero, since time moves in whole seconds: a timer of 2.5 finishes at the third
    // second with -0.5 left.
    float TimeLeft() const override { return m_duration - m_passed; }
    bool IsFinished() const override { return m_isFinished; }
    void StartRealTimer(float, TimerAction, TimerTickAction, float) override {}
    // With complete set, the finish is dispatched before the cancel; without it, the cancel alone.
    // Dispose comes last, because it removes the listeners that both dispatches need.
    void CancelTimer(bool complete) override {
        // A listener may release the last outside pointer to this timer, and the members are still
        // used after the dispatch. It requires the timer to be owned by a shared_ptr.
        const std::shared_ptr<SteppedTimer> keepAlive = shared_from_this();
        ++cancels;
        m_isFinished = true;
        if (complete) {
            m_finished.Dispatch();
        }
        m_cancelled.Dispatch();
        Dispose();
    }
    void SetTimeLeft(float value) override { m_passed = m_duration - value; }
    void Dispose() override {
        m_finished.RemoveAllListeners();
        m_cancelled.RemoveAllListeners();
        m_tick.RemoveAllListeners();
        m_running = false;
    }

    // Starts a server-time countdown at `now`.
    void Start(float duration, std::int64_t now, TimerAction onFinished, TimerTickAction onTick) {
        m_duration = duration;
        m_start = now;
        m_running = true;
        if (onFinished) {
            m_finished.AddListener(std::move(onFinished)).Forget();
        }
        if (onTick) {
            m_tick.AddListener(std::move(onTick)).Forget();
        }
    }
    // One server-time report: a tick while below the duration, else the finish (no last tick).
    void OnServerTick(std::int64_t now) {
        // The manager keeps finished and cancelled timers in its list and goes on reporting to
        // them; this check keeps them silent.
        if (!m_running) {
            return;
        }
        const std::shared_ptr<SteppedTimer> keepAlive = shared_from_this();
        // Subtracted as integers before the conversion, because a float cannot hold a large
        // timestamp to the second.
        m_passed = static_cast<float>(now - m_start);
        // The tick carries the time passed, not the time left. A timer of 3 started at 1000000
        // ticks with 1 and 2 and finishes at 1000003.
        if (m_passed < m_duration) {
            m_tick.Dispatch(m_passed);
            return;
        }
        // Both flags change before the dispatch, so a listener already sees the timer as finished
        // and Running() no longer counts it.
        m_isFinished = true;
        m_running = false;
        m_finished.Dispatch();
        // A natural end dispatches the cancel signal too, after the finish, so its listeners hear
        // of either ending.
        m_cancelled.Dispatch();
    }
    bool IsRunning() const { return m_running; }

    // Counts CancelTimer calls, not natural endings, which tells the two apart.
    int cancels = 0;

private:
    signals::Signal<> m_finished;
    signals::Signal<> m_cancelled;
    signals::Signal<float> m_tick;
    float m_duration = 0.0f;
    float m_passed = 0.0f;
    std::int64_t m_start = 0;
    bool m_isFinished = false;
    bool m_running = false;
};

// A game clock that the test steps: Advance(n) moves the server time n seconds, one second at a
// time, and each running server-time timer reports after every second. Real-time timers are not
// made.
class SteppedTimerManager final : public ITimerManager {
public:
    std::int64_t CurrentTime() const override { return now; }
    double SystemUTC() const override { return static_cast<double>(now); }
    double ClientServerTimeDelta() const override { return 0.0; }
    double SessionLength() const override { return 0.0; }
    // Jumps without reporting to the timers; those running take the jump into account at the next
    // Advance.
    void Init(std::int64_t time) override { now = time; }
    void StartSyncServerTimeTimer() override {}
    void OnHideVantor(bool) override {}
    std::shared_ptr<ITimer> StartRealTimer(float, TimerAction, TimerTickAction, float) override {
        return nullptr;
    }
    std::shared_ptr<ITimer> StartServerTimerForDuration(float durationTime, TimerAction onFinishedAction,
                                                        TimerTickAction onTickAction) override {
        // Each timer and its duration are stored at the same index, so a test can look up what was
        // asked for. The entries are not removed when a timer ends.
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(durationTime, now, std::move(onFinishedAction), std::move(onTickAction));
        started.push_back(timer);
        durations.push_back(durationTime);
        return timer;
    }
    std::shared_ptr<ITimer> StartServerTimerWithEndTime(std::int64_t endTimerUtc, TimerAction onFinished,
                                                        TimerTickAction onTick) override {
        // An end time of 1000060 at 1000000 gives a duration of 60. One already past gives a
        // negative duration, and the timer then finishes at the first Advance without a tick.
        return StartServerTimerForDuration(static_cast<float>(endTimerUtc - now), std::move(onFinished),
                                           std::move(onTick));
    }
    void Dispose() override {}

    void Advance(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            ++now;
            // A timer started by a report is missing from this copy, so its first report comes
            // with the next second.
            const auto timers = started;  // a report may start another timer
            for (const auto& timer : timers) {
                timer->OnServerTick(now);
            }
        }
    }
    // The timers still counting down.
    int Running() const {
        int running = 0;
        for (const auto& timer : started) {
            running += timer->IsRunning() ? 1 : 0;
        }
        return running;
    }

    // An arbitrary start above zero; set it or call Init before starting timers that need a
    // particular time.
    std::int64_t now = 1'000'000;
    std::vector<std::shared_ptr<SteppedTimer>> started;
    std::vector<float> durations;
};

// Construction times by map id (0 for any other), with the ids asked for.
class FakeBuildingService : public IBuildingService {
public:
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    std::map<int, int> constructionTimes;
    std::vector<int> askedTimes;

    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int) const override { return -1; }
    // Here and in SyncBuilding the callback is dropped, so the building gets no answer unless a
    // derived fake gives one.
    void FinalizeMapObjectConstruction(IMapBuilding&, SyncCallback) override {}
    void SyncBuilding(IMapBuilding&, SyncCallback) override {}
    int GetBuildingConstructionTime(Id_IMapObject mapId) override {
        // Noted before the lookup, so unknown ids and repeated questions appear as well, in the
        // order asked.
        askedTimes.push_back(mapId.Value());
        const auto found = constructionTimes.find(mapId.Value());
        return found != constructionTimes.end() ? found->second : 0;
    }
};

// Records each sound effect it is asked to play; plays nothing.
class RecordingSoundManager final : public ISoundManager {
public:
    // Filled by Play with an effect type and by PlaySolo alike, so the two cannot be told apart
    // here. Clips played by name and all stops leave no trace.
    std::vector<std::pair<SfxSoundTypes, SoundChannel>> effects;

    SoundSource* Play(const std::string&, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    SoundSource* Play(SfxSoundTypes sfxClip, SoundChannel channel, bool, FinishedCallback) override {
        effects.emplace_back(sfxClip, channel);
        return nullptr;
    }
    SoundSource* PlaySolo(SfxSoundTypes sfxClip, SoundChannel channel, bool, FinishedCallback) override {
        effects.emplace_back(sfxClip, channel);
        return nullptr;
    }
    void StopChannel(SoundChannel) override {}
    void Stop(SfxSoundTypes, SoundChannel) override {}
    void Stop(const std::string&, SoundChannel) override {}
    void StopSolo(SfxSoundTypes, SoundChannel) override {}
    void PlayPlaylist(const std::string&, bool) override {}
    void StopPlaylist() override {}
    void SetChannelActive(bool, SoundChannel) override {}
};

}  // namespace fd::test
