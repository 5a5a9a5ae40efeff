#include "city/map/TimerUtils.h"

#include "city/map/MapLockedSector.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMergeable.h"

namespace fd {

TimerType TimerUtils::GetTimerTypeFromModel(const IMapObject& model, int& typeId, int& mapId, int& level) {
    typeId = model.ObjectTypeID().Value();
    mapId = model.MapID().Value();
    level = model.Level();
    const auto* mergeable = dynamic_cast<const IMergeable*>(&model);
    if (mergeable != nullptr && (mergeable->IsMergeInProgress() || model.IsNeedWorker())) {
        return TimerType::MergeTimer;
    }
    if (const auto* sector = dynamic_cast<const MapLockedSector*>(&model)) {
        mapId = sector->TimerMapId();
        level = 0;
        return TimerType::LockedSectorTimer;
    }
    if (dynamic_cast<const IRuinMapObject*>(&model) != nullptr ||
        dynamic_cast<const IDwellingHouseMapObject*>(&model) != nullptr ||
        dynamic_cast<const IRepairableBuilding*>(&model) != nullptr) {
        return TimerType::UpgradeTimer;
    }
    typeId = -1;
    mapId = -1;
    level = -1;
    return TimerType::Non;
}

}  // namespace fd
