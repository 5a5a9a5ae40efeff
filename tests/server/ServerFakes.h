#pragma once

// Stand-ins for the services the server link asks for, without any test framework, so that tests
// and benchmarks share them.
#include <cstdint>
#include <memory>

#include "core/clock/ITimerManager.h"
#include "player/IPlayerExperience.h"
#include "player/IPlayerResources.h"
#include "support/StubTimerManager.h"

namespace fd::test {

// The server's clock reads 1700000000.
class FixedTimerManager final : public StubTimerManager {
public:
    FixedTimerManager() { now = 1'700'000'000; }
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
