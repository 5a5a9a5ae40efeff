/*
 * Implements the common part of a state: its random id, its outgoing transitions and the way it
 * sends events to its machine. Both text overloads wrap the name in a StringTransitionEvent and
 * call the event overloads. Events go straight to HandleEvent, so the machine may already be in
 * another state when PushTransitionEvent returns.
 */
#include "core/types/State.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "core/types/StateTransition.h"
#include "core/types/StringTransitionEvent.h"
#include "platform/ioc/TypeName.h"

namespace fd {
namespace {

// A random (version 4) GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". Drawn from the system's
// random source, so that state ids never disturb the shared game random sequence and no generator
// state is kept between states.
std::string NewGuid() {
    std::random_device device;
    const auto draw64 = [&device] {
        return (static_cast<std::uint64_t>(device()) << 32) | static_cast<std::uint64_t>(device());
    };
    std::uint64_t high = draw64();
    std::uint64_t low = draw64();
    // Overwrites the version digit, so a third group of abcd becomes 4bcd. The next line sets the
    // top two bits to 10, so a fourth group of ffff becomes bfff.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 hex digits, 4 hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFFu), static_cast<unsigned>(high & 0xFFFFu),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

State::State(IStateMachine* parent, std::shared_ptr<StateArgs> args)
    : m_stateArgs(std::move(args)), m_stateMachine(parent), m_id(NewGuid()) {}

std::string State::ToString() const {
    return "State: " + ioc::TypeName(typeid(*this)) + " Id: " + m_id;
}

IState& State::AddNewTransition(std::shared_ptr<const IStateMachineEvent> trigger,
                                const std::shared_ptr<IState>& destination) {
    // Throws std::bad_weak_ptr when no std::shared_ptr owns the state yet, so transitions cannot
    // be added from a constructor. A null `destination` is accepted here and is reported only when
    // the event arrives.
    std::shared_ptr<IState> self = shared_from_this();
    m_stateTransitions.push_back(std::make_shared<StateTransition>(self, destination, std::move(trigger)));
    return *this;
}

IState& State::AddNewTransition(const std::string& triggerName, const std::shared_ptr<IState>& destination) {
    return AddNewTransition(std::make_shared<StringTransitionEvent>(triggerName), destination);
}

void State::PushTransitionEvent(const IStateMachineEvent& machineEvent) {
    // Without a machine the event is dropped silently. The pointer is not owned, so the machine
    // must outlive its states' use of it.
    if (m_stateMachine != nullptr) {
        m_stateMachine->HandleEvent(machineEvent);
    }
}

void State::PushTransitionEvent(const std::string& eventName) {
    PushTransitionEvent(StringTransitionEvent(eventName));
}

}  // namespace fd
