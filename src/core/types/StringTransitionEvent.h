#pragma once

#include <string>
#include <utility>

#include "core/types/IStateMachine.h"

namespace fd {

// An event that is a plain name: its name is also its identifier.
class StringTransitionEvent final : public IStateMachineEvent {
public:
    explicit StringTransitionEvent(std::string name) : m_name(std::move(name)) {}

    std::string EventName() const override { return m_name; }
    std::string EventIdentifier() const override { return m_name; }

private:
    std::string m_name;
};

}  // namespace fd
