#pragma once

#include <memory>

#include "contracts/tutorial/configurable/ActionStep.h"
#include "tutorial/guide/steps/TutorialViewBase.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class TutorialAction;

// The base of the general tutorial's step kinds: one object per step action, made through the
// kind table (StepKinds.h). The service sets TutorialData and ActionId and calls
// StartTutorialStep; the kind queues its tutorial actions after the clouds wait, and when the last
// has completed the base dispatches TutorialStepCompleteSignal with the object. Main thread only.
class ConfigurableActionStep : public TutorialViewBase, public ActionStep {
public:
    // Queues the clouds wait, the kind's actions, and runs the first.
    void StartTutorialStep();
    // Ends the step at once: the to-do list is emptied and the completion goes out; the current
    // action is deactivated by the service when it hears it.
    void ForceCompleteStep();
    // Whether the player may build at that cell while the kind runs.
    virtual bool IsAllowedBuildPosition(Vector2F /*gridPosition*/) const { return true; }
    // Whether the kind counts as a building action (the tutorial's IsBuildingActionActive).
    virtual bool IsBuildingAction() const { return false; }
    // Attaches the step action's message to `action` (nothing without a valid dialog or action).
    virtual void AddMessageData(TutorialAction* action);

protected:
    // The kind's own set-up; the base queues nothing.
    virtual void AddTutorialActions() {}
    // The step action's parameters (an empty record when none were given).
    const fd::ActionData& Data() const;
};

}  // namespace fd
