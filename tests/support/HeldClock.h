#pragma once

#include <cstdint>

#include "core/clock/IClockEnvironment.h"
#include "platform/engine/Engine.h"

namespace fd::testing {

// A clock that stands at a given server time while the game loads and then, once released, runs on
// with the engine's frames, so that a start sees the server time the test gives to the second.
class HeldClock final : public IClockEnvironment {
public:
    HeldClock(engine::Engine& engine, std::int64_t serverTime) : m_engine(engine), m_serverTime(serverTime) {}
    double RealtimeSinceStartup() const override {
        return m_held ? 0.0 : m_engine.Time().unscaledTime - m_lost;
    }
    double UtcNowSeconds() const override {
        return static_cast<double>(m_serverTime) + RealtimeSinceStartup();
    }
    void SetTimeScale(float scale) override { m_engine.SetTimeScale(scale); }
    void Release() {
        m_lost = m_engine.Time().unscaledTime;
        m_held = false;
    }

private:
    engine::Engine& m_engine;
    std::int64_t m_serverTime;
    bool m_held = true;
    double m_lost = 0.0;
};

}  // namespace fd::testing
