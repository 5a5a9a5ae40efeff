#pragma once

#include "contracts/city/map/TimerType.h"

namespace fd {

class IMapObject;

// Which server timer belongs to a map object.
class TimerUtils {
public:
    // The kind of the object's timer and the key it is kept under: MergeTimer for a mergeable
    // object in a merge or waiting for its workers, LockedSectorTimer for a locked sector (keyed by
    // the sector's id, level 0), UpgradeTimer for a ruin, a dwelling or a repairable building, Non
    // for every other object (then the type id, the map id and the level are -1).
    static TimerType GetTimerTypeFromModel(const IMapObject& model, int& typeId, int& mapId, int& level);
};

}  // namespace fd
