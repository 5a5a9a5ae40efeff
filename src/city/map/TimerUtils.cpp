#include "city/map/TimerUtils.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "city/map/MapLockedSector.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMergeable.h"

namespace fd {

namespace {

// Which of the timer kinds' interfaces a class of map object has. A cast's outcome depends on the
// object's class alone, and these casts cross deep hierarchies with virtual bases (several
// thousand instructions for the five), so each class is asked once per thread.
struct TimerKinds {
    bool mergeable = false;
    bool lockedSector = false;
    bool upgradable = false;  // a ruin, a dwelling or a repairable building
};

const TimerKinds& KindsOf(const IMapObject& model) {
    thread_local std::unordered_map<std::type_index, TimerKinds> known;
    const std::type_index type(typeid(model));
    if (const auto found = known.find(type); found != known.end()) {
        return found->second;
    }
    TimerKinds kinds;
    kinds.mergeable = dynamic_cast<const IMergeable*>(&model) != nullptr;
    kinds.lockedSector = dynamic_cast<const MapLockedSector*>(&model) != nullptr;
    kinds.upgradable = dynamic_cast<const IRuinMapObject*>(&model) != nullptr ||
                       dynamic_cast<const IDwellingHouseMapObject*>(&model) != nullptr ||
                       dynamic_cast<const IRepairableBuilding*>(&model) != nullptr;
    return known.emplace(type, kinds).first->second;
}

}  // namespace

TimerType TimerUtils::GetTimerTypeFromModel(const IMapObject& model, int& typeId, int& mapId, int& level) {
    typeId = model.ObjectTypeID().Value();
    mapId = model.MapID().Value();
    level = model.Level();
    const TimerKinds& kinds = KindsOf(model);
    if (kinds.mergeable) {
        const auto& mergeable = dynamic_cast<const IMergeable&>(model);
        if (mergeable.IsMergeInProgress() || model.IsNeedWorker()) {
            return TimerType::MergeTimer;
        }
    }
    if (kinds.lockedSector) {
        mapId = dynamic_cast<const MapLockedSector&>(model).TimerMapId();
        level = 0;
        return TimerType::LockedSectorTimer;
    }
    if (kinds.upgradable) {
        return TimerType::UpgradeTimer;
    }
    typeId = -1;
    mapId = -1;
    level = -1;
    return TimerType::Non;
}

}  // namespace fd
