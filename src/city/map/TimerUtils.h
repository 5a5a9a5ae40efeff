#pragma once

#include <optional>

#include "contracts/city/map/TimerType.h"
#include "contracts/city/map/TimersData.h"

namespace fd {

class IMapObject;

// Which server timer belongs to a map object.
class TimerUtils {
public:
    // The kind of the object's timer and the key it is kept under: MergeTimer for a mergeable
    // object in a merge or waiting for its workers, LockedSectorTimer for a locked sector (keyed by
    // the sector's id as type and map id, level 0), UpgradeTimer for a ruin, a dwelling or a
    // repairable building, Non for every other object (then the type id, the map id and the level
    // are -1).
    static TimerType GetTimerTypeFromModel(const IMapObject& model, int& typeId, int& mapId, int& level);
    // Whether the object has a timer kind at all.
    static bool HasTimerFromModel(const IMapObject& model);
    // What names the object's timer on the server: merge data for a mergeable object in a merge
    // (one only waiting for its workers falls to the later kinds), the sector for a locked sector,
    // the ruin record for a ruin, a dwelling or a repairable building. Any other object has none,
    // logged ("Can not get target type for model: " and its class).
    static std::optional<TargetData> GetTargetDataByModel(const IMapObject& model);
};

}  // namespace fd
