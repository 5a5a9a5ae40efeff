/*
 * Replaces real time with calls to Advance, so that timers finish at exactly the second a test
 * chooses. The manager hands out a timer and keeps a share of it; its Advance moves the timers one
 * second at a time, and they tell their listeners through signals. The block service and order
 * desk stand apart from this clock: they append the lists they are configured with to received and
 * give fixed answers elsewhere.
 */
#pragma once

// Test doubles of the profile's tests: a game clock whose server-time timers the test ticks by
// hand, and a block service and order desk that record what they were given.
#include <functional>
#include <memory>
#include <vector>

#include "contracts/city/map/IBlockService.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "support/StubTimerManager.h"

namespace fd::test {

// A server-time countdown driven by Advance: each whole second below the duration ticks with the
// seconds passed; reaching it (at once for a duration of 0 or less, at the first second) finishes.
class ManualTimer final : public ITimer {
public:
    ManualTimer(float duration, TimerAction onFinished, TimerTickAction onTick) : m_duration(duration) {
        if (onFinished) {
            m_finished.AddListener(std::move(onFinished)).Forget();
        }
        if (onTick) {
            m_tick.AddListener(std::move(onTick)).Forget();
        }
    }

    signals::Signal<>& OnFinishedAction() override { return m_finished; }
    signals::Signal<>& OnCancelTimerAction() override { return m_cancel; }
    signals::Signal<float>& OnTickAction() override { return m_tick; }
    float TimeoutDuration() const override { return m_duration; }
    // Can drop below 0 for a fractional duration: 2.5 ends on the third second and leaves -0.5.
    float TimeLeft() const override { return m_duration - m_passed; }
    // Also true after CancelTimer or Dispose, not only when the time ran out.
    bool IsFinished() const override { return m_ended; }
    void StartRealTimer(float, TimerAction, TimerTickAction, float) override {}
    void CancelTimer(bool complete) override {
        if (m_ended) {
            return;
        }
        // Set before the signals go out, so a listener that cancels again returns at the check
        // above and nothing is dispatched twice.
        m_ended = true;
        if (complete) {
            m_finished.Dispatch();
        }
        // The cancel signal is sent with or without completion, and after the finished one.
        m_cancel.Dispatch();
    }
    void SetTimeLeft(float) override {}
    // Ends the timer without dispatching anything, unlike CancelTimer.
    void Dispose() override { m_ended = true; }

    void Advance(int seconds) {
        // The flag is read again for each second, so the loop stops if a tick listener cancels.
        // With a duration of 3, Advance(5) ticks 1 and 2, finishes on 3 and ignores the rest.
        for (int second = 0; second < seconds && !m_ended; ++second) {
            m_passed += 1.0f;
            if (m_passed >= m_duration) {
                m_ended = true;
                m_finished.Dispatch();
                m_cancel.Dispatch();
            } else {
                m_tick.Dispatch(m_passed);
            }
        }
    }

private:
    float m_duration;
    float m_passed = 0.0f;
    bool m_ended = false;
    signals::Signal<> m_finished;
    signals::Signal<> m_cancel;
    signals::Signal<float> m_tick;
};

// Keeps every server-time timer it starts; Advance moves the clock for the running ones.
class ManualTimerManager final : public StubTimerManager {
public:
    std::shared_ptr<ITimer> StartServerTimerForDuration(float duration, TimerAction onFinished,
                                                        TimerTickAction onTick) override {
        auto timer = std::make_shared<ManualTimer>(duration, std::move(onFinished), std::move(onTick));
        timers.push_back(timer);
        return timer;
    }

    void Advance(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            // Timers started during this second run from the next one.
            const std::vector<std::shared_ptr<ManualTimer>> running = timers;
            // Timers move side by side: two of 2 seconds both tick once before either finishes.
            // Walking the copy also keeps the loop valid when a callback adds to timers.
            for (const auto& timer : running) {
                timer->Advance(1);
            }
        }
    }

    std::vector<std::shared_ptr<ManualTimer>> Running() const {
        std::vector<std::shared_ptr<ManualTimer>> running;
        for (const auto& timer : timers) {
            if (!timer->IsFinished()) {
                running.push_back(timer);
            }
        }
        return running;
    }

    // Ended timers stay listed, where Advance has no effect on them, so a timer's index does not
    // shift as others finish.
    std::vector<std::shared_ptr<ManualTimer>> timers;
};

class RecordingBlockService final : public IBlockService {
public:
    void InitCliffsData(const std::vector<CliffSectorData>& cliffs) override { received.push_back(cliffs); }
    bool IsCellBlocked(BusinessSectorsTypes, engine::Vector2Int) const override { return false; }
    void SetBlocked(BusinessSectorsTypes, engine::Vector2Int, bool) override {}
    void NeedRecalculateGrid() override {}
    // Runs the callback before returning, so code that waits goes on within the same call;
    // onFinished must hold a function.
    void WaitRecalculate(std::function<void()> onFinished) override { onFinished(); }
    CellStateChangedSignal& OnCellStateChanged() override { return cellStateChanged; }
    std::vector<std::vector<CliffSectorData>> received;
    CellStateChangedSignal cellStateChanged;
};

class RecordingOrderDesk final : public IOrderDeskService {
public:
    IOrderDesk* GetOrderDeskByType(OrderDeskType) override { return nullptr; }
    void OpenOrdersPanel(OrderDeskType) override {}
    void ShowSkipPopup(std::shared_ptr<ITimer>) override {}
    bool HasAvailableOrder(OrderDeskType) const override { return false; }
    std::shared_ptr<ITimer> FirstTimerToFinish() const override { return nullptr; }
    // Drops the callback, so a claim sent here never reports back.
    void SendClaim(std::shared_ptr<OrderDeskSlotData>, std::function<void(bool)>) override {}
    bool SkipNextOrderForFree() const override { return false; }
    void SkipNextOrderForFree(bool) override {}
    void SetConfig(const std::vector<OrderDeskSlotData>& slots) override { received.push_back(slots); }
    void SetPlayerOrders(const std::vector<OrderStatusData>&) override {}
    int GetAmountCompletedOrders(int) const override { return 0; }
    OrderDeskPanelViewBase* GetOrderDeskView(int) override { return nullptr; }
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    std::vector<std::vector<OrderDeskSlotData>> received;
};

}  // namespace fd::test
