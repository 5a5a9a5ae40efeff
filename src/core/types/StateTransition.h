#pragma once

#include <memory>
#include <utility>

#include "core/types/IStateMachine.h"

namespace fd {

// A transition fixed at construction. It holds its states weakly, so states that lead to each other
// do not keep each other alive.
class StateTransition final : public IStateTransition {
public:
    StateTransition(const std::shared_ptr<IState>& previousState, const std::shared_ptr<IState>& nextState,
                    std::shared_ptr<const IStateMachineEvent> triggerEvent)
        : m_previousState(previousState), m_nextState(nextState), m_triggerEvent(std::move(triggerEvent)) {}

    std::shared_ptr<IState> PreviousState() const override { return m_previousState.lock(); }
    std::shared_ptr<IState> NextState() const override { return m_nextState.lock(); }
    const std::shared_ptr<const IStateMachineEvent>& TriggerEvent() const override { return m_triggerEvent; }

private:
    std::weak_ptr<IState> m_previousState;
    std::weak_ptr<IState> m_nextState;
    std::shared_ptr<const IStateMachineEvent> m_triggerEvent;
};

}  // namespace fd
