/*
 * On each city map load, goes through the farm sector's level-0 records and writes to the shared
 * farm state the level at which the farm unlocks and, when the player's level suffices, that it is
 * open. Records are filtered first, then one pass over those kept updates both values. The
 * listener exists from registration to removal.
 */
#include "ui/hud/FarmSectorUnlock.h"

#include <algorithm>
#include <limits>

#include "city/mapobjects/FarmState.h"
#include "city/mapobjects/MapObjectExtensions.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

void FarmSectorUnlock::Inject(ioc::Injector& in) {
    in(jFarmState)(jPlayerProfile)(jSignalOnCityMapLoaded)(jMapObjectsData)(jBuildingsUnlockService);
}

void FarmSectorUnlock::OnRegister() {
    m_loaded = jSignalOnCityMapLoaded->AddListener(
        [this](Id<IPlayerProfile>, const std::shared_ptr<IUserCity>&, const std::shared_ptr<ICityMap>&) {
            WriteSectorUnlockInfo();
        });
}

void FarmSectorUnlock::OnRemove() {
    m_loaded.Disconnect();
}

bool FarmSectorUnlock::FilterMapObjectByTypes(const IMapObject& mapObject) {
    switch (mapObject.MapObjectType()) {
        case MapObjectintTypes::Tiles:
        case MapObjectintTypes::Road:
        case MapObjectintTypes::Walls:
        case MapObjectintTypes::Warehouse:
        case MapObjectintTypes::CityHall:
        case MapObjectintTypes::HeadQuarter:
        case MapObjectintTypes::GroundBlock: return false;
        // A kind not listed above counts as a farm building, so a new kind takes part unless it is
        // added there.
        default: return true;
    }
}

std::vector<std::shared_ptr<IMapObject>> FarmSectorUnlock::GetMapObjects() const {
    std::vector<std::shared_ptr<IMapObject>> kept;
    const IMapObjectsData::EntryList* records =
        jMapObjectsData->GetAllMapObjectsForSector(static_cast<int>(BusinessSectorsTypes::Farm));
    if (records == nullptr) {
        return kept;
    }
    for (const IMapObjectsData::Entry& record : *records) {
        // The null test must stay first, as the later ones dereference the record. The search
        // drops a record listed twice.
        if (record == nullptr || record->MapObjectType() == MapObjectintTypes::Decoration ||
            std::find(kept.begin(), kept.end(), record) != kept.end() || record->Level() != 0 ||
            !FilterMapObjectByTypes(*record) ||
            !MapObjectExtensions::IsAvailableBuildingType(record->MapObjectType())) {
            continue;
        }
        kept.push_back(record);
    }
    return kept;
}

void FarmSectorUnlock::WriteSectorUnlockInfo() {
    int bound = std::numeric_limits<int>::max();
    const int playerLevel = jPlayerProfile->CurrentLevel();
    for (const std::shared_ptr<IMapObject>& candidate : GetMapObjects()) {
        // Levels 12, 9, 10 move the bound to 13, then 10, and the last leaves it there: the lowest
        // plus 1, whatever the order. Each move is written to the state at once.
        const int unlockLevel =
            jBuildingsUnlockService->GetBuildingUnlockLevel(candidate->ObjectTypeID().Value());
        // Below the bound, so one more still fits an int.
        if (unlockLevel < bound) {
            bound = unlockLevel + 1;
            jFarmState->UnlockLevel.SetValue(bound);
        }
        // Compared with the building's own level, not the bound. This method only ever clears the
        // lock and never sets it.
        if (playerLevel >= unlockLevel) {
            jFarmState->FarmLocked.SetValue(false);
        }
    }
}

}  // namespace fd
