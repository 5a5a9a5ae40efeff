#pragma once

#include <cstdint>
#include <string>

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

// The sector's name, or its number when it has none.
inline std::string ToString(BusinessSectorsTypes sector) {
    switch (sector) {
        case BusinessSectorsTypes::Unsupported: return "Unsupported";
        case BusinessSectorsTypes::Global: return "Global";
        case BusinessSectorsTypes::Town: return "Town";
        case BusinessSectorsTypes::HeavyIndustry: return "HeavyIndustry";
        case BusinessSectorsTypes::Farm: return "Farm";
        case BusinessSectorsTypes::Global2: return "Global2";
        case BusinessSectorsTypes::TownDecal: return "TownDecal";
        case BusinessSectorsTypes::HeavyIndustryDecal: return "HeavyIndustryDecal";
        case BusinessSectorsTypes::FarmDecal: return "FarmDecal";
        case BusinessSectorsTypes::Default: return "Default";
    }
    return std::to_string(static_cast<int>(sector));
}

}  // namespace fd
