#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "vocabulary/PriceType.h"

namespace fd {

// The cost record of the game: amounts in each currency and products, and the flags saying
// which of them apply. Copyable; Clone is the member-wise copy.
class Price {
public:
    // Product id and amount, in the order the server lists them.
    using ProductAmounts = std::vector<std::pair<int, int>>;

    int SoftPrice = 0;
    int HardPrice = 0;
    int KeysPrice = 0;
    int BrickPrice = 0;
    int EnergyPrice = 0;
    // None when the price was read without products.
    std::optional<ProductAmounts> ProductsPrice;
    fd::PriceType PriceType = PriceType::None;
    // When set, the shortage popup counts the whole product amount as missing.
    bool IgnoreWarehouse = false;

    Price Clone() const { return *this; }
};

}  // namespace fd
