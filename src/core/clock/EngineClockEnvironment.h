#pragma once

#include <chrono>

#include "core/clock/IClockEnvironment.h"

namespace fd {

namespace engine {
class Engine;
}

// The clock environment of the running game: a steady clock for real time, the system clock for
// the device's UTC time, and the time scale of the engine given at construction (without one,
// setting the time scale does nothing).
class EngineClockEnvironment final : public IClockEnvironment {
public:
    explicit EngineClockEnvironment(engine::Engine* engine = nullptr);

    double RealtimeSinceStartup() const override;
    double UtcNowSeconds() const override;
    void SetTimeScale(float scale) override;

private:
    engine::Engine* m_engine;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace fd
