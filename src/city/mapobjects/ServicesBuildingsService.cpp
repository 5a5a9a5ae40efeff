/*
 * Works out the population limit of each service kind and which kind is the tightest. Init takes
 * the base limits from the config, and RecalculateLimits adds what the buildings on the map
 * contribute and keeps the kind with the smallest total in m_current. FindServiceToInteract starts
 * from that kind, so its answer is as fresh as the last recalculation. It looks first for a
 * building on the map that needs attention, then for one that can be bought.
 */
#include "city/mapobjects/ServicesBuildingsService.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

namespace {

// The first entry with the smallest limit.
std::pair<MapObjectintTypes, int> Smallest(const ServicesBuildingsService::Limits& limits) {
    // The result is dereferenced, so the list must not be empty; RecalculateLimits checks this
    // before each call.
    const auto smallest = std::min_element(limits.begin(), limits.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
    return *smallest;
}

}  // namespace

void ServicesBuildingsService::Inject(ioc::Injector& in) {
    in(jGameManager)(jGameConfigData)(jMapObjectsData)(jBuildingShopService);
}

void ServicesBuildingsService::Init() {
    m_baseLimits.clear();
    for (const auto& [kind, limit] : jGameConfigData->ServiceCapLimit()) {
        const bool present = std::any_of(m_baseLimits.begin(), m_baseLimits.end(),
                                         [kind = kind](const auto& entry) { return entry.first == kind; });
        // Limits below 1 are dropped and the first usable entry of a kind wins: 0 followed by 20
        // for the same kind gives 20, because the dropped 0 does not count as present.
        if (limit >= 1 && !present) {
            m_baseLimits.emplace_back(kind, limit);
        }
    }
    RecalculateLimits();
}

void ServicesBuildingsService::Dispose() {
    m_baseLimits.clear();
}

int ServicesBuildingsService::ServiceBuildingsLimit(MapObjectintTypes kind) const {
    // Summed in 64 bits and clamped at the end: two buildings of 2,000,000,000 each would overflow
    // an int, but here give 2,147,483,647.
    std::int64_t sum = 0;
    for (const std::shared_ptr<IMapObject>& object : jGameManager->FindAllMapObjectsOnMapByType(kind)) {
        // A building of the kind that is no service building (read before its kind was known) adds
        // nothing.
        const auto* building = dynamic_cast<const IServiceBuildingMapObject*>(object.get());
        if (building != nullptr && building->IsConstructed() && building->IsConnectedToGeneralRoad()) {
            sum += building->PopulationLimited();
        }
    }
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ServicesBuildingsService::RecalculateLimits() {
    m_populationLimits.clear();
    for (const auto& [kind, base] : m_baseLimits) {
        // A base of 100 and two counted buildings of 50 give 200. The base is widened first, since
        // the building sum may already be the largest int.
        const std::int64_t limit = std::int64_t{base} + ServiceBuildingsLimit(kind);
        m_populationLimits.emplace_back(
            kind, static_cast<int>(std::clamp<std::int64_t>(limit, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max())));
    }
    if (!m_populationLimits.empty()) {
        // With totals of 200 for one kind and 150 for another, the second becomes current.
        m_current = Smallest(m_populationLimits);
    } else if (!m_baseLimits.empty()) {
        m_current = Smallest(m_baseLimits);
    } else {
        m_current = {MapObjectintTypes::None, NoLimit};
    }
}

// Only kinds that Init accepted have an entry. For any other kind an error is logged and NoLimit
// returned.
int ServicesBuildingsService::GetLimitCountOfType(MapObjectintTypes kind) const {
    for (const auto& [limitKind, limit] : m_populationLimits) {
        if (limitKind == kind) {
            return limit;
        }
    }
    FD_LOG_ERROR(LoggingChannel::Ui,
                 "No such limit of type " + ToString(kind) + " in service limits dictionary");
    return NoLimit;
}

std::shared_ptr<IMapObject> ServicesBuildingsService::FindServiceToInteract() {
    const MapObjectintTypes kind = m_current.first;
    // A building already on the map is preferred to a purchase; null comes back only when both
    // searches fail.
    if (std::shared_ptr<IMapObject> existing = FindBuildingToFinish(kind)) {
        return existing;
    }
    return FindBuildingToBuy(kind);
}

std::shared_ptr<IMapObject> ServicesBuildingsService::FindBuildingToFinish(MapObjectintTypes kind) const {
    for (const std::shared_ptr<IMapObject>& object : jGameManager->FindAllMapObjectsOnMapByType(kind)) {
        const auto* building = dynamic_cast<const IMapBuilding*>(object.get());
        // The first building that is not functional yet or has products for an upgrade is taken.
        // The others of its kind are passed over.
        if (building != nullptr && (!building->IsFunctional() || building->HaveProductsForUpgrade())) {
            return object;
        }
    }
    return nullptr;
}

// The catalogue's prototype stands for the building to buy: it is shown, never placed, so no model
// is taken out of the map object pools for it.
std::shared_ptr<IMapObject> ServicesBuildingsService::FindBuildingToBuy(MapObjectintTypes kind) const {
    const IMapObjectsData::EntryList* prototypes = jMapObjectsData->GetAllMapObjectsByBuildingType(kind);
    if (prototypes == nullptr) {
        return nullptr;
    }
    for (const IMapObjectsData::Entry& prototype : *prototypes) {
        // Only level 0 entries are considered, which matches the level 0 asked for when the shop
        // item is looked up below.
        if (prototype == nullptr || prototype->Level() != 0) {
            continue;
        }
        const BuildingItemDataList* items =
            jBuildingShopService->GetBuildingDataListById(prototype->ObjectTypeID().Value());
        // The first item alone decides: if it is unavailable, the rest of its list is not tried
        // and the search moves to the next prototype. Its Id, not the prototype's, then selects
        // the entry that is returned.
        if (items == nullptr || items->empty() || !items->front()->IsAvailable) {
            continue;
        }
        // A shop item whose type the catalogue lacks was logged by the catalogue; the next one may
        // still be bought.
        if (IMapObjectsData::Entry entry = jMapObjectsData->GetByBuildingIdAndLevel(items->front()->Id, 0)) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace fd
