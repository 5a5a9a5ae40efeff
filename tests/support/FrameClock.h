#pragma once

#include "core/clock/IClockEnvironment.h"
#include "platform/engine/Engine.h"

namespace fd::testing {

// Real time that advances with the frames a test or benchmark runs, and a device clock that stands
// at `utcStart` seconds when the engine starts, so that the game clock's seconds are the run's own.
// Header-only: the benchmarks share it.
class FrameClock final : public IClockEnvironment {
public:
    explicit FrameClock(engine::Engine& engine, double utcStart = 1'700'000'000.0)
        : m_engine(engine), m_utcStart(utcStart) {}
    double RealtimeSinceStartup() const override { return m_engine.Time().unscaledTime; }
    double UtcNowSeconds() const override { return m_utcStart + m_engine.Time().unscaledTime; }
    void SetTimeScale(float scale) override { m_engine.SetTimeScale(scale); }

private:
    engine::Engine& m_engine;
    double m_utcStart;
};

}  // namespace fd::testing
