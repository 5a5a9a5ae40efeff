#pragma once

// A game clock for tests and benchmarks, free of the test framework: it starts no timers, reads
// the time and session length the test sets, and counts clock syncs and disposals. Tests that need
// to record more derive from it.
#include <cstdint>
#include <memory>

#include "core/clock/ITimerManager.h"

namespace fd::test {

class StubTimerManager : public ITimerManager {
public:
    std::int64_t CurrentTime() const override { return now; }
    double SystemUTC() const override { return static_cast<double>(now); }
    double ClientServerTimeDelta() const override { return 0.0; }
    double SessionLength() const override { return sessionLength; }
    void Init(std::int64_t time) override { now = time; }
    void StartSyncServerTimeTimer() override { ++syncStarts; }
    void OnHideVantor(bool /*isGameShown*/) override {}
    std::shared_ptr<ITimer> StartRealTimer(float, TimerAction, TimerTickAction, float) override {
        return nullptr;
    }
    std::shared_ptr<ITimer> StartServerTimerForDuration(float, TimerAction, TimerTickAction) override {
        return nullptr;
    }
    std::shared_ptr<ITimer> StartServerTimerWithEndTime(std::int64_t, TimerAction, TimerTickAction) override {
        return nullptr;
    }
    void Dispose() override { ++disposals; }

    std::int64_t now = 0;
    double sessionLength = 0.0;
    int syncStarts = 0;
    int disposals = 0;
};

}  // namespace fd::test
