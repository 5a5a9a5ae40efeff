/*
 * Sets up and runs a step kind's tutorial actions through the inherited to-do list, and gives the
 * kinds access to their parameters and message.
 */
#include "tutorial/configurable/ConfigurableActionStep.h"

#include "data/tutorial/DialogData.h"
#include "tutorial/guide/actions/TutorialAction.h"

namespace fd {

void ConfigurableActionStep::StartTutorialStep() {
    BaseInit(true);
    AddTutorialActions();
    ProcessNextTutorialAction();
}

void ConfigurableActionStep::ForceCompleteStep() {
    ActionsToDoList.clear();
    // With nothing left to do, this takes the same way out as a step that ran to its end.
    ProcessNextTutorialAction();
}

const fd::ActionData& ConfigurableActionStep::Data() const {
    // A shared fallback, so that a reference can be returned even when TutorialData is null.
    static const fd::ActionData kEmpty;
    return TutorialData ? *TutorialData : kEmpty;
}

void ConfigurableActionStep::AddMessageData(TutorialAction* action) {
    if (action == nullptr || !Data().HasValidDialog()) {
        return;
    }
    action->SetDialog(fd::DialogData(*Data().MessageData));
}

}  // namespace fd
