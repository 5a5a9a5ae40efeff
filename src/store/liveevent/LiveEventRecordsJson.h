#pragma once

// JSON forms of the live event's exchange records. Only .cpp files include this header. A missing
// or null member keeps its default.

#include <nlohmann/json.hpp>

#include "data/serialization/ValueReadersJson.h"
#include "store/liveevent/LiveEventRecords.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, ClaimStageRewardData& value) {
    ReadListMember(json, "reward", value.Rewards);
    ReadMember(json, "loot_box_type", value.LootBoxType);
}

inline void from_json(const nlohmann::json& json, FinishEventData& value) {
    ReadMember(json, "product_id", value.ProductStoreId);
    ReadMember(json, "day", value.Day);
    ReadMember(json, "price", value.Price);
}

}  // namespace fd
