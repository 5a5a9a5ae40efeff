#pragma once

#include <string>
#include <vector>

#include "vocabulary/PriceType.h"
#include "vocabulary/WorthData.h"

namespace fd {

// One energy lot of the shop ("/v1/purchase/offer/energy"): the members of the store's offer
// record that the energy service and the energy shop read, and the lot's own.
struct EnergyLotData {
    int Id = 0;                          // "id"
    std::string Name;                    // "name"
    std::string Price;                   // "price": the store price as text ("0" for a free lot)
    std::string StoreId;                 // "product_id": the app-store product, "-" for a lot bought in game
    std::vector<WorthData> InGamePrice;  // "in_game_price"
    std::vector<WorthData> Rewards;      // "rewards"
    int Priority = 0;                    // "priority"
    int IconId = 0;                      // "icon_style": the number of the lot's picture
    int NumberOfPurchasing = 0;          // "NumberOfPurchasing", read when present
    int Price2 = 0;                      // "Price2", read when present
    bool Resettable = false;             // "Resettable", read when present
    fd::PriceType PriceType = PriceType::Hard;  // not read: always hard currency

    // Sold for real money: every lot whose store product id is not exactly "-".
    bool IsInAppPurchaseOffer() const { return StoreId != "-"; }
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
