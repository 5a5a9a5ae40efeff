#include "platform/engine/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/internal/MapLookup.h"

namespace fd::engine {
using internal::Lookup;

Animator::LayerState* Animator::Layer(int layer) {
    if (layer < 0) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(layer);
    if (m_layers.size() <= index) {
        m_layers.resize(index + 1);
    }
    return &m_layers[index];
}

void Animator::Play(std::string_view stateName, int layer) {
    LayerState* state = Layer(layer);
    if (state == nullptr || state->name == stateName) {
        return;
    }
    state->name = std::string(stateName);
    state->normalizedTime = 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    LayerState* state = Layer(layer);
    if (state == nullptr) {
        return;
    }
    state->name = std::string(stateName);
    state->normalizedTime = normalizedTime;
}

const std::string& Animator::CurrentStateName(int layer) const {
    static const std::string kNone;
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_layers.size()) {
        return kNone;
    }
    return m_layers[static_cast<std::size_t>(layer)].name;
}

bool Animator::IsCurrentState(std::string_view stateName, int layer) const {
    const std::string& current = CurrentStateName(layer);
    return !current.empty() && current == stateName;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_layers.size()) {
        return {};
    }
    const LayerState& state = m_layers[static_cast<std::size_t>(layer)];
    if (state.name.empty()) {
        return {};
    }
    return {state.name, state.normalizedTime, StateLength(state.name)};
}

float Animator::StateLength(std::string_view stateName) const {
    return Lookup(m_lengths, stateName, kDefaultStateLength);
}

void Animator::Update() {
    const Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    const float delta = engine->Time().deltaTime;
    for (LayerState& state : m_layers) {
        if (state.name.empty()) {
            continue;
        }
        const float length = StateLength(state.name);
        // A state without length has run through as soon as it is played.
        state.normalizedTime = length > 0.0f ? state.normalizedTime + delta / length : 1.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    return Lookup(m_bools, name, false);
}

int Animator::GetInteger(std::string_view name) const {
    return Lookup(m_ints, name, 0);
}

float Animator::GetFloat(std::string_view name) const {
    return Lookup(m_floats, name, 0.0f);
}

}  // namespace fd::engine
