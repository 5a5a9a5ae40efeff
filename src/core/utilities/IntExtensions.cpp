/*
 * Converts a byte count to a larger unit in floating point and prints it with two decimals.
 */
#include "core/utilities/IntExtensions.h"

#include <cmath>
#include <cstdio>

namespace fd {

std::string IntExtensions::ToSize(std::int64_t value, SizeUnits unit) {
    // The enumerator's value is the exponent: KB is 1, so 1536 / 1024 gives "1.50".
    const double size = static_cast<double>(value) / std::pow(1024.0, static_cast<double>(unit));
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", size);
    return text;
}

}  // namespace fd
