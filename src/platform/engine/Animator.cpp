#include "platform/engine/Animator.h"

namespace fd::engine {
namespace {

template <typename Map, typename Value>
Value Lookup(const Map& map, std::string_view name, Value fallback) {
    const auto it = map.find(name);
    return it != map.end() ? it->second : fallback;
}

}  // namespace

void Animator::Play(std::string_view stateName, int layer) {
    if (layer < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(layer);
    if (m_layerStates.size() <= index) {
        m_layerStates.resize(index + 1);
    }
    m_layerStates[index] = std::string(stateName);
}

const std::string& Animator::CurrentStateName(int layer) const {
    static const std::string kNone;
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_layerStates.size()) {
        return kNone;
    }
    return m_layerStates[static_cast<std::size_t>(layer)];
}

bool Animator::IsCurrentState(std::string_view stateName, int layer) const {
    const std::string& current = CurrentStateName(layer);
    return !current.empty() && current == stateName;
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
