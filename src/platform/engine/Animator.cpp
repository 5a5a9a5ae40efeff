/*
 * Runs a controller's state machine on layer 0 and keeps a named state with a play time on any
 * further layer. Play times are not advanced per frame but worked out on request from a stored
 * position and the clock time it was stored at. Update enters the default state or takes at most
 * one transition, calls the behaviours, and switches its own calls off when nothing is left to do;
 * Wake switches them on again. Three counters tell what cached results are stale: m_serial for
 * layer 0's state or the controller, m_parameterSerial for where parameters are stored,
 * m_valueWrites for their values.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/internal/MapLookup.h"

namespace fd::engine {
using internal::Lookup;

// Creates missing layers: asking for layer 3 first makes 0 to 3, all without a state. The growth
// may move the layers, so a pointer from an earlier call is stale once other code, such as a
// behaviour, may have played a state.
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

// Sets only name and length. The caller must also restart the time and, for layer 0, count
// m_serial, or the transitions of the former state would still be followed.
void Animator::Enter(LayerState& state, std::string_view name) const {
    state.name = std::string(name);
    state.length = StateLength(name);
}

double Animator::Now() const {
    const Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

float Animator::TimeOf(const LayerState& state) const {
    return TimeOf(state, Now());
}

// The result counts runs and is not wrapped: stored at 0.25 with length 2, it is 1.75 after 3
// seconds. While the animator is not advancing, the stored position is the answer.
float Animator::TimeOf(const LayerState& state, double now) const {
    if (!m_advancing || state.name.empty()) {
        return state.normalizedTime;
    }
    const double elapsed = now - state.since;
    if (elapsed <= 0.0) {
        return state.normalizedTime;
    }
    // A state without length has run through as soon as any time has passed.
    return state.length > 0.0f
               ? state.normalizedTime + static_cast<float>(elapsed / static_cast<double>(state.length))
               : 1.0f;
}

// Folds the time run so far into the stored position. It has to come before a change of the length
// or of m_advancing, since TimeOf would apply the new setting to the past as well.
void Animator::Settle(LayerState& state) {
    Restart(state, TimeOf(state), Now());
}

void Animator::Restart(LayerState& state, float normalizedTime, double since) const {
    state.normalizedTime = normalizedTime;
    state.since = since;
}

// A state already current keeps its time here, while the overload with a time restarts it. Only
// layer 0 counts in m_serial and wakes the animator, because the controller follows no other
// layer.
void Animator::Play(std::string_view stateName, int layer) {
    LayerState* state = Layer(layer);
    if (state == nullptr || state->name == stateName) {
        return;
    }
    Enter(*state, stateName);
    Restart(*state, 0.0f, Now());
    if (layer == 0) {
        ++m_serial;
        Wake();
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    LayerState* state = Layer(layer);
    if (state == nullptr) {
        return;
    }
    Enter(*state, stateName);
    Restart(*state, normalizedTime, Now());
    if (layer == 0) {
        ++m_serial;
        Wake();
    }
}

// A parameter that is new changes what transitions may read (the serial); a changed value only
// wakes the animator; an unchanged one does nothing.
template <typename List>
auto* Animator::Find(List& parameters, int id) {
    // The type follows the list, so a const list yields a pointer to const. The pointer leads into
    // the vector and holds only until a parameter is added or the list is cleared.
    decltype(&parameters.front().value) found = nullptr;
    for (auto& parameter : parameters) {
        if (parameter.id == id) {
            found = &parameter.value;
            break;
        }
    }
    return found;
}

template <typename T>
Animator::Put Animator::PutParameter(Parameters<T>& parameters, int id, T value) {
    // Reports what happened but neither counts nor wakes; that is left to the caller. Adding may
    // move the whole list, which is why Put::Added must lead to a new m_parameterSerial before
    // watched values are read again.
    if (T* found = Find(parameters, id); found == nullptr) {
        parameters.push_back({id, value});
        return Put::Added;
    } else if (*found != value) {
        *found = value;
        return Put::Changed;
    }
    return Put::Same;
}

template <typename T>
void Animator::SetParameter(Parameters<T>& parameters, int id, T value) {
    const Put put = PutParameter(parameters, id, value);
    // A new parameter counts as a write even with the value false or 0. An unchanged value counts
    // nothing, so setting the same value in every frame lets a resting animator rest.
    if (put != Put::Same) {
        ++m_valueWrites;
    }
    if (put == Put::Added) {
        ++m_parameterSerial;
    }
    if (put != Put::Same) {
        Wake();
    }
}

void Animator::SetBool(int id, bool value) {
    SetParameter(m_bools, id, value);
}

void Animator::SetInteger(int id, int value) {
    SetParameter(m_ints, id, value);
}

void Animator::SetFloat(int id, float value) {
    SetParameter(m_floats, id, value);
}

void Animator::Wake() {
    // Without a controller the calls stay off, as Update would have nothing to run.
    if (m_resting && m_controller != nullptr) {
        m_resting = false;
        SetUpdateCalls(true);
    }
}

void StateMachineBehaviour::SetStateUpdateCalls(bool on) {
    if (m_stateUpdates == on) {
        return;
    }
    m_stateUpdates = on;
    // A resting animator gets no updates and would not notice the flag by itself. Switching off
    // needs no call, since the next Update looks at the flags.
    if (on && m_animator != nullptr) {
        m_animator->Wake();
    }
}

bool Animator::AnyWantsUpdates(const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours) {
    for (const std::unique_ptr<StateMachineBehaviour>& behaviour : behaviours) {
        if (behaviour->m_stateUpdates) {
            return true;
        }
    }
    return false;
}

void Animator::SetStateLength(std::string_view stateName, float seconds) {
    for (LayerState& state : m_layers) {
        if (state.name == stateName) {
            // The part already run keeps the old length: 1 second into a length of 2 is 0.5, and
            // with a new length of 4 another second makes it 0.75. Layers in this state hold their
            // own copy of the length, so the map alone would not reach them.
            Settle(state);
            state.length = seconds;
        }
    }
    m_lengths[std::string(stateName)] = seconds;
}

void Animator::OnEnable() {
    m_advancing = true;
    Wake();
    const double now = Now();
    for (LayerState& state : m_layers) {
        // Moves the starting point to now, so that the time spent disabled is not counted as
        // played.
        state.since = now;
    }
}

void Animator::OnDisable() {
    for (LayerState& state : m_layers) {
        // Must run while m_advancing is still true; afterwards TimeOf would return the old stored
        // position and the time since then would be lost.
        Settle(state);
    }
    m_advancing = false;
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
    return {state.name, TimeOf(state), state.length};
}

float Animator::StateLength(std::string_view stateName) const {
    return Lookup(m_lengths, stateName, kDefaultStateLength);
}

const AnimatorControllerState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorControllerState& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

Animator::Animator(const Animator& other)
    : CloneableComponent<Animator>(other),
      m_layers(other.m_layers),
      m_lengths(other.m_lengths),
      m_bools(other.m_bools),
      m_ints(other.m_ints),
      m_floats(other.m_floats) {
    // The copy starts from the original's times now; it runs once it is enabled.
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        // The original is asked because the result depends on its clock and on whether it is
        // advancing, not on the copy's.
        m_layers[i].normalizedTime = other.TimeOf(other.m_layers[i]);
    }
    SetUpdateCalls(false);
    if (other.m_controller != nullptr) {
        // SetController clears layer 0, so the copied layers are put aside and restored. Calling
        // it also makes the copy its own behaviours, which point to the copy as their animator.
        const std::vector<LayerState> layers = m_layers;
        SetController(other.m_controller);
        m_layers = layers;
    }
}

Animator::~Animator() = default;

// Needs a controller. The values go in through PutParameter, so one count covers them all and
// nothing is woken; the callers count m_parameterSerial themselves.
void Animator::TakeInitialValues() {
    ++m_valueWrites;
    for (const auto& [name, value] : m_controller->bools) {
        PutParameter(m_bools, StringToHash(name), value);
    }
    for (const auto& [name, value] : m_controller->ints) {
        PutParameter(m_ints, StringToHash(name), value);
    }
}

void Animator::Rebind() {
    for (LayerState& layer : m_layers) {
        layer.name.clear();
        Restart(layer, 0.0f, Now());
    }
    ++m_serial;
    Wake();
    m_bools.clear();
    m_ints.clear();
    m_floats.clear();
    // Clearing the lists leaves the watched pointers stale, so this counts even without a
    // controller. The emptied layer 0 makes the next Update enter the default state again; the
    // behaviours are kept.
    ++m_parameterSerial;
    if (m_controller == nullptr) {
        return;
    }
    TakeInitialValues();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_behaviours.clear();
    m_controller = std::move(controller);
    // The followed transitions and behaviours belong to the former controller. The new count makes
    // FollowCurrentState find them again before they are next read.
    ++m_serial;
    if (LayerState* layer = Layer(0)) {
        layer->name.clear();
        Restart(*layer, 0.0f, Now());
    }
    // Only a state machine has per-frame work: its transitions and behaviours.
    m_resting = false;
    SetUpdateCalls(m_controller != nullptr);
    if (m_controller == nullptr) {
        return;
    }
    TakeInitialValues();
    ++m_parameterSerial;
    for (const AnimatorControllerState& state : m_controller->states) {
        std::vector<std::unique_ptr<StateMachineBehaviour>> made;
        for (const auto& make : state.behaviours) {
            if (std::unique_ptr<StateMachineBehaviour> behaviour = make ? make() : nullptr) {
                behaviour->m_animator = this;
                made.push_back(std::move(behaviour));
            }
        }
        m_behaviours.emplace_back(state.name, std::move(made));
    }
}

// The animator keeps ownership; the pointers hold until the next SetController.
std::vector<StateMachineBehaviour*> Animator::GetBehaviours(std::string_view stateName) const {
    std::vector<StateMachineBehaviour*> found;
    for (const auto& [state, behaviours] : m_behaviours) {
        if (state == stateName) {
            for (const auto& behaviour : behaviours) {
                found.push_back(behaviour.get());
            }
        }
    }
    return found;
}

namespace {

// The value a watched parameter has now; a parameter never set reads false or 0.
template <typename T>
T Read(const void* value) {
    return value != nullptr ? *static_cast<const T*>(value) : T{};
}

}  // namespace

Animator::WatchedCondition Animator::Watch(const AnimatorCondition& condition) const {
    const void* value = nullptr;
    // The mode decides which list is searched, and Holds must read the value as the same type,
    // because the pointer carries none. A new mode needs a matching case in both. Null stands for
    // a parameter not set yet, so IfNot holds and Less with threshold 1 holds too.
    switch (condition.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: value = Find(m_bools, StringToHash(condition.parameter)); break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: value = Find(m_ints, StringToHash(condition.parameter)); break;
        case AnimatorConditionMode::FloatGreater:
        case AnimatorConditionMode::FloatLess:
            value = Find(m_floats, StringToHash(condition.parameter));
            break;
    }
    return {value, condition.mode, condition.threshold, condition.floatThreshold};
}

bool Animator::Holds(const WatchedCondition& watched) {
    switch (watched.mode) {
        case AnimatorConditionMode::If: return Read<bool>(watched.value);
        case AnimatorConditionMode::IfNot: return !Read<bool>(watched.value);
        case AnimatorConditionMode::Equals: return Read<int>(watched.value) == watched.threshold;
        case AnimatorConditionMode::NotEqual: return Read<int>(watched.value) != watched.threshold;
        case AnimatorConditionMode::Greater: return Read<int>(watched.value) > watched.threshold;
        case AnimatorConditionMode::Less: return Read<int>(watched.value) < watched.threshold;
        case AnimatorConditionMode::FloatGreater: return Read<float>(watched.value) > watched.floatThreshold;
        case AnimatorConditionMode::FloatLess: return Read<float>(watched.value) < watched.floatThreshold;
    }
    return false;
}

// The state machine runs every frame while its state has behaviours: what the state looks at is
// found once per state (and parameter added), not in every frame. A parameter's value stays where
// it is until a parameter is added or the parameters are cleared, both of which count in
// m_parameterSerial, so the values watched are found again before they are read next.
void Animator::FollowCurrentState() {
    if (m_followedSerial != m_serial || m_followedParameters != m_parameterSerial) {
        FollowAgain();
    }
}

void Animator::FollowAgain() {
    m_followedSerial = m_serial;
    m_followedParameters = m_parameterSerial;
    m_noTransitionKnown = false;
    m_exits.clear();
    m_watched.clear();
    const std::string& current = Layer(0)->name;
    m_currentBehaviours = current.empty() ? nullptr : BehavioursOf(current);
    if (m_controller == nullptr || current.empty()) {
        return;
    }
    for (const AnimatorTransition& transition : m_controller->transitions) {
        // A transition without `from` leaves any state except its own target; otherwise it would
        // enter that state again and again while its conditions hold.
        const bool fromHere = transition.from.empty() ? transition.to != current : transition.from == current;
        if (!fromHere || m_controller->FindState(transition.to) == nullptr) {
            continue;
        }
        // All conditions lie in one flat list and each exit keeps its range, the end excluded:
        // exits with 2 and 1 conditions get 0 to 2 and 2 to 3. An exit without conditions has an
        // empty range and holds at once.
        const std::size_t first = m_watched.size();
        for (const AnimatorCondition& condition : transition.conditions) {
            m_watched.push_back(Watch(condition));
        }
        m_exits.push_back({&transition, first, m_watched.size()});
    }
}

const AnimatorTransition* Animator::NextTransition() {
    FollowCurrentState();
    // Has to follow FollowCurrentState, which drops the remembered answer when the state or the
    // parameter list changed. Otherwise the conditions are tested again only after a value was
    // written. The first exit that holds wins, in the controller's order.
    if (m_noTransitionKnown && m_noTransitionAt == m_valueWrites) {
        return nullptr;  // nothing the conditions read has changed since none held
    }
    const WatchedCondition* const watched = m_watched.data();
    for (const Exit& exit : m_exits) {
        bool holds = true;
        for (std::size_t i = exit.firstCondition; holds && i < exit.lastCondition; ++i) {
            holds = Holds(watched[i]);
        }
        if (holds) {
            return exit.transition;
        }
    }
    m_noTransitionKnown = true;
    m_noTransitionAt = m_valueWrites;
    return nullptr;
}

const std::vector<std::unique_ptr<StateMachineBehaviour>>* Animator::BehavioursOf(
    std::string_view state) const {
    for (const auto& [name, behaviours] : m_behaviours) {
        if (!behaviours.empty() && name == state) {
            return &behaviours;
        }
    }
    return nullptr;
}

void Animator::CallBehaviours(const std::string& state, Hook hook, double now) {
    // Most states carry no behaviours: they cost a frame no state info.
    if (const std::vector<std::unique_ptr<StateMachineBehaviour>>* behaviours = BehavioursOf(state)) {
        CallBehaviours(*behaviours, hook, now);
    }
}

void Animator::CallBehaviours(const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours,
                              Hook hook, double now) {
    // Layer 0's state now (every call comes from an update, at the frame's time).
    const LayerState& state = m_layers.front();
    const AnimatorStateInfo info = state.name.empty()
                                       ? AnimatorStateInfo{}
                                       : AnimatorStateInfo{state.name, TimeOf(state, now), state.length};
    // A behaviour may set parameters and play states, not change the controller (which would
    // drop the behaviours being called).
    const bool updates = hook == &StateMachineBehaviour::OnStateUpdate;
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        StateMachineBehaviour* behaviour = behaviours[i].get();
        // Looked at just before each call, so a behaviour whose updates an earlier one switched
        // off in this round is left out.
        if (updates && !behaviour->m_stateUpdates) {
            continue;
        }
        try {
            (behaviour->*hook)(*this, info, 0);
        } catch (...) {
            Log::Exception(std::current_exception(), this);
        }
    }
}

void Animator::Update() {
    const Engine* engine = GetEngine();
    if (engine == nullptr || m_controller == nullptr) {
        return;
    }
    const double now = engine->Time().time;
    LayerState* layer = Layer(0);
    bool entered = false;
    if (layer->name.empty()) {
        if (m_controller->FindState(m_controller->defaultState) != nullptr) {
            Enter(*layer, m_controller->defaultState);
            ++m_serial;
            Restart(*layer, 0.0f, now);
            entered = true;
            CallBehaviours(layer->name, &StateMachineBehaviour::OnStateEnter, now);
        }
    } else if (const AnimatorTransition* transition = NextTransition()) {
        // A copy, because a behaviour may play another state and so change the layer's name. The
        // exit hooks run before Enter, so the info they get still describes the state being left;
        // the layer is fetched again afterwards as the list may have grown.
        const std::string from = layer->name;
        CallBehaviours(from, &StateMachineBehaviour::OnStateExit, now);
        layer = Layer(0);
        Enter(*layer, transition->to);
        ++m_serial;
        Restart(*layer, 0.0f, now);
        entered = true;
        CallBehaviours(layer->name, &StateMachineBehaviour::OnStateEnter, now);
    }
    // Taken after the enter and exit hooks, so a difference later on means that OnStateUpdate
    // played a state. That state has yet to get its first update, so it is neither moved back in
    // time nor allowed to rest.
    const std::uint64_t serial = m_serial;
    FollowCurrentState();
    if (m_currentBehaviours != nullptr && AnyWantsUpdates(*m_currentBehaviours)) {
        CallBehaviours(*m_currentBehaviours, &StateMachineBehaviour::OnStateUpdate, now);
    }
    // A state entered in this update has run this frame once its behaviours saw it start, as one
    // played before the frame has.
    layer = Layer(0);
    // Entered at time 10 in a frame of 0.02 seconds, the state counts from 9.98 and with length 1
    // already reads 0.02. The tests on the time leave out a state that a hook started at another
    // position.
    if (entered && m_serial == serial && layer->since == now && layer->normalizedTime == 0.0f) {
        layer->since = now - static_cast<double>(engine->Time().deltaTime);
    }
    // Nothing to do until something changes: no state was entered or played in this update (the
    // next one may take a transition out of it), the state has no behaviours that want updates,
    // and no transition holds from it. Without behaviours nothing has set a parameter since the
    // top of this update, when none held, so that answer still stands; behaviours that switched
    // their updates off in this update may have set one, so the transitions are looked at again.
    FollowCurrentState();
    if (!entered && m_serial == serial && !layer->name.empty() &&
        (m_currentBehaviours == nullptr ||
         (!AnyWantsUpdates(*m_currentBehaviours) && NextTransition() == nullptr))) {
        // From here on no Update runs, so whatever can give it work again has to call Wake, as
        // Play on layer 0, a changed parameter, Rebind and OnEnable do.
        m_resting = true;
        SetUpdateCalls(false);
    }
}

namespace {

template <typename T>
T ValueOr(const T* value) {
    return value != nullptr ? *value : T{};
}

}  // namespace

// The getters take the id that StringToHash gives for the name. Reading an unset parameter gives
// false or 0 and does not add it.
bool Animator::GetBool(int id) const {
    return ValueOr(Find(m_bools, id));
}

int Animator::GetInteger(int id) const {
    return ValueOr(Find(m_ints, id));
}

float Animator::GetFloat(int id) const {
    return ValueOr(Find(m_floats, id));
}

}  // namespace fd::engine
