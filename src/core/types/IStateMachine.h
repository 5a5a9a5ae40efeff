#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fd {

class IState;
class IStateMachine;

// An event given to a state machine. Two events match when their identifiers are equal.
class IStateMachineEvent {
public:
    IStateMachineEvent() = default;
    IStateMachineEvent(const IStateMachineEvent&) = default;
    IStateMachineEvent& operator=(const IStateMachineEvent&) = default;
    virtual ~IStateMachineEvent() = default;

    virtual std::string EventName() const = 0;
    virtual std::string EventIdentifier() const = 0;
};

// A move from one state to another on an event.
class IStateTransition {
public:
    IStateTransition() = default;
    IStateTransition(const IStateTransition&) = delete;
    IStateTransition& operator=(const IStateTransition&) = delete;
    virtual ~IStateTransition() = default;

    // Transitions do not own their states (the machine does): a state that is gone reads as empty.
    virtual std::shared_ptr<IState> PreviousState() const = 0;
    virtual std::shared_ptr<IState> NextState() const = 0;
    virtual const std::shared_ptr<const IStateMachineEvent>& TriggerEvent() const = 0;
};

// A state with enter and exit hooks and its outgoing transitions, in order of addition.
class IState {
public:
    IState() = default;
    IState(const IState&) = delete;
    IState& operator=(const IState&) = delete;
    virtual ~IState() = default;

    // A random GUID in its 36-character hyphenated form, fixed at construction.
    virtual const std::string& Id() const = 0;
    virtual IStateMachine* StateMachine() const = 0;
    virtual const std::vector<std::shared_ptr<IStateTransition>>& Transitions() const = 0;
    virtual IState& AddNewTransition(std::shared_ptr<const IStateMachineEvent> trigger,
                                     const std::shared_ptr<IState>& destination) = 0;
    virtual IState& AddNewTransition(const std::string& triggerName,
                                     const std::shared_ptr<IState>& destination) = 0;
    virtual void OnStateEnter() = 0;
    virtual void OnStateExit() = 0;
};

// An event-driven finite state machine (see StateMachine).
class IStateMachine {
public:
    IStateMachine() = default;
    IStateMachine(const IStateMachine&) = delete;
    IStateMachine& operator=(const IStateMachine&) = delete;
    virtual ~IStateMachine() = default;

    virtual const std::shared_ptr<IState>& CurrentState() const = 0;
    virtual IStateMachine& AddNewState(std::shared_ptr<IState> state) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Dispose() = 0;
    virtual void HandleEvent(const IStateMachineEvent& transitionEvent) = 0;
};

// Empty base of the arguments given to a state.
class StateArgs {
public:
    StateArgs() = default;
    StateArgs(const StateArgs&) = default;
    StateArgs& operator=(const StateArgs&) = default;
    virtual ~StateArgs() = default;
};

}  // namespace fd
