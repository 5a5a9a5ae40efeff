#pragma once

#include <vector>

#include "contracts/tutorial/configurable/HintType.h"

namespace fd {

// The hint tutorial, as far as the UI and the food supply ask it. Main thread only.
class IHintTutorial {
public:
    IHintTutorial() = default;
    IHintTutorial(const IHintTutorial&) = delete;
    IHintTutorial& operator=(const IHintTutorial&) = delete;
    virtual ~IHintTutorial() = default;

    // True while a hint tutorial step is active.
    virtual bool IsHintTutorialActive() const = 0;
    // Whether the hint is recorded as completed; false for a hint without a record. Nothing by
    // default, for the doubles that are not asked.
    virtual bool IsHintCompleted(HintType /*type*/) const { return false; }
    // Rebuilds the completion table from the server's hint records (a later record of a type
    // replaces an earlier one). Nothing by default.
    virtual void UpdateStepsStatus(const std::vector<HintStepStatus>& /*statusData*/) {}
};

}  // namespace fd
