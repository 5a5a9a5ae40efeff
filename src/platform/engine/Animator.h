#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace fd::engine {

// What a layer of an Animator is playing: the state's name, how far it is through (1 is one full
// run of the state; a state that has run past its end keeps counting) and its length in seconds.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// An animation state machine, headless: each layer has a current state, changed by Play (or by the
// game's own transitions), and the machine holds named parameters. Nothing is drawn; the current
// state's normalised time advances with the scaled frame time while the component is enabled,
// by the frame's duration over the state's length (SetStateLength; kDefaultStateLength when not
// given). Tests and game code read the current state, its time and the parameters.
class Animator final : public CloneableComponent<Animator> {
public:
    static constexpr float kDefaultStateLength = 1.0f;

    // Makes `stateName` the current state of `layer` (layers are created on demand). A state other
    // than the current one starts from its beginning; the current one keeps its time.
    void Play(std::string_view stateName, int layer = 0);
    // Makes `stateName` the current state of `layer` at `normalizedTime` (0 is its start), also when
    // it is already the current one.
    void Play(std::string_view stateName, int layer, float normalizedTime);
    // The current state of `layer`; empty when the layer has none.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsCurrentState(std::string_view stateName, int layer = 0) const;
    // The current state of `layer` with its time; an empty name when the layer has none.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // The length in seconds of a state's run; a length of zero or less runs the state at once.
    void SetStateLength(std::string_view stateName, float seconds) {
        m_lengths[std::string(stateName)] = seconds;
    }
    float StateLength(std::string_view stateName) const;

    void SetBool(std::string_view name, bool value) { m_bools[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { m_ints[std::string(name)] = value; }
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    // A trigger stays set until the game consumes it with ResetTrigger.
    void SetTrigger(std::string_view name) { m_bools[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { m_bools[std::string(name)] = false; }

protected:
    void Update() override;

private:
    struct LayerState {
        std::string name;
        float normalizedTime = 0.0f;
    };

    LayerState* Layer(int layer);

    std::vector<LayerState> m_layers;
    std::map<std::string, float, std::less<>> m_lengths;
    std::map<std::string, bool, std::less<>> m_bools;
    std::map<std::string, int, std::less<>> m_ints;
    std::map<std::string, float, std::less<>> m_floats;
};

}  // namespace fd::engine
