#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class ConditionTrigger;

// A condition trigger's condition is met; the argument is the trigger.
class ConditionTriggeredSignal : public signals::Signal<ConditionTrigger*> {};

}  // namespace fd
