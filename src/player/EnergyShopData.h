#pragma once

#include <vector>

#include "contracts/store/StoreProducts.h"
#include "vocabulary/PriceType.h"

namespace fd {

// One energy lot of the shop ("/v1/purchase/offer/energy"): an offer of the store's (its "price"
// the store price, `PriceText` "0" for a free lot; "product_id" "-" for a lot not sold through
// the app store) with the lot's own members.
class EnergyLotData final : public InAppShopOffer {
public:
    int NumberOfPurchasing = 0;                 // "NumberOfPurchasing", read when present
    int Price2 = 0;                             // "Price2", read when present
    bool Resettable = false;                    // "Resettable", read when present
    fd::PriceType PriceType = PriceType::Hard;  // not read: always hard currency
};

// The answer of the energy shop: "offers".
struct EnergyShopData {
    std::vector<EnergyLotData> Products;  // "offers"
};

// A price range: the value that holds from one count to another. Nothing in the game reads it.
struct LotRange {
    int From = 0;   // "from"
    int To = 0;     // "to"
    int Value = 0;  // "value"

    friend bool operator==(const LotRange&, const LotRange&) = default;
};

// The energy configuration of the player's level ("/v1/user/energy").
struct EnergyConfig {
    int Capacity = 0;   // "capacity": base capacity
    int Frequency = 0;  // "frequency": seconds per regenerated energy
};

}  // namespace fd
