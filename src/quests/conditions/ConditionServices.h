#pragma once

#include "platform/ioc/ServiceFinder.h"

namespace fd {

// How conditions reach the game's services (see ioc::ServiceFinder): a condition is made on a
// worker while an answer is read, so it injects only this finder, which the condition bindings
// bind as a value, and resolves the services and signals it listens to on the main thread, from
// StartEvaluateCondition on.
class ConditionServices final : public ioc::ServiceFinder {
public:
    using ServiceFinder::ServiceFinder;
};

}  // namespace fd
