#pragma once

#include "contracts/quests/conditions/ICondition.h"
#include "platform/signals/Signal.h"

namespace fd::test {

// Counts what a condition reports while it lives: its achieved dispatches and the progress updates.
struct Heard {
    Heard(ICondition& condition, AchievementConditionUpdateSignal& update)
        : achieved(condition.SignalOnAchieved().AddListener([this](ICondition*) { ++achievedCount; })),
          updated(update.AddListener([this] { ++updateCount; })) {}
    int achievedCount = 0, updateCount = 0;
    signals::ScopedConnection achieved, updated;
};

}  // namespace fd::test
