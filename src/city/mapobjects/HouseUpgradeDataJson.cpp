/*
 * Fills a house upgrade record from a JSON object by member name and leaves TotalUpgradeAmount
 * untouched, as no member carries it.
 */
#include "city/mapobjects/HouseUpgradeDataJson.h"

#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void from_json(const nlohmann::json& json, HouseUpgradeData& value) {
    RequireJsonObject(json, "a house upgrade");
    ReadMember(json, "building_id", value.BuildingId);
    ReadMember(json, "level", value.Level);
    ReadMember(json, "reward", value.PossibleRewardDatas);
}

}  // namespace fd
