#pragma once

// Stand-ins for the services the server link asks for, without any test framework, so that tests
// and benchmarks share them.
#include <cstdint>
#include <memory>

#include "core/clock/ITimerManager.h"
#include "support/PlayerFakes.h"
#include "support/StubTimerManager.h"

namespace fd::test {

// The server's clock reads 1700000000.
class FixedTimerManager final : public StubTimerManager {
public:
    FixedTimerManager() { now = 1'700'000'000; }
};

// Experience 340, level 7, soft 1500, hard 25, keys 3.
class FixedPlayer final : public FakePlayerExperience, public FakePlayerResources {
public:
    FixedPlayer() {
        experience = 340;
        level = 7;
        soft = 1500;
        hard = 25;
        keys = 3;
    }
};

}  // namespace fd::test
