#pragma once

// Stand-ins for the services the server link asks for, without any test framework, so that tests
// and benchmarks share them.
#include <cstdint>
#include <memory>

#include "core/clock/ITimerManager.h"
#include "player/IPlayerExperience.h"
#include "player/IPlayerResources.h"

namespace fd::test {

class FixedTimerManager final : public ITimerManager {
public:
    std::int64_t CurrentTime() const override { return now; }
    double SystemUTC() const override { return static_cast<double>(now); }
    double ClientServerTimeDelta() const override { return 0.0; }
    double SessionLength() const override { return 0.0; }
    void Init(std::int64_t time) override { now = time; }
    void StartSyncServerTimeTimer() override {}
    void OnHideVantor(bool) override {}
    std::shared_ptr<ITimer> StartRealTimer(float, TimerAction, TimerTickAction, float) override {
        return nullptr;
    }
    std::shared_ptr<ITimer> StartServerTimerForDuration(float, TimerAction, TimerTickAction) override {
        return nullptr;
    }
    std::shared_ptr<ITimer> StartServerTimerWithEndTime(std::int64_t, TimerAction, TimerTickAction) override {
        return nullptr;
    }
    void Dispose() override {}

    std::int64_t now = 1'700'000'000;
};

class FixedPlayer final : public IPlayerExperience, public IPlayerResources {
public:
    int CurrentExperience() const override { return 340; }
    int CurrentLevel() const override { return 7; }
    int SoftCurrency() const override { return 1500; }
    int HardCurrency() const override { return 25; }
    int KeyCurrency() const override { return 3; }
};

}  // namespace fd::test
