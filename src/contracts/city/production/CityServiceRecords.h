#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace fd {

class IAwardItem;

// What a city status effect changes.
enum class StatusEffect : int {
    None = 0,
    ProductionSpeed = 1,
    Happiness = 2,
    CitizenGift = 3,
    TaxIncome = 4,
};

// How a city status effect changes it.
enum class StatusEffectInfluence : int {
    None = 0,
    Increase = 1,
    Decrease = 2,
    Ability = 3,
};

// One entry of the status effect catalogue: "id", "effect_type", "influence_type", "value".
struct CityStatusEffectSettings {
    int Id = 0;
    StatusEffect EffectType = StatusEffect::None;
    StatusEffectInfluence EffectInfluence = StatusEffectInfluence::None;
    float EffectValue = 0.0f;
};

// One effect active in the city: "id", "status_effect_id" (the catalogue id) and "finish_at" (the
// Unix second it ends at).
struct CityStatusEffect {
    int Id = 0;
    int EffectId = 0;
    std::int64_t EffectEndTime = 0;
};

// A gift a citizen left at a building: "gift_id", "map_building_id" (the building's map id) and
// "gift" (the reward, none when absent). Two gifts are equal when their ids, buildings and rewards
// are (two missing rewards are equal).
class CitizenGift {
public:
    int Id = 0;
    int BuildingId = 0;
    std::shared_ptr<IAwardItem> Reward;

    bool Equals(const CitizenGift& other) const;
    std::int32_t GetHashCode() const;
};

// The seconds left of one running production slot as the server sees it: "id" (the slot's run id)
// and "time_left".
struct ProductionSlotTime {
    int Id = 0;
    float CurrentProducingTime = 0.0f;
};

// The running production of one building: "map_building_id" and its slots ("production").
struct BuildingProductionInfo {
    int BuildingId = 0;
    std::vector<ProductionSlotTime> ProductionSlots;
};

}  // namespace fd
