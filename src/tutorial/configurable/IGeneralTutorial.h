#pragma once

#include <memory>

#include "tutorial/configurable/ActionStep.h"

namespace fd {

// The server-configured general tutorial.
class IGeneralTutorial {
public:
    IGeneralTutorial() = default;
    IGeneralTutorial(const IGeneralTutorial&) = delete;
    IGeneralTutorial& operator=(const IGeneralTutorial&) = delete;
    virtual ~IGeneralTutorial() = default;

    // The action step of the active step, or nullptr.
    virtual std::shared_ptr<ActionStep> GetCurrentStepAction() const = 0;
};

}  // namespace fd
