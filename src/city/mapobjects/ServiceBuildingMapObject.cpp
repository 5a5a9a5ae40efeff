/*
 * Adds a population limit to the ordinary building and carries it through JSON, prototypes and
 * clones, with the base class handling its own members first. Confirmed constructions and moves
 * make the services service add up its limits again.
 */
#include "city/mapobjects/ServiceBuildingMapObject.h"

#include <nlohmann/json.hpp>

#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

void ServiceBuildingMapObject::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "max_population", m_populationLimited);
}

void ServiceBuildingMapObject::InitFromPrototype(IMapObject* prototype) {
    MapBuilding::InitFromPrototype(prototype);
    // A prototype of another kind fails the cast, and the limit stays as it was.
    if (const auto* service = dynamic_cast<const IServiceBuildingMapObject*>(prototype)) {
        m_populationLimited = service->PopulationLimited();
    }
}

void ServiceBuildingMapObject::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* service = dynamic_cast<IServiceBuildingMapObject*>(&target)) {
        service->PopulationLimited(m_populationLimited);
    }
}

void ServiceBuildingMapObject::UpgradeWithProducts() {
    // The base upgrade looks up the level after this one; it runs before the level is counted, so
    // that it is timed by the next level and does nothing at the last one.
    const int level = Level();
    auto* catalogue = Service<IMapObjectsData>();
    const bool hasNextLevel =
        catalogue != nullptr && catalogue->GetNextBuildingLevelData<IMapBuilding>(*this) != nullptr;
    // Called even without a next level; only the level count and the view update below depend on
    // hasNextLevel.
    UpgradeMapObject();
    if (!hasNextLevel) {
        return;
    }
    // Counts from the level saved before the base upgrade: 2 becomes 3 whatever the base call did
    // to Level.
    Level(level + 1);
    if (auto* gameManager = Service<IGameManager>()) {
        if (ICityMap* map = gameManager->GetMap(static_cast<BusinessSectorsTypes>(SectorId().Value()))) {
            map->UpgradeMapObjectView(MapID(), true);
        }
    }
}

void ServiceBuildingMapObject::BuildFinishVerified(const SyncBuildingResponse& answer) {
    // The base handles the answer before the sum is made, because the sum counts only buildings
    // that are constructed and connected.
    MapBuilding::BuildFinishVerified(answer);
    RecalculateLimits();
}

void ServiceBuildingMapObject::MoveMapObjectVerificated(const MoveMapObjectResponce& answer) {
    MapBuilding::MoveMapObjectVerificated(answer);
    RecalculateLimits();
}

// Renews the totals of all limited kinds, not just this building's; without the service it does
// nothing.
void ServiceBuildingMapObject::RecalculateLimits() {
    if (auto* services = Service<IServicesBuildingsService>()) {
        services->RecalculateLimits();
    }
}

std::shared_ptr<IMapObject> ServiceBuildingMapObject::Clone() {
    return CloneAs<IServiceBuildingMapObject>();
}

}  // namespace fd
