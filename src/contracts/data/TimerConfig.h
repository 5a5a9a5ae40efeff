#pragma once

#include <memory>

#include "vocabulary/WorthData.h"

namespace fd {

// One row of the skip price table of the game configuration (JSON "time_from", "time_to",
// "skip_price"): timers with between TimeFrom and TimeTo seconds left (both inclusive) cost
// SkipTimePrice to finish at once.
struct TimerConfig {
    float TimeFrom = 0.0f;
    float TimeTo = 0.0f;
    std::shared_ptr<WorthData> SkipTimePrice;
};

}  // namespace fd
