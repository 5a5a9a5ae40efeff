#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/types/IStateMachine.h"

namespace fd {

// Base of the states of a StateMachine. States are made as std::shared_ptr (transitions refer to
// them weakly, through shared_from_this); derived states implement OnStateEnter and OnStateExit.
class State : public IState, public std::enable_shared_from_this<State> {
public:
    State(IStateMachine* parent, std::shared_ptr<StateArgs> args);
    ~State() override = default;

    // "State: <full type name> Id: <GUID>".
    virtual std::string ToString() const;
    const std::string& Id() const override { return m_id; }
    IStateMachine* StateMachine() const override { return m_stateMachine; }
    const std::vector<std::shared_ptr<IStateTransition>>& Transitions() const override {
        return m_stateTransitions;
    }
    // Appends a transition from this state to `destination` on `trigger`; returns this state so that
    // calls chain. The state must be owned by a std::shared_ptr.
    IState& AddNewTransition(std::shared_ptr<const IStateMachineEvent> trigger,
                             const std::shared_ptr<IState>& destination) override;
    IState& AddNewTransition(const std::string& triggerName,
                             const std::shared_ptr<IState>& destination) override;

    // Hands an event to the owning machine.
    void PushTransitionEvent(const IStateMachineEvent& machineEvent);
    void PushTransitionEvent(const std::string& eventName);

    const std::shared_ptr<StateArgs>& Args() const { return m_stateArgs; }

private:
    std::vector<std::shared_ptr<IStateTransition>> m_stateTransitions;
    std::shared_ptr<StateArgs> m_stateArgs;
    IStateMachine* m_stateMachine;
    std::string m_id;
};

// A state whose arguments are of type `T`.
template <typename T>
class TypedState : public State {
public:
    TypedState(IStateMachine* parent, std::shared_ptr<StateArgs> args) : State(parent, std::move(args)) {}

    // The arguments as `T` (the same object on every call); nullptr when there are none;
    // std::bad_cast when they are of another type.
    const std::shared_ptr<T>& Args() {
        if (m_args == nullptr && State::Args() != nullptr) {
            m_args = std::dynamic_pointer_cast<T>(State::Args());
            if (m_args == nullptr) {
                throw std::bad_cast();
            }
        }
        return m_args;
    }

private:
    std::shared_ptr<T> m_args;
};

}  // namespace fd
