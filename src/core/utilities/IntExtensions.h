#pragma once

#include <cstdint>
#include <string>

namespace fd {

// Byte counts as text.
class IntExtensions final {
public:
    IntExtensions() = delete;

    enum class SizeUnits : std::int32_t {
        Byte = 0,
        KB = 1,
        MB = 2,
        GB = 3,
        TB = 4,
        PB = 5,
        EB = 6,
        ZB = 7,
        YB = 8
    };

    // `value` bytes in `unit` (value / 1024^unit) with exactly two decimals and a full stop as the
    // separator: one and a half megabytes in MB give "1.50".
    static std::string ToSize(std::int64_t value, SizeUnits unit);
};

}  // namespace fd
