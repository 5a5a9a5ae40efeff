/*
 * Fills the level records and the per-building table of instances from JSON, member by member,
 * into a value the caller already holds.
 */
#include "city/map/BuildingInstanceUnlockRecordsJson.h"

#include "data/serialization/PriceJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, BuildingLevelData& value) {
    RequireJsonObject(json, "a building level");
    ReadMember(json, "instance_index", value.InstanceIndex);
    ReadMember(json, "player_level", value.PlayerLevel);
    ReadMember(json, "building_level", value.BuildingLevel);
    // The price is optional: null and absent both leave it as it was. It is read into a local
    // first, so a read that throws leaves value.Price untouched.
    if (const auto it = json.find("price"); it != json.end() && !it->is_null()) {
        Price price;
        from_json(*it, price);
        value.Price = std::move(price);
    }
    ReadMember(json, "construction_time", value.ConstructionTime);
    ReadMember(json, "experience", value.ExperienceReward);
    ReadMember(json, "population", value.Population);
}

void from_json(const nlohmann::json& json, BuildingInstanceUnlockInfo& value) {
    RequireJsonObject(json, "a building's instance unlocks");
    ReadMember(json, "building_id", value.BuildingId);
    ReadMember(json, "unlock_instances_conditions", value.InstancesList);
}

}  // namespace fd
