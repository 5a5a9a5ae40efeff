/*
 * Rounds vector components to int, with NaN as 0 and out-of-range values held at the int limits.
 */
#include "core/utilities/VectorExtensions.h"

#include <cmath>
#include <limits>

namespace fd {

namespace {

int RoundToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const double rounded = std::nearbyint(static_cast<double>(value));
    // The limits are tested before the cast, which is undefined for values outside int.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace

int VectorExtensions::GetIntX(const engine::Vector2& v) {
    return RoundToInt(v.x);
}

int VectorExtensions::GetIntY(const engine::Vector2& v) {
    return RoundToInt(v.y);
}

}  // namespace fd
