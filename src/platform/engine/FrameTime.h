#pragma once

#include <cstdint>

#include "platform/signals/Signal.h"

namespace fd::engine {

// The phases of one frame, in the order the engine runs them (see docs/ARCHITECTURE.md, "Frame loop").
enum class FramePhase {
    Input,       // input controllers poll and dispatch
    Update,      // component Update, then per-frame hooks (every-frame streams, timers)
    Deferred,    // work posted to the main thread (worker results, deferred calls)
    LateUpdate,  // component LateUpdate, then late hooks
    EndOfFrame,  // end-of-frame callbacks and routines waiting for the end of the frame
};

// Slack when time summed from frame deltas is compared with a due time: the deltas are floats, so
// e.g. three frames of 0.7 s must reach 2.1 s despite rounding. Every clock of the platform (rx
// timers, tweens) uses this one value, so that a tween and a timer of the same length that start
// in the same frame end in the same frame.
inline constexpr double kFrameTimeTolerance = 1e-6;

// Timing of the frame being run. Times are seconds; `frameCount` counts ticks from 1.
struct FrameTime {
    float deltaTime = 0.0f;          // scaled by the time scale
    float unscaledDeltaTime = 0.0f;  // as given to Tick
    double time = 0.0;               // sum of scaled deltas
    double unscaledTime = 0.0;       // sum of unscaled deltas
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
};

class FramePhaseSignal : public signals::Signal<FrameTime> {};

// Per-phase hooks of the frame loop; what streams, timers and dispatchers attach to.
class IFrameHooks {
public:
    IFrameHooks() = default;
    IFrameHooks(const IFrameHooks&) = delete;
    IFrameHooks& operator=(const IFrameHooks&) = delete;
    virtual ~IFrameHooks() = default;

    // Dispatched once per frame in `phase`, after the components' own callbacks of that phase.
    virtual FramePhaseSignal& OnPhase(FramePhase phase) = 0;
    // Timing of the current (or last) frame.
    virtual const FrameTime& Time() const = 0;
};

// A frame source driven by hand, for tests of code that needs only hooks and time.
class ManualFrameHooks final : public IFrameHooks {
public:
    FramePhaseSignal& OnPhase(FramePhase phase) override { return m_phases[static_cast<int>(phase)]; }
    const FrameTime& Time() const override { return m_time; }

    // Runs one frame of `deltaSeconds` through every phase.
    void Tick(float deltaSeconds) {
        m_time.unscaledDeltaTime = deltaSeconds;
        m_time.deltaTime = deltaSeconds * m_time.timeScale;
        m_time.unscaledTime += deltaSeconds;
        m_time.time += m_time.deltaTime;
        ++m_time.frameCount;
        for (FramePhaseSignal& phase : m_phases) {
            phase.Dispatch(m_time);
        }
    }
    void SetTimeScale(float scale) { m_time.timeScale = scale; }

private:
    FramePhaseSignal m_phases[5];
    FrameTime m_time;
};

}  // namespace fd::engine
