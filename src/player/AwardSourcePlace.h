#pragma once

namespace fd {

// Where a granted award came from, as analytics and the reward service record it.
enum class AwardSourcePlace : int {
    Maintenance = 28,
};

}  // namespace fd
