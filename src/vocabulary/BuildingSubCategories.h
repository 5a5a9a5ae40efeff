#pragma once

#include <cstdint>

namespace fd {

// The subcategory of a building in the catalogue.
enum class BuildingSubCategories : std::int32_t {
    None = 0,
    Common = 1,
    Vip = 2,
    Luxury = 3,
};

}  // namespace fd
