#pragma once

#include <cstdint>

namespace fd {

// The business sectors of a city; the number is what the server sends.
enum class BusinessSectorsTypes : std::int32_t {
    Unsupported = -1,
    Global = 0,
    Town = 1,
    HeavyIndustry = 3,
    Farm = 5,
    Global2 = 6,
    TownDecal = 7,
    HeavyIndustryDecal = 9,
    FarmDecal = 11,
    Default = 12,
};

}  // namespace fd
