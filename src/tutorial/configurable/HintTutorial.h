#pragma once

#include <map>
#include <vector>

#include "contracts/tutorial/configurable/IHintTutorial.h"

namespace fd {

// The hint tutorial's completion table. No hint step runs yet, so no hint is ever active; the table
// starts empty (every hint counts as not completed) and is rebuilt from the server's hint records.
// Main thread only.
class HintTutorial final : public IHintTutorial {
public:
    bool IsHintTutorialActive() const override { return false; }
    bool IsHintCompleted(HintType type) const override;
    void UpdateStepsStatus(const std::vector<HintStepStatus>& statusData) override;

private:
    std::map<HintType, bool> m_stepsCompletionStatus;
};

}  // namespace fd
