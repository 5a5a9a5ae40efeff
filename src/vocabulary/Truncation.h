#pragma once

#include <climits>

namespace fd {

// Converts a float to int by truncation toward zero (1.7 -> 1, -0.5 -> 0, -1.7 -> -1), the rule
// by which float positions name grid cells. Unlike a plain cast it is defined for every input:
// values beyond the int range saturate to INT_MIN / INT_MAX and NaN gives 0.
constexpr int TruncateToInt(float value) {
    if (value != value) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace fd
