/*
 * Looks hints up without inserting them; an update replaces the whole table, so hints absent from
 * it become not completed, and the later of two duplicates wins.
 */
#include "tutorial/configurable/HintTutorial.h"

namespace fd {

bool HintTutorial::IsHintCompleted(HintType type) const {
    const auto found = m_stepsCompletionStatus.find(type);
    return found != m_stepsCompletionStatus.end() && found->second;
}

void HintTutorial::UpdateStepsStatus(const std::vector<HintStepStatus>& statusData) {
    m_stepsCompletionStatus.clear();
    for (const HintStepStatus& status : statusData) {
        m_stepsCompletionStatus[status.StepType] = status.IsCompleted;
    }
}

}  // namespace fd
