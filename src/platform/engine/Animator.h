#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fnv1a.h"

namespace fd::engine {

// What a layer of an Animator is playing: the state's name, how far it is through (1 is one full
// run of the state; a state that has run past its end keeps counting) and its length in seconds.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator;

// Logic carried by a state of an Animator's controller: the animator calls it when its state is
// entered, once per frame while the state is current (after any transition of that frame), and
// when the state is left. Each animator makes its own behaviours from the controller and owns them:
// they go with the animator, without a call to OnStateExit.
class StateMachineBehaviour {
public:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = delete;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

    // Whether the animator calls OnStateUpdate (on until the behaviour switches it off).
    bool WantsStateUpdates() const { return m_stateUpdates; }

protected:
    // A behaviour whose OnStateUpdate has nothing to do for a while switches those calls off, and
    // on again once it has (from any of its hooks or a listener it keeps); while the current
    // state's behaviours all have them off, the animator rests as one whose state has none. Entering
    // and leaving states are heard either way. Switched on while the animator rests, it is called
    // again from the next update phase that runs, this frame's when that is still to come.
    void SetStateUpdateCalls(bool on);

private:
    friend class Animator;
    Animator* m_animator = nullptr;  // the owner, set when the animator makes the behaviour
    bool m_stateUpdates = true;
};

// A test of one parameter: a bool is true (If) or false (IfNot); an int equals, differs from, is
// greater or less than the threshold; a float is greater or less than the float threshold. A
// parameter never set reads false or 0.
enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less, FloatGreater, FloatLess };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int threshold = 0;
    float floatThreshold = 0.0f;
};

// A move from `from` (empty: from any state other than `to`) to `to`, taken when every condition
// holds (no condition: at once).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
};

// A state of a controller and the behaviours it carries, made anew for each animator.
struct AnimatorControllerState {
    std::string name;
    std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;
};

// The description of layer 0's state machine: its states, its transitions in the order they are
// tried, the state it starts in and the parameters' initial values.
struct AnimatorController {
    std::string defaultState;
    std::vector<AnimatorControllerState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, int, std::less<>> ints;

    const AnimatorControllerState* FindState(std::string_view name) const;
};

// An animation state machine, headless: each layer has a current state, changed by Play (or by the
// game's own transitions), and the machine holds named parameters. Nothing is drawn; the current
// state's normalised time advances with the scaled frame time while the component is enabled,
// by the frame's duration over the state's length (SetStateLength; kDefaultStateLength when not
// given). Tests and game code read the current state, its time and the parameters.
//
// The time is worked out when it is read, from the scaled time at which the state was played (or
// the animator enabled), so an animator without a controller has no per-frame work and the engine
// does not call it: a city of thousands of animated buildings costs an idle frame nothing for
// them. With a controller it is called while it has work: a state with behaviours that want their
// updates is updated every frame; a state without any (none, or all switched off), from which no
// transition holds, rests (the engine does not call it) until a parameter changes, a state is
// played, the machine is started over or a behaviour wants its updates again.
class Animator final : public CloneableComponent<Animator> {
public:
    static constexpr float kDefaultStateLength = 1.0f;

    Animator() { SetUpdateCalls(false); }
    // A copy runs the same controller with behaviours of its own.
    Animator(const Animator& other);
    ~Animator() override;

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
    void SetStateLength(std::string_view stateName, float seconds);
    float StateLength(std::string_view stateName) const;

    // A parameter's id: its name hashed, the same in every animator and every run, so that code
    // setting a parameter each frame hashes its name once (a constant) and an animator finds it
    // without comparing names. Every call by name hashes the name and goes by id; two names with
    // the same id would be one parameter (none of the game's do).
    static constexpr int StringToHash(std::string_view name) { return static_cast<int>(Fnv1a32(name)); }

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    // A trigger stays set until the game consumes it with ResetTrigger.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void SetTrigger(int id) { SetBool(id, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    void ResetTrigger(int id) { SetBool(id, false); }
    // Whether the engine calls it each frame now (it rests while it has nothing to do).
    bool IsResting() const { return m_resting; }

    // Runs layer 0 by `controller`: its behaviours are made now (those of an earlier controller
    // are dropped without OnStateExit), the parameters take its initial values, and the layer has
    // no state until the next Update enters the default state. Each Update then takes at most one
    // transition (the first of the list whose conditions hold for the current state): the old
    // state's behaviours get OnStateExit, the new one's OnStateEnter; then the current state's
    // behaviours get OnStateUpdate. An exception escaping a behaviour is written to the engine log
    // and the others still run.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Starts the machine over: every layer loses its state (with a controller the next Update
    // enters the default state again, without one the layers stay without a state until played) and
    // the parameters are cleared, then take the controller's initial values. State lengths stay.
    void Rebind();
    const AnimatorController* Controller() const { return m_controller.get(); }
    // The behaviours of `stateName` (none for a state the controller does not have).
    std::vector<StateMachineBehaviour*> GetBehaviours(std::string_view stateName) const;
    // Every behaviour of type T, in the controller's state order.
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& [state, behaviours] : m_behaviours) {
            for (const auto& behaviour : behaviours) {
                if (T* match = dynamic_cast<T*>(behaviour.get())) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A parameter's value under its id. An animator holds a few of each type, so a list is
    // searched from the start; values keep their places until a parameter is added or the list
    // is cleared (both counted by m_parameterSerial).
    template <typename T>
    struct Parameter {
        int id = 0;
        T value{};
    };
    template <typename T>
    using Parameters = std::vector<Parameter<T>>;
    // The value of `id` in `parameters` (a const or a mutable list), or null.
    template <typename List>
    static auto* Find(List& parameters, int id);
    enum class Put { Added, Changed, Same };
    template <typename T>
    static Put PutParameter(Parameters<T>& parameters, int id, T value);
    template <typename T>
    void SetParameter(Parameters<T>& parameters, int id, T value);
    // The controller's initial bools and ints over the parameters.
    void TakeInitialValues();
    struct LayerState {
        std::string name;
        // The normalised time at `since` (scaled engine time); it grows from there while the
        // animator runs.
        float normalizedTime = 0.0f;
        double since = 0.0;
        // The state's length (SetStateLength), read when the state is entered or its length set.
        float length = kDefaultStateLength;
    };

    LayerState* Layer(int layer);
    // Makes `name` the state of `state` (its length read once here); the time is the caller's.
    void Enter(LayerState& state, std::string_view name) const;
    double Now() const;
    // A layer's normalised time now.
    float TimeOf(const LayerState& state) const;
    float TimeOf(const LayerState& state, double now) const;
    // Makes `state` start again from its time now (before its length or the running changes).
    void Settle(LayerState& state);
    // Makes `state` run from `normalizedTime`, counted from `since`.
    void Restart(LayerState& state, float normalizedTime, double since) const;
    // A condition of a transition out of the current state with the parameter value it reads (null
    // while the parameter was never set), its test copied beside it: a frame's look at the
    // transitions reads this list and the values, not the controller's conditions.
    struct WatchedCondition {
        const void* value = nullptr;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        int threshold = 0;
        float floatThreshold = 0.0f;
    };
    // A transition out of the current state to a state of the controller; its conditions are
    // m_watched[firstCondition] up to lastCondition.
    struct Exit {
        const AnimatorTransition* transition = nullptr;
        std::size_t firstCondition = 0;
        std::size_t lastCondition = 0;
    };
    // Finds again what layer 0's current state looks at each frame, when the state, the controller
    // or the set of parameters has changed since the last time.
    void FollowCurrentState();
    void FollowAgain();
    WatchedCondition Watch(const AnimatorCondition& condition) const;
    static bool Holds(const WatchedCondition& watched);
    // The first transition out of the current state whose conditions hold.
    const AnimatorTransition* NextTransition();
    using Hook = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&, int);
    // The behaviours of `state`; none when it has none.
    const std::vector<std::unique_ptr<StateMachineBehaviour>>* BehavioursOf(std::string_view state) const;
    // Calls `hook` of the behaviours with layer 0's state as of `now` (the frame's time).
    void CallBehaviours(const std::string& state, Hook hook, double now);
    void CallBehaviours(const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours, Hook hook,
                        double now);
    // Calls again each frame (a controller's machine has something to look at).
    void Wake();
    friend class StateMachineBehaviour;  // wakes its animator when it wants its updates again
    // Whether any of `behaviours` wants OnStateUpdate now.
    static bool AnyWantsUpdates(const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours);

    std::vector<LayerState> m_layers;
    std::map<std::string, float, std::less<>> m_lengths;
    Parameters<bool> m_bools;
    Parameters<int> m_ints;
    Parameters<float> m_floats;
    std::shared_ptr<const AnimatorController> m_controller;
    // The behaviours of each state, in the controller's order.
    std::vector<std::pair<std::string, std::vector<std::unique_ptr<StateMachineBehaviour>>>> m_behaviours;
    // Counts each change of layer 0's state and each new controller, so that an update sees what
    // its behaviours changed without keeping copies of names.
    std::uint64_t m_serial = 0;
    // Counts each parameter added and each clearing of the parameters.
    std::uint64_t m_parameterSerial = 0;
    // What the current state looks at (FollowCurrentState), as of these two counts.
    std::uint64_t m_followedSerial = ~std::uint64_t{0};
    std::uint64_t m_followedParameters = ~std::uint64_t{0};
    const std::vector<std::unique_ptr<StateMachineBehaviour>>* m_currentBehaviours = nullptr;
    std::vector<Exit> m_exits;
    std::vector<WatchedCondition> m_watched;
    // Counts the parameter values written (added or changed). A look at the transitions that found
    // none to take stands while the state is followed as it was and no value has changed since:
    // the conditions read nothing else.
    std::uint64_t m_valueWrites = 0;
    std::uint64_t m_noTransitionAt = 0;  // m_valueWrites when no transition held
    bool m_noTransitionKnown = false;
    // Its Update calls are off while its machine has nothing to do.
    bool m_resting = false;
    // Between OnEnable and OnDisable: the layers' times grow.
    bool m_advancing = false;
};

}  // namespace fd::engine
