#pragma once

#include <string>
#include <vector>

namespace fd {

// One energy lot of the shop ("/v1/purchase/offer/energy"), as far as the energy service reads it.
struct EnergyLotData {
    int Id = 0;               // "id"
    std::string StoreId;      // "product_id": the app-store product, "-" for a lot bought in game
    int Price2 = 0;           // "Price2", read when present
    bool Resettable = false;  // "Resettable", read when present
};

// The answer of the energy shop: "offers".
struct EnergyShopData {
    std::vector<EnergyLotData> Products;  // "offers"
};

}  // namespace fd
