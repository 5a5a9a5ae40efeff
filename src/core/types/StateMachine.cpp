/*
 * Drives the states: Start enters the first one, HandleEvent picks a transition of the current
 * one, and both change state through ApplyState. Stop leaves the current state without entering
 * another, and Dispose also drops the list. Hooks run synchronously inside these calls and may
 * call back into the machine, so the code holds local shared pointers to the states it is working
 * with.
 */
#include "core/types/StateMachine.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/logging/Logging.h"
#include "platform/ioc/TypeName.h"

namespace fd {
namespace {

std::string ClassName(const IState& state) {
    return ioc::ShortTypeName(typeid(state));
}

}  // namespace

IStateMachine& StateMachine::AddNewState(std::shared_ptr<IState> state) {
    // Refusing null here lets Start and ApplyState use a listed state without a check.
    if (state == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Core, "[StateMachine] Cannot add a missing state.");
        return *this;
    }
    m_stateList.push_back(std::move(state));
    return *this;
}

void StateMachine::Start() {
    if (m_stateList.empty()) {
        throw std::invalid_argument("[StateMachine] StateMachine not contains any state.");
    }
    ApplyState(m_stateList.front());
}

void StateMachine::ApplyState(std::shared_ptr<IState> state) {
    // Held locally: a hook may stop or dispose the machine.
    if (std::shared_ptr<IState> previous = m_currentState) {
        // m_currentState still names the old state during its exit hook.
        previous->OnStateExit();
    }
    // Set before the enter hook, so that an event pushed from OnStateEnter is matched against the
    // new state's transitions. That nested move finishes before the outer OnStateEnter returns.
    m_currentState = state;
    state->OnStateEnter();
}

void StateMachine::Stop() {
    // Unlike in ApplyState, the current state is cleared before the exit hook, so an event pushed
    // from that hook is logged as an error and cannot restart a move.
    std::shared_ptr<IState> previous = std::move(m_currentState);
    m_currentState.reset();
    if (previous != nullptr) {
        previous->OnStateExit();
    }
}

void StateMachine::Dispose() {
    // Stopping first lets the exit hook run while the machine still owns its states and weak
    // transitions still resolve.
    Stop();
    m_stateList.clear();
}

void StateMachine::HandleEvent(const IStateMachineEvent& transitionEvent) {
    // The copy keeps the state and the transition list walked below alive if a hook disposes the
    // machine.
    const std::shared_ptr<IState> current = m_currentState;
    if (current == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Core, "[StateMachine] Cant handle event " + transitionEvent.EventName() +
                                               ": the state machine is not running.");
        return;
    }
    const std::string identifier = transitionEvent.EventIdentifier();
    for (const std::shared_ptr<IStateTransition>& transition : current->Transitions()) {
        const std::shared_ptr<const IStateMachineEvent>& trigger = transition->TriggerEvent();
        if (trigger == nullptr || trigger->EventIdentifier() != identifier) {
            continue;
        }
        std::shared_ptr<IState> next = transition->NextState();
        if (next == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Core,
                         "[StateMachine] Cant do transition from state: " + ClassName(*current) +
                             " using event " + transitionEvent.EventName() + ". Its next state is gone");
            // The first matching trigger decides: later transitions with the same identifier are
            // not tried, even though this one leads nowhere.
            return;
        }
        FD_LOG(LoggingChannel::Core, "[StateMachine] Handle event: [" + transitionEvent.EventName() +
                                         "] from: [" + ClassName(*current) + "] to: [" + ClassName(*next) +
                                         "]");
        ApplyState(std::move(next));
        // Must leave the loop here, since the hooks may have changed the transition list, and
        // going on could apply the same event twice.
        return;
    }
    FD_LOG_ERROR(LoggingChannel::Core,
                 "[StateMachine] Cant do transition from state: " + ClassName(*current) + " using event " +
                     transitionEvent.EventName() + ". Transition didn't bind");
}

}  // namespace fd
