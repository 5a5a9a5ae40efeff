/*
 * Measures real time on a steady clock from the object's own construction, so changing the
 * device's clock can move UtcNowSeconds but not RealtimeSinceStartup; the time scale goes straight
 * to the engine.
 */
#include "core/clock/EngineClockEnvironment.h"

#include "platform/engine/Engine.h"

namespace fd {

EngineClockEnvironment::EngineClockEnvironment(engine::Engine* engine)
    : m_engine(engine), m_start(std::chrono::steady_clock::now()) {}

double EngineClockEnvironment::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

double EngineClockEnvironment::UtcNowSeconds() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void EngineClockEnvironment::SetTimeScale(float scale) {
    if (m_engine != nullptr) {
        m_engine->SetTimeScale(scale);
    }
}

}  // namespace fd
