#pragma once

#include <cstdint>

namespace fd {

// The business sectors of a city; the number is what the server sends.
enum class BusinessSectorsTypes : std::int32_t {
    Global = 0,
    Town = 1,
    HeavyIndustry = 3,
    Farm = 5,
    Global2 = 6,
};

}  // namespace fd
