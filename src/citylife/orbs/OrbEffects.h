#pragma once

#include <array>
#include <functional>
#include <vector>

#include "citylife/orbs/OrbView.h"
#include "platform/engine/Component.h"

namespace fd {

// The burst of a caught orb: a copy of the orb template's inactive child "Split", made beside the
// orb when it is caught, which plays its Explode state once and then destroys itself. Its states
// are its children "Idle", "Moving" and "Explode", found when it wakes. Main thread only; its
// waits are stepped by its Update and end with its object.
class OrbSplit final : public engine::CloneableComponent<OrbSplit, engine::Component> {
public:
    OrbSplit() = default;
    OrbSplit(const OrbSplit& other) : CloneableComponent(other), _states(other._states) {}

    // Shows the Explode state once, destroys the split and then calls `callback` (may be empty).
    void PlayExplodeAnimationState(std::function<void()> callback);
    void PlayOnceAnimationState(AnimationStateType type, std::function<void()> callback);

    std::array<AnimationState, 3> _states{};

protected:
    void Awake() override;
    void Update() override;

private:
    struct TimedStep {
        float remaining = 0.0f;
        std::function<void()> action;
    };
    std::vector<TimedStep> m_timed;
};

// Swings its object to and fro along a line through its parent's origin: each frame, after the
// others have moved, its local position becomes (f(t) x, f(t) y, 0) for the game time t, f the sine
// or the cosine and x, y scalars drawn from 0.2 to 1.5 when it starts. Sits on a picture of the orb
// templates, started when the orb starts flying and stopped when it is caught. Main thread only.
class OrbOscilatingPosition final
    : public engine::CloneableComponent<OrbOscilatingPosition, engine::Component> {
public:
    enum class OscilationFunction { Sine = 0, Cosine = 1 };

    void StartOscillate();
    void StopOscillate();
    void CalculateRandomScalar();
    bool Oscillating() const { return m_running; }

    OscilationFunction oscilationFunction = OscilationFunction::Sine;
    float rndScalarX = 1.0f;
    float rndScalarY = 1.0f;

protected:
    void LateUpdate() override;

private:
    bool m_running = false;
};

}  // namespace fd
