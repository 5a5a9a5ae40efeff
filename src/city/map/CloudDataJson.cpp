/*
 * Fills a CloudData from the JSON object of one cloud.
 */
#include "city/map/CloudDataJson.h"

#include "core/types/CoreTypesJson.h"
#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void from_json(const nlohmann::json& json, CloudData& value) {
    RequireJsonObject(json, "a cloud");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "bss_id", value.BusinessSectorsType);
    // LabelPosition is optional, so it is handled by hand: null or absent leaves it unset in a
    // fresh CloudData, and the label then goes to the centre of the sectors.
    if (const auto it = json.find("label_position"); it != json.end() && !it->is_null()) {
        value.LabelPosition = it->get<Vector2F>();
    }
    ReadMember(json, "condition_groups", value.ConditionGroup);
    ReadMember(json, "locked_areas", value.LockedSectorsIds);
    ReadMember(json, "cloud_price", value.CloudPrice);
    ReadMember(json, "reward", value.Reward);
}

}  // namespace fd
