/*
 * Reads the food supply state of the city from the top down: the state's reader hands zones and
 * the calorie bar to their own overloads, and the bar does the same with its rewards. Lists of
 * effect ids go through ReadIntList. The readers overwrite only what the JSON holds, so a fresh
 * record is needed to get defaults for the rest.
 */
#include "data/foodsupply/FoodSupplyCityInfoJson.h"

#include <string>

#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

namespace {

// A list of ints, each range-checked.
void ReadIntList(const nlohmann::json& object, const char* key, std::vector<int>& member) {
    const auto it = object.find(key);
    // Absent or null leaves the list untouched, whereas [] goes on to the clear below and empties
    // it.
    if (it == object.end() || it->is_null()) {
        return;
    }
    if (!it->is_array()) {
        throw JsonSerializationError(std::string("\"") + key + "\" is not a JSON array");
    }
    // Without this, reading into a used record would append to its old ids. The list is cleared
    // before the entries are read, so a bad entry leaves just those ahead of it.
    member.clear();
    for (const nlohmann::json& entry : *it) {
        member.push_back(ReadInteger<int>(entry));
    }
}

}  // namespace

void from_json(const nlohmann::json& json, FoodSupplyZoneSettings& value) {
    RequireJsonObject(json, "a food supply zone");
    ReadMember(json, "zone_index", value.ZoneIndex);
    ReadIntList(json, "effects", value.CityStatusEffectsIds);
}

void from_json(const nlohmann::json& json, AdditionalReward& value) {
    RequireJsonObject(json, "a reward of the calorie bar");
    ReadMember(json, "reward", value.reward);
    ReadMember(json, "opening_condition", value.openFromPercent);
}

void from_json(const nlohmann::json& json, StatusBarData& value) {
    RequireJsonObject(json, "the calorie bar");
    ReadMember(json, "calories_to_coin_rate", value.coinsPerCalorie);
    ReadMember(json, "current_zone", value.currentZone);
    ReadMember(json, "bar_value", value.caloriesValue);
    ReadMember(json, "bar_max_value", value.maxCalories);
    ReadMember(json, "bar_level", value.barLevel);
    ReadMember(json, "buff_time", value.statusEffectDuration);
    ReadMember(json, "buff_time_end", value.statusEffectEndTimeStamp);
    // Each entry goes through the AdditionalReward reader above.
    ReadMember(json, "additional_reward", value.additionalRewards);
}

void from_json(const nlohmann::json& json, FoodSupplyCityInfo& value) {
    RequireJsonObject(json, "the food supply state");
    ReadMember(json, "zones", value.zoneSettings);
    ReadMember(json, "status_bar", value.statusBarData);
    // The same key means something else inside a zone: there it lists the effects the zone grants,
    // here those active now.
    ReadIntList(json, "effects", value.activeEffects);
}

}  // namespace fd
