#pragma once

#include <memory>
#include <vector>

#include "core/types/IStateMachine.h"

namespace fd {

// An event-driven finite state machine. The first state added is the start state. An event moves
// the machine along the first transition of the current state (in order of addition) whose trigger
// has the event's identifier: the old state's OnStateExit runs, then the new state's OnStateEnter; a
// transition back to the same state exits and re-enters it. Each move is logged on the Core channel;
// an event that no transition accepts, or that arrives while the machine is not running, is logged
// as an error and changes nothing.
//
// The machine owns its states; transitions refer to states weakly. Main thread only; hooks may
// hand further events to the machine.
class StateMachine final : public IStateMachine {
public:
    StateMachine() = default;
    ~StateMachine() override = default;

    const std::shared_ptr<IState>& CurrentState() const override { return m_currentState; }
    // Appends; returns the machine so that calls chain. A missing state is refused (logged).
    IStateMachine& AddNewState(std::shared_ptr<IState> state) override;
    // Enters the first state (leaving the current one first, if any). Throws std::invalid_argument
    // when the machine holds no state.
    void Start() override;
    // Leaves the current state, if any; Start enters the first state again.
    void Stop() override;
    // Stop, then forget every state.
    void Dispose() override;
    void HandleEvent(const IStateMachineEvent& transitionEvent) override;

    const std::vector<std::shared_ptr<IState>>& States() const { return m_stateList; }

private:
    void ApplyState(std::shared_ptr<IState> state);

    std::vector<std::shared_ptr<IState>> m_stateList;
    std::shared_ptr<IState> m_currentState;
};

}  // namespace fd
