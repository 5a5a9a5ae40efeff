#pragma once

// The records of the game configuration ("/v1/game/config") that tune whole mechanics: the food
// supply meals, the bazaar and the happiness ranges; the tutorial's records are in
// data/tutorial/TutorialData.h. Plain data; a member the JSON leaves out keeps its default. Their
// readers are in GameConfigRecordsJson.h.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/tutorial/TutorialData.h"

namespace fd {

// One meal of the food supply: "id" (the warehouse product), "duration" (the calories it feeds),
// "slot_id" (its 1-based place in the cooking panel).
struct FoodSupplyProduct {
    int Id = 0;
    int Calories = 0;
    int SlotId = 0;
};

// "food_supply": the player level from which the food supply works, and every meal.
struct FoodSupplyConfig {
    int UnlockLevel = 0;
    std::vector<FoodSupplyProduct> Products;

    // The meal of that product id; none, with a logged error, when no meal has it.
    const FoodSupplyProduct* GetProduct(int productId) const;
    // Whether a meal has that product id; nothing is logged.
    bool IsFoodSupplyProduct(int productId) const;

    // The meals by product id, made from Products at the first lookup and kept as long as this
    // record: a later change of Products is not seen. An id listed twice keeps its first meal.
    mutable std::optional<std::map<int, FoodSupplyProduct>> CachedProducts;

private:
    const std::map<int, FoodSupplyProduct>& Lookup() const;
};

// A product the bazaar's top line can offer: "id", "product_id", "product_count", "product_price"
// (in keys; 0 is free), "is_rare", "sold_out".
struct SoukTopSlot {
    int SlotId = 0;
    int ProductId = 0;
    int Count = 0;
    int Price = 0;
    bool IsRare = false;
    bool SoldOut = false;
};

// The hard currency price of unlocking one trade line slot: "id", "unlock_price".
struct TradeLineUnlockSlotPrice {
    int SlotId = 0;
    int UnlockSlotPrice = 0;
};

// The contents of one bazaar chest: "type" (its slot), the chances as fractions of 1
// ("special_item_chance", "common_item_chance", "quelt_bucks_chance") and "quelt_coins".
struct BazaarChances {
    int SlotId = 0;
    float SpecialItemChance = 0.0f;
    float CommonItemChance = 0.0f;
    float QueltBucksChance = 0.0f;
    int QueltCoins = 0;
};

// "souk": "available_reward_products", "top_tradeline", "bottom_tradeline", "loot_boxes".
struct SoukConfig {
    std::vector<SoukTopSlot> BazaarProducts;
    std::vector<TradeLineUnlockSlotPrice> TopTradeline;
    std::vector<TradeLineUnlockSlotPrice> BottomTradeline;
    std::vector<BazaarChances> ChestsConfig;
};

// A happiness range and the city status effect it grants: "status_effect_id", "value_from",
// "value_to" (both ends included).
struct ProductionBoostConfig {
    int EffectId = 0;
    int RangeFrom = 0;
    int RangeTo = 0;
};

// The bounds of the happiness value that scales production times: "min", "max".
struct BoostRange {
    int Min = 0;
    int Max = 0;

    // `value` clamped to [Min, Max] (Min wins when the bounds are crossed).
    int CheckRange(int value) const { return value < Min ? Min : (value > Max ? Max : value); }
};

}  // namespace fd
