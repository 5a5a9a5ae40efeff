/*
 * Narrows a 64-bit number to an IntValue after a range check: 2147483647 passes, while 2147483648
 * gives an Error.
 */
#include "vocabulary/IntValue.h"

#include <limits>

namespace fd {

Result<IntValue> IntValue::FromInt64(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return Error{"IntValue overflow: " + std::to_string(value) + " is outside the 32-bit integer range"};
    }
    return IntValue(static_cast<int>(value));
}

}  // namespace fd
