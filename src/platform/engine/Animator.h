#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace fd::engine {

// An animation state machine, headless: each layer has a current state, changed by Play (or by the
// game's own transitions), and the machine holds named parameters. Nothing is animated; tests and
// game code read the current state and the parameters.
class Animator final : public CloneableComponent<Animator> {
public:
    // Makes `stateName` the current state of `layer` (layers are created on demand).
    void Play(std::string_view stateName, int layer = 0);
    // The current state of `layer`; empty when the layer has none.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsCurrentState(std::string_view stateName, int layer = 0) const;

    void SetBool(std::string_view name, bool value) { m_bools[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { m_ints[std::string(name)] = value; }
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    // A trigger stays set until the game consumes it with ResetTrigger.
    void SetTrigger(std::string_view name) { m_bools[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { m_bools[std::string(name)] = false; }

private:
    std::vector<std::string> m_layerStates;
    std::map<std::string, bool, std::less<>> m_bools;
    std::map<std::string, int, std::less<>> m_ints;
    std::map<std::string, float, std::less<>> m_floats;
};

}  // namespace fd::engine
