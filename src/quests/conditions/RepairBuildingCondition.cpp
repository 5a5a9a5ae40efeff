/*
 * Decides whether a building type still needs its repair, and waits for the repair signal if so.
 * The catalogue entry tells which map to search, and the objects placed on that map tell whether
 * one is still locked. StartEvaluateCondition achieves at once when nothing is left to repair;
 * otherwise it listens for a repair of the same type id.
 */
#include "quests/conditions/RepairBuildingCondition.h"

#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"

namespace fd {
namespace {

// The objects of building id `typeId` on the map of `sector` (Global2 is the town's): a sector
// map's own list, else the global map's.
std::vector<std::shared_ptr<IMapObject>> ObjectsOnMap(const IGameManager& game, BusinessSectorsTypes sector,
                                                      Id_IMapObjectType typeId) {
    if (sector == BusinessSectorsTypes::Global2) {
        sector = BusinessSectorsTypes::Town;
    }
    // Global goes straight to the global map. Another sector falls through to it when its map or
    // its list is null, but a list that exists and is empty is returned as the answer.
    if (sector != BusinessSectorsTypes::Global) {
        if (const ICityMap* map = game.GetMap(sector)) {
            if (const auto* objects = map->FindAllMapObjects(typeId)) {
                return {objects->begin(), objects->end()};
            }
        }
    }
    std::vector<std::shared_ptr<IMapObject>> found;
    if (const IGlobalCityMap* global = game.GlobalCityMap()) {
        // This list holds objects of all types, so the id is compared by hand, unlike the sector
        // lookup that takes the id.
        for (const auto& object : global->GetMapObjects()) {
            if (object != nullptr && object->ObjectTypeID() == typeId) {
                found.push_back(object);
            }
        }
    }
    return found;
}

}  // namespace

void RepairBuildingCondition::InitServerBalanceData() {
    int id = m_buildingToRepair.Value();
    ReadIntParameter("value_1", id);
    m_buildingToRepair = Id_IMapObjectType(id);
}

void RepairBuildingCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IRepairBuildingCondition*>(&prototype)) {
        m_buildingToRepair = same->BuildingToRepairID();
    }
}

void RepairBuildingCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IRepairBuildingCondition*>(&target)) {
        same->BuildingToRepairID(m_buildingToRepair);
    }
}

bool RepairBuildingCondition::NothingLeftToRepair() const {
    auto* catalogue = Service<IMapObjectsData>();
    const auto* game = Service<IGameManager>();
    // False means that nothing could be established, so the caller listens for a repair instead of
    // achieving by mistake.
    if (catalogue == nullptr || game == nullptr) {
        return false;
    }
    const auto entry =
        std::dynamic_pointer_cast<IMapBuilding>(catalogue->GetByBuildingId(m_buildingToRepair.Value()));
    if (entry == nullptr) {
        return false;
    }
    const auto sectors = entry->SectorIds();
    // Only the first sector is searched: an entry listing Town and then another sector is judged
    // by Town alone. A null or empty list means Global.
    const BusinessSectorsTypes sector =
        sectors != nullptr && !sectors->empty() ? sectors->front() : BusinessSectorsTypes::Global;
    for (const auto& object : ObjectsOnMap(*game, sector, m_buildingToRepair)) {
        const auto* building = dynamic_cast<const IMapBuilding*>(object.get());
        // One building that is locked and has products to unlock settles the answer. A locked one
        // without such products does not hold the condition back, and with no objects at all the
        // loop falls through to true.
        if (building != nullptr && building->ProductsToUnlock() != nullptr && building->IsLocked()) {
            return false;
        }
    }
    return true;
}

void RepairBuildingCondition::StartEvaluateCondition() {
    StopListening();
    if (NothingLeftToRepair()) {
        IsAchived(true);
        return;
    }
    // The id of the single map object is ignored, so repairing one building of the type is enough
    // even if several stand on the map.
    ListenTo<SignalOnBuildingRepaired>([this](Id_IMapObjectType typeId, Id_IMapObject /*mapId*/) {
        if (typeId == m_buildingToRepair) {
            Achieve();
        }
    });
}

}  // namespace fd
