#pragma once

#include <cstdint>
#include <vector>

#include "vocabulary/MapObjectId.h"
#include "vocabulary/SerializebleKeyValuePair.h"

namespace fd {

// Kind of a configured condition, sent as its number; the kinds' names and meaning belong to the
// quests' condition models.
enum class ConditionTypes : std::int32_t {};

// Owner of the trigger made from a configured condition; set by that owner. Triggers are grouped
// by it.
enum class ConditionSource : std::int32_t {
    Tutorial = 1,
    Traffic = 2,
    DialogsOn = 3,
    DialogsOff = 4,
    BuildingShop = 5,
    Characters = 6,
    UnlockMergeBuilding = 7,
    Clouds = 8,
    Prompt = 9,
    RateUsPopup = 10,
    GlobalBuildings = 11,
    DailyQuests = 12,
    WeeklyQuests = 13,
    LevelsQuests = 14,
    SwapBuilding = 15,
    UnlockShip = 16,
    UnlockOrder = 17,
    Orbs = 18,
    MarketplaceItems = 19,
};

// A configured condition as the server describes it (JSON "condition_id", "condition_type",
// "params"), plus the members its owner sets to know which of its items fired (not in JSON).
class ConditionData {
public:
    ConditionData() = default;
    ConditionData(int conditionId, ConditionTypes conditionType, ConditionSource conditionSource,
                  std::vector<SerializebleKeyValuePair> serverParams)
        : ConditionId(conditionId),
          ConditionType(conditionType),
          ServerParams(std::move(serverParams)),
          ConditionSource(conditionSource) {}

    int ConditionId = 0;
    ConditionTypes ConditionType{};
    std::vector<SerializebleKeyValuePair> ServerParams;
    fd::ConditionSource ConditionSource{};
    int CacheSourceId = 0;
    int CacheGroupId = 0;
    MapObjectId CacheSourceMapObjectId;
};

// A group of conditions: "id", "allow_condition_index" (met one after another), "unlock_conditions".
class ConditionGroup {
public:
    int Id = 0;
    bool AllowConditionIndex = false;
    std::vector<fd::ConditionData> ConditionData;
};

}  // namespace fd
