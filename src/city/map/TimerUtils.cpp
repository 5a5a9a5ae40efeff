#include "city/map/TimerUtils.h"

#include "city/map/MapLockedSector.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "platform/engine/CachedCast.h"

namespace fd {

TimerType TimerUtils::GetTimerTypeFromModel(const IMapObject& model, int& typeId, int& mapId, int& level) {
    typeId = model.ObjectTypeID().Value();
    mapId = model.MapID().Value();
    level = model.Level();
    const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(&model);
    if (mergeable != nullptr && (mergeable->IsMergeInProgress() || model.IsNeedWorker())) {
        return TimerType::MergeTimer;
    }
    if (const auto* sector = engine::CachedDynamicCast<const MapLockedSector>(&model)) {
        mapId = sector->TimerMapId();
        level = 0;
        return TimerType::LockedSectorTimer;
    }
    if (engine::CachedDynamicCast<const IRuinMapObject>(&model) != nullptr ||
        engine::CachedDynamicCast<const IDwellingHouseMapObject>(&model) != nullptr ||
        engine::CachedDynamicCast<const IRepairableBuilding>(&model) != nullptr) {
        return TimerType::UpgradeTimer;
    }
    typeId = -1;
    mapId = -1;
    level = -1;
    return TimerType::Non;
}

}  // namespace fd
