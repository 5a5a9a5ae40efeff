#pragma once

#include "contracts/tutorial/StepType.h"
#include "platform/signals/Signal.h"

namespace fd {

class TutorialViewBase;

// The tutorials' signals that units below the tutorial dispatch or hear. Each is one instance of
// the context (the tutorial's registration binds them).

// A tutorial has been finished.
class SignalOnFinishTutorial : public signals::Signal<> {};
// The opening tutorial starts at a step.
class StartTutorialSignal : public signals::Signal<StepType> {};
// A tutorial action has begun guiding the player (every action, at its activation).
class SignalGeneralTutorialActionStarted : public signals::Signal<> {};
// A tutorial step has run its last action; the argument is the step.
class TutorialStepCompleteSignal : public signals::Signal<TutorialViewBase*> {};
// The general tutorial has saved a completed step of that id.
class AnaliticsTutorialStepCompletedSignal : public signals::Signal<int> {};

}  // namespace fd
