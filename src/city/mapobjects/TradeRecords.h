#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "contracts/player/OrderDeskRecords.h"
#include "data/config/GameConfigRecords.h"
#include "vocabulary/Price.h"

namespace fd {

// The records of orders and trade, as far as the code built so far reads them. The order desk's
// slot records, statuses and exchange records are contracts (contracts/player/OrderDeskRecords.h).
// The bazaar's offers below are the answer of every souk request (read by
// trade/bazaar/BazaarModelsJson.h); they sit here because the quest conditions below the trade
// unit hear the bazaar's purchase signals, which carry them.

// The bazaar's top trade line: "slots_limit" (not used by the game) and "slots", the offered
// (unlocked) slots in slot order.
struct SoukTopTradeline {
    int SlotLimit = 0;
    std::vector<SoukTopSlot> SlotOffers;
};

// An offered slot of the bottom trade line: "id", "currency" (0 coins, 1 hard currency, 2 keys),
// "product_price" in that currency, "products" (product id -> amount) and "sold_out".
struct SoukBottomOffer {
    int Id = 0;
    int Currency = 0;
    int PriceValue = 0;
    // In the order the answer lists them.
    std::vector<std::pair<int, int>> Products;
    bool SoldOut = false;

    bool SingleItemOffer() const { return Products.size() == 1; }
    // The price in the offer's currency; none for a currency the game does not know.
    std::optional<Price> GetPrice() const {
        Price price;
        switch (Currency) {
            case 0:
                price.PriceType = PriceType::Soft;
                price.SoftPrice = PriceValue;
                break;
            case 1:
                price.PriceType = PriceType::Hard;
                price.HardPrice = PriceValue;
                break;
            case 2:
                price.PriceType = PriceType::Key;
                price.KeysPrice = PriceValue;
                break;
            default: return std::nullopt;
        }
        return price;
    }
    // The sum of the product amounts.
    int ProductsAmount() const {
        int sum = 0;
        for (const auto& [id, amount] : Products) {
            sum += amount;
        }
        return sum;
    }
};

// What a loot box gives: "products" (of which the product id and count are read), "quelt_bucks"
// (hard currency) and "quelt_coins" (coins).
struct BazaarLootBoxReward {
    std::vector<SoukTopSlot> Products;
    int QueltBucks = 0;
    int QueltCoins = 0;
};

// A loot box of the bazaar: "reward", "box_type" (its look and chance table) and "price" in keys
// (0 is free).
struct BazaarLootBox {
    BazaarLootBoxReward BoxReward;
    int Id = 0;
    int BoxPrice = 0;
};

// The bazaar's offers: "bottom_tradeline", "top_tradeline", "loot_boxes", "expire_time" (server
// time, Unix seconds, when the offers end) and "shuffle_price" (hard currency).
struct SoukData {
    std::vector<SoukBottomOffer> BottomTradeItems;
    // Whether the answer held a bottom trade line at all (an answer without one is not applied by
    // the top line's purchases).
    bool HasBottomTradeline = false;
    SoukTopTradeline TopTradeItems;
    std::vector<BazaarLootBox> LootBoxes;
    std::int64_t ExpireTime = 0;
    int ShufflePrice = 0;
};

}  // namespace fd
