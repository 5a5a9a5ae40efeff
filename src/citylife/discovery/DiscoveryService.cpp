/*
 * Keeps a map from building type to the set of discovered levels and answers the discovery queries
 * from it. The map is filled from two sides: the server's answer, which is recorded silently, and
 * objects reported as unblocked, which also raise signals, may schedule a panel and grant a
 * reward. Inject has to run before Init and before an upload, since both use what it fills in.
 * Levels are only ever added.
 */
#include "citylife/discovery/DiscoveryService.h"

#include <string>
#include <utility>

#include "city/mapobjects/Product.h"
#include "citylife/discovery/DiscoveryData.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/WorthData.h"

namespace fd {

void DiscoveryService::Inject(ioc::Injector& in) {
    // Kept for the lookups made later, at the time of an upload, a product query or a discovery.
    m_binder = &in.Binder();
    in(jSignalOnMapObjectBlockedStateChange)(jSignalMapObjectLevelDiscovered)(jSignalMapObjectTypeDiscovered)(jScheduleAfterFlyingObjectSignal)(jBuildSettings);
    in.IfBound(jGeneralTutorial);
}

void DiscoveryService::UploadDiscoveryData(std::function<void()> onLoaded) {
    // The answer may arrive after this service is disposed of or destroyed. The callback holds
    // only a weak reference to the token, and checks it before it touches `this`.
    std::weak_ptr<bool> alive = m_alive;
    m_binder->GetInstance<ICityLifeEndpoints>()->GetDiscoveryData(
        [this, alive, onLoaded = std::move(onLoaded)](DiscoveryAnswer answer) {
            if (alive.expired()) {
                return;
            }
            ApplyAnswer(answer);
            if (onLoaded) {
                onLoaded();
            }
        });
}

// Adds to what is already recorded and clears nothing, so discoveries made while the request was
// under way survive the answer. An entry received twice changes nothing, as the levels form a set.
void DiscoveryService::ApplyAnswer(const DiscoveryAnswer& answer) {
    for (const std::string& line : answer.LeftOut) {
        FD_LOG_WARNING(LoggingChannel::Debug, "[DiscoverableService] " + line);
    }
    for (const DiscoveryData& entry : answer.Entries) {
        if (entry.Status == PlayerBuildingAvailableStatus::DISCOVERED) {
            m_discovered[entry.Id].insert(entry.Level);
        }
    }
}

bool DiscoveryService::IsDiscovered(Id_IMapObjectType buildingId, int level) const {
    // Uses find and not operator[], which would create an empty level set and so make the query by
    // type alone answer true.
    const auto found = m_discovered.find(buildingId.Value());
    return found != m_discovered.end() && found->second.contains(level);
}

bool DiscoveryService::IsDiscovered(Id_IMapObjectType buildingId) const {
    // The key alone is enough, because a type enters the map only together with a level.
    return m_discovered.contains(buildingId.Value());
}

bool DiscoveryService::IsDiscovered(const WorthData& item) const {
    if (item.Type == WorthType::Building) {
        return IsDiscovered(Id_IMapObjectType(item.Id), item.Level);
    }
    if (item.Type == WorthType::Products) {
        // A product counts as discovered once the building that makes it is; a product the
        // catalogue lacks, or one no building makes, holds nothing back.
        const std::shared_ptr<IProductsData> products =
            m_binder != nullptr && m_binder->HasBinding<IProductsData>()
                ? m_binder->GetInstance<IProductsData>()
                : nullptr;
        const std::shared_ptr<Product> product =
            products != nullptr ? products->GetProduct(item.Id) : nullptr;
        if (product == nullptr || !product->BuildingData) {
            return true;
        }
        // The building has to be discovered at the very level the product names; a lower or higher
        // one does not count.
        return IsDiscovered(Id_IMapObjectType(product->BuildingData->BuildingId),
                            product->BuildingData->Level);
    }
    return true;
}

void DiscoveryService::Init() {
    m_blockedChanges = jSignalOnMapObjectBlockedStateChange->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject, bool blocked) {
            OnBlockedStateChange(mapObject, blocked);
        });
}

void DiscoveryService::Dispose() {
    // From here on unblocked objects are no longer recorded, while the map keeps its contents.
    m_blockedChanges.Disconnect();
    // Replacing the token expires the weak references held by pending uploads, so their answers
    // are dropped. The new token lets a later upload work again.
    m_alive = std::make_shared<bool>(true);
}

void DiscoveryService::OnBlockedStateChange(const std::shared_ptr<IMapObject>& mapObject, bool blocked) {
    if (blocked) {
        return;
    }
    // Has to be read before AddDiscovery, which records the type. With type 12 known at level 1,
    // unblocking its level 2 raises the level signal but not the type signal.
    const bool typeKnown = mapObject != nullptr && IsDiscovered(mapObject->ObjectTypeID());
    AddDiscovery(mapObject);
    // Asked a second time because AddDiscovery may have refused the object, for example for a type
    // id of 0.
    if (mapObject != nullptr && !typeKnown && IsDiscovered(mapObject->ObjectTypeID())) {
        jSignalMapObjectTypeDiscovered->Dispatch(mapObject);
        FD_LOG(LoggingChannel::Debug, "[DiscoverableService] New discovered object type Id" +
                                          std::to_string(mapObject->ObjectTypeID().Value()) + " level " +
                                          std::to_string(mapObject->Level()));
    }
}

void DiscoveryService::AddDiscovery(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        engine::Log::Error("mapObject is null  ");
        return;
    }
    if (mapObject->ObjectTypeID().Value() <= 0) {
        engine::Log::Error("mapObject.ObjectTypeID is null  ");
        return;
    }
    std::set<int>& levels = m_discovered[mapObject->ObjectTypeID().Value()];
    // insert reports false for a level already in the set, so the signal, panel and reward below
    // happen once per type and level.
    if (!levels.insert(mapObject->Level()).second) {
        return;
    }
    // The level is already recorded here, so a listener that asks IsDiscovered gets true.
    jSignalMapObjectLevelDiscovered->Dispatch(mapObject);
    // The level stays recorded and signalled even when the object has no view to show it on: no
    // panel is scheduled then and its discovery reward is not granted.
    MapObjectView* view = m_binder->GetInstance<IGameManager>()->GetMapObjectView(mapObject);
    if (view == nullptr) {
        return;
    }
    // The panel is held back only while a general tutorial exists, is active and is not disabled
    // by the build settings.
    const bool panelAllowed = jBuildSettings->DisableGeneralTutorial() || jGeneralTutorial == nullptr ||
                              !jGeneralTutorial->IsGeneralTutorialActive();
    if (panelAllowed && mapObject->ShowOnDiscover()) {
        jScheduleAfterFlyingObjectSignal->Dispatch(FlyingObjectAttachmentType::Discovery, std::any(view));
    }
    // Stands outside the condition above: the reward is granted even when the panel is held back.
    mapObject->RewardDiscovery();
}

}  // namespace fd
