#pragma once

namespace fd {

// Base of the general tutorial's action steps; readers ask the running step what it allows.
class ActionStep {
public:
    ActionStep() = default;
    ActionStep(const ActionStep&) = delete;
    ActionStep& operator=(const ActionStep&) = delete;
    virtual ~ActionStep() = default;

    // Whether every timer skip is free while this step runs (the skip-timer lesson says so).
    virtual bool MakesTimerSkipsFree() const { return false; }
};

}  // namespace fd
