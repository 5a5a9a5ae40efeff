#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A ruin, a repairable building or a dwelling waiting for required buildings accepted a dropped
// requirement building: the building id and level of the object that accepted it, dispatched
// after the dropped building was destroyed.
class SignalDragRuinRequirement : public signals::Signal<int, int> {};

}  // namespace fd
