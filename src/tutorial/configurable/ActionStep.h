#pragma once

namespace fd {

// Base of the general tutorial's action steps; readers test the running step's kind.
class ActionStep {
public:
    ActionStep() = default;
    ActionStep(const ActionStep&) = delete;
    ActionStep& operator=(const ActionStep&) = delete;
    virtual ~ActionStep() = default;
};

}  // namespace fd
