#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A tutorial step has finished and been saved; the argument is the step's id.
class CurrentTutorialStepFinishSignal : public signals::Signal<int> {};

}  // namespace fd
