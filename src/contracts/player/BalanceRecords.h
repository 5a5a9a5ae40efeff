#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "contracts/player/OrderDeskRecords.h"
#include "vocabulary/BlockReason.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// The records of the small balance holders beside the profile.

// One static cell of a sector's cliff data: "x", "y" and "type", why the cell is blocked
// (CliffBlocker, UnplayableArea or Connector are expected).
struct CliffData {
    int x = 0;
    int y = 0;
    fd::BlockReason BlockReason = fd::BlockReason::None;

    bool operator==(const CliffData&) const = default;
};

// The cliff cells of one business sector: "bss_id" and "cliffs".
struct CliffSectorData {
    fd::BusinessSectorsTypes BusinessSectorsTypes = fd::BusinessSectorsTypes::Unsupported;
    std::vector<fd::CliffData> CliffData;

    bool operator==(const CliffSectorData&) const = default;
};

// What a building swap does with one kind of object.
enum class SwapObjectType : std::int32_t { ObjectsOnMap = 0, ObjectInReward = 1 };
enum class SwapRuleType : std::int32_t { RemoveObject = 0, ReplaceObject = 1 };

// One rule of a swap: "object_type", "rule_type".
struct SwapRules {
    fd::SwapObjectType SwapObjectType = fd::SwapObjectType::ObjectsOnMap;
    fd::SwapRuleType SwapRuleType = fd::SwapRuleType::RemoveObject;
};

// A swap rule of the game balance: the server replaces one building type by another for all
// players once its conditions are met. "source_building_id", "target_building_id", "swap_rules",
// "conditions_on".
struct SwapGameBuildingsData {
    std::int32_t SourceBuildingId = 0;
    std::int32_t TargetBuildingId = 0;
    std::vector<fd::SwapRules> SwapRules;
    std::vector<ConditionData> TriggerConditions;
};

// A swap already applied to the player's buildings: "source_building_id", "target_building_id",
// "swap_rules".
struct SwappedPlayerBuildingsData {
    SwappedPlayerBuildingsData() = default;
    SwappedPlayerBuildingsData(std::int32_t sourceBuildingId, std::int32_t targetBuildingId,
                               std::vector<fd::SwapRules> swapRules)
        : SourceBuildingId(sourceBuildingId),
          TargetBuildingId(targetBuildingId),
          SwapRules(std::move(swapRules)) {}

    std::int32_t SourceBuildingId = 0;
    std::int32_t TargetBuildingId = 0;
    std::vector<fd::SwapRules> SwapRules;
};

// A building a swap released from a locked sector, as the server is told of it: "x", "y",
// "bss_id", "building_id", "building_level".
struct ItemBuildingModel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t bss_id = 0;
    std::int32_t building_id = 0;
    std::int32_t building_level = 0;

    bool operator==(const ItemBuildingModel&) const = default;
};

// What an order hands over, written compact into "item_collection": the buildings taken from the
// map, the products taken from the warehouse, the displayed orders (never filled), and the slot's
// requirement id, reward id and scenario index (0 from the seaport).
struct SendOrderData {
    std::vector<ItemBuildingModel> buildings;
    std::vector<ItemProductModel> products;
    std::vector<ItemDisplayedOrder> displayedOrder;
    int requirementId = 0;
    int rewardId = 0;
    int index = 0;
};

}  // namespace fd
