/*
 * Runs two orb effects from the engine's frame callbacks. OrbSplit turns a play request into a
 * chain of timed steps that Update counts down: one shows the state's object, the next hides it,
 * destroys the split and reports back. OrbOscilatingPosition draws its swing when started and then
 * places its object anew in each LateUpdate until stopped.
 */
#include "citylife/orbs/OrbEffects.h"

#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/random/Random.h"

namespace fd {

namespace {

// The order must match the values of AnimationStateType, because PlayOnceAnimationState casts the
// type to an index into _states.
constexpr const char* kSplitStateNames[] = {"Idle", "Moving", "Explode"};
constexpr float kOscillationScalarMin = 0.2f;
constexpr float kOscillationScalarMax = 1.5f;

}  // namespace

void OrbSplit::Awake() {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        _states[i].Object = GetGameObject().FindChild(kSplitStateNames[i]);
    }
}

void OrbSplit::PlayExplodeAnimationState(std::function<void()> callback) {
    PlayOnceAnimationState(AnimationStateType::Explode, std::move(callback));
}

void OrbSplit::PlayOnceAnimationState(AnimationStateType type, std::function<void()> callback) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const AnimationState state = _states[static_cast<std::size_t>(type)];
    // The second wait is queued only when the first ends, so DisableAt counts from the moment of
    // showing: with EnableAt 0.5 and DisableAt 1, the object is hidden about 1.5 after the call.
    // The state is captured by value, so later changes to _states do not reach a running
    // animation.
    m_timed.push_back({state.EnableAt, [this, state, callback = std::move(callback)]() mutable {
                           if (state.Object != nullptr) {
                               state.Object->SetActive(true);
                           }
                           m_timed.push_back({state.DisableAt, [this, state, callback = std::move(callback)] {
                                                  if (state.Object != nullptr) {
                                                      state.Object->SetActive(false);
                                                  }
                                                  engine::Destroy(&GetGameObject());
                                                  if (callback) {
                                                      callback();
                                                  }
                                              }});
                       }});
}

void OrbSplit::Update() {
    const engine::Engine* engine = GetEngine();
    const float deltaTime = engine != nullptr ? engine->Time().deltaTime : 0.0f;
    // Steps added while stepping wait for the next frame.
    std::vector<TimedStep> due;
    std::vector<TimedStep> waiting;
    for (TimedStep& step : m_timed) {
        step.remaining -= deltaTime;
        (step.remaining <= 0.0f ? due : waiting).push_back(std::move(step));
    }
    // The waiting steps go back before any action runs, since an action may itself append to
    // m_timed.
    m_timed = std::move(waiting);
    for (TimedStep& step : due) {
        if (step.action) {
            step.action();
        }
    }
}

void OrbOscilatingPosition::StartOscillate() {
    CalculateRandomScalar();
    oscilationFunction =
        random::Random::Range(0, 2) == 0 ? OscilationFunction::Sine : OscilationFunction::Cosine;
    m_running = true;
}

void OrbOscilatingPosition::StopOscillate() {
    m_running = false;
}

void OrbOscilatingPosition::CalculateRandomScalar() {
    rndScalarX = random::Random::Range(kOscillationScalarMin, kOscillationScalarMax);
    rndScalarY = random::Random::Range(kOscillationScalarMin, kOscillationScalarMax);
}

void OrbOscilatingPosition::LateUpdate() {
    const engine::Engine* engine = GetEngine();
    if (!m_running || engine == nullptr) {
        return;
    }
    const double time = engine->Time().time;
    // The phase comes from the game time, not from the start of the swing, so objects with the
    // same function swing in step and differ only in their scalars.
    const auto swing =
        static_cast<float>(oscilationFunction == OscilationFunction::Sine ? std::sin(time) : std::cos(time));
    GetGameObject().GetTransform().SetLocalPosition({swing * rndScalarX, swing * rndScalarY, 0.0f});
}

}  // namespace fd
