#pragma once

// The food supply state of the player's city: the calorie bar, its zones and the rewards along it.

#include <cstdint>
#include <vector>

#include "vocabulary/Rewards.h"

namespace fd {

// One zone of the calorie bar and the city status effects it grants: "zone_index", "effects".
struct FoodSupplyZoneSettings {
    int ZoneIndex = 0;
    std::vector<int> CityStatusEffectsIds;

    bool operator==(const FoodSupplyZoneSettings&) const = default;
};

// A reward along the bar: "reward", "opening_condition" (the fill percentage at which it opens;
// the food supply service keys the rewards by it, so each percentage is expected once).
struct AdditionalReward {
    Reward reward;
    int openFromPercent = 0;
};

// The calorie bar; it is full once caloriesValue reaches maxCalories.
struct StatusBarData {
    float coinsPerCalorie = 0.0f;                     // "calories_to_coin_rate"
    int currentZone = 0;                              // "current_zone"
    int caloriesValue = 0;                            // "bar_value"
    int maxCalories = 0;                              // "bar_max_value"
    int barLevel = 0;                                 // "bar_level"
    int statusEffectDuration = 0;                     // "buff_time"
    std::int64_t statusEffectEndTimeStamp = 0;        // "buff_time_end"
    std::vector<AdditionalReward> additionalRewards;  // "additional_reward"
};

// "zones", "status_bar", "effects" (the ids of the city status effects now active).
struct FoodSupplyCityInfo {
    std::vector<FoodSupplyZoneSettings> zoneSettings;
    StatusBarData statusBarData;
    std::vector<int> activeEffects;
};

}  // namespace fd
