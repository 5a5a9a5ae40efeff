#pragma once

#include <cstdint>

#include "vocabulary/PriceType.h"

namespace fd {

class PriceUtility final {
public:
    // The server's price code to PriceType flags: 1 Soft, 2 Hard, 3 Resources, 4 Soft+Hard,
    // 5 Soft+Resources, 6 Hard+Resources, 7 Soft+Hard+Resources, 8 ListResources, 9 None, 10 Key,
    // 11 Energy, 12 Brick; every other code None.
    static PriceType GetPriceType(std::int32_t code);
};

}  // namespace fd
