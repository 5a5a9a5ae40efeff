/*
 * Sorts a map object into a timer kind by testing its class and state in a fixed order: merge,
 * locked sector, then upgrade. GetTimerTypeFromModel yields the kind with its key,
 * HasTimerFromModel reuses it and drops the key, and GetTargetDataByModel makes its own pass to
 * build the server's target. Nothing is stored between calls.
 */
#include "city/map/TimerUtils.h"

#include "city/map/MapLockedSector.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/TypeName.h"

namespace fd {

TimerType TimerUtils::GetTimerTypeFromModel(const IMapObject& model, int& typeId, int& mapId, int& level) {
    // Set first because the merge and upgrade cases return them as they are; the sector case and
    // the last one overwrite them.
    typeId = model.ObjectTypeID().Value();
    mapId = model.MapID().Value();
    level = model.Level();
    const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(&model);
    // Tested before the other kinds, so a dwelling in a merge counts as merging and not as
    // upgrading. A missing worker matters here only for a mergeable object.
    if (mergeable != nullptr && (mergeable->IsMergeInProgress() || model.IsNeedWorker())) {
        return TimerType::MergeTimer;
    }
    if (const auto* sector = engine::CachedDynamicCast<const MapLockedSector>(&model)) {
        typeId = sector->TimerMapId();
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

bool TimerUtils::HasTimerFromModel(const IMapObject& model) {
    int typeId = 0;
    int mapId = 0;
    int level = 0;
    return GetTimerTypeFromModel(model, typeId, mapId, level) != TimerType::Non;
}

std::optional<TargetData> TimerUtils::GetTargetDataByModel(const IMapObject& model) {
    const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(&model);
    // Narrower than the test in GetTimerTypeFromModel: a mergeable dwelling that only waits for
    // workers is a MergeTimer there but gets the ruin record here.
    if (mergeable != nullptr && mergeable->IsMergeInProgress()) {
        const Vector2F position = model.MapPosition();
        return TargetData::NewMergeData(model.ObjectTypeID().Value(), model.Level(), model.MapID().Value(),
                                        position.intX(), position.intY(), model.SectorId().Value());
    }
    if (const auto* sector = engine::CachedDynamicCast<const MapLockedSector>(&model)) {
        return TargetData::NewLockedAreaData(sector->TimerMapId());
    }
    if (engine::CachedDynamicCast<const IRuinMapObject>(&model) != nullptr ||
        engine::CachedDynamicCast<const IDwellingHouseMapObject>(&model) != nullptr ||
        engine::CachedDynamicCast<const IRepairableBuilding>(&model) != nullptr) {
        return TargetData::NewRuinTargetData(model.ObjectTypeID().Value(), model.MapID().Value(),
                                             model.Level());
    }
    // typeid on the reference gives the object's concrete class, so the log names that and not
    // IMapObject.
    FD_LOG_ERROR(LoggingChannel::Debug,
                 "Can not get target type for model: " + ioc::ShortTypeName(typeid(model)));
    return std::nullopt;
}

}  // namespace fd
