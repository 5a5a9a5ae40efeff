#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IQuest;

// What waits for the flying rewards to land: a story quest that was unlocked (its unlock signal is
// dispatched then) or achieved (it is completed then).
enum class FlyingObjectScheduleType { QuestStarted = 0, QuestAchieved = 1 };

// Asks the flying-object scheduler to act on a quest once the flying rewards have landed. Until
// the scheduler exists, the UI group answers it at once (see UIsBinds).
class ScheduleAfterFlyingObjectSignal
    : public signals::Signal<FlyingObjectScheduleType, std::shared_ptr<IQuest>> {};

}  // namespace fd
