#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IConditionTrigger;

// Dispatched when an active trigger's condition is met; every owner of triggers listens and picks
// its own by the condition's source.
class ConditionTriggeredSignal : public signals::Signal<std::shared_ptr<IConditionTrigger>> {};

}  // namespace fd
