#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A ruin of this building id is repaired completely: its resulting building has replaced it, or,
// without one, it has been removed from the map (not when it only rises to a higher ruin level).
class SignalCompletedRepairRuin : public signals::Signal<int> {};

}  // namespace fd
