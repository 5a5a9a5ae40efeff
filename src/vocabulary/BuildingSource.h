#pragma once

#include <cstdint>

namespace fd {

// Where the purchase of a new map object started.
enum class BuildingSource : std::int32_t {
    None = 0,
    BuyMenuClick = 1,
    BuyMenuTooltipDrag = 2,
    BuyMenuTooltipClick = 3,
};

}  // namespace fd
