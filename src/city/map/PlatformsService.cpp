/*
 * Keeps a table from map id to the platform whose slot the object stands in, and answers the
 * membership and platform lookups from it. PostConstruct subscribes to the removal signal, so
 * Inject has to run before it; with a null signal, entries go only through an explicit release. An
 * entry made from a building also carries the connection to its commit event, through which
 * OnCommitted moves the entry to the new id.
 */
#include "city/map/PlatformsService.h"

#include <utility>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void PlatformsService::Inject(ioc::Injector& in) {
    in(jSignalOnMapObjectRemoved);
}

void PlatformsService::PostConstruct() {
    if (jSignalOnMapObjectRemoved != nullptr) {
        m_removed = jSignalOnMapObjectRemoved->AddListener(
            [this](const std::shared_ptr<IMapObject>& mapObject) { OnMapObjectRemoved(mapObject); });
    }
}

bool PlatformsService::IsPartOfPlatform(int mapId) const {
    return m_mapIdToPlatformObject.count(mapId) != 0;
}

std::shared_ptr<IMapObject> PlatformsService::PlatformOf(int mapId) const {
    const auto found = m_mapIdToPlatformObject.find(mapId);
    // The entry refers to the platform weakly: once the platform is destroyed this gives null,
    // while IsPartOfPlatform still answers true for the id.
    return found != m_mapIdToPlatformObject.end() ? found->second.platform.lock() : nullptr;
}

void PlatformsService::SetIsPartOfPlatform(int mapId, const std::shared_ptr<IMapObject>& platform) {
    m_mapIdToPlatformObject[mapId] = Entry{platform, {}};
}

void PlatformsService::SetIsPartOfPlatform(const std::shared_ptr<IMapObject>& building,
                                           const std::shared_ptr<IMapObject>& platform) {
    if (building == nullptr) {
        return;
    }
    Entry entry{platform, {}};
    entry.commit =
        building->EventOnCommitBuilding().AddListener([this](Id_IMapObject previous, IMapObject& committed) {
            OnCommitted(previous.Value(), committed.MapID().Value());
        });
    m_mapIdToPlatformObject[building->MapID().Value()] = std::move(entry);
}

void PlatformsService::ReleaseFromPlatform(int mapId) {
    m_mapIdToPlatformObject.erase(mapId);
}

void PlatformsService::OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject != nullptr) {
        ReleaseFromPlatform(mapObject->MapID().Value());
    }
}

void PlatformsService::OnCommitted(int previousMapId, int mapId) {
    if (previousMapId == mapId) {
        return;
    }
    const auto found = m_mapIdToPlatformObject.find(previousMapId);
    if (found == m_mapIdToPlatformObject.end()) {
        return;
    }
    // The entry is moved out before the erase destroys it, so its commit connection lives on under
    // the new id: an entry at -3 committed as 70 is then found at 70.
    Entry entry = std::move(found->second);
    m_mapIdToPlatformObject.erase(found);
    m_mapIdToPlatformObject[mapId] = std::move(entry);
}

}  // namespace fd
