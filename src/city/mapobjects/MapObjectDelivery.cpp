/*
 * Hands a map object over to a consumer that requires it, then shows the result on screen.
 * DeliverToRequiringConsumer picks the consumer, gives it the object and takes the object off the
 * map; only then does it ask FindConsumerView for a view and pass that to ShowDeliveryOn. The
 * display half can come up empty without changing the outcome. No state is kept between calls.
 */
#include "city/mapobjects/MapObjectDelivery.h"

#include <optional>

#include "city/mapobjects/IPlatformMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ILockedAreaObject.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IRequirementsProvider.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

bool DeliverToRequiringConsumer(const std::shared_ptr<IMapObject>& provider, ICityMap* providerMap,
                                const MapObjectDeliveryServices& services) {
    if (services.Deposits == nullptr || provider == nullptr) {
        return false;
    }
    const DepositRolePair<IRequirementsProvider>* chosen = nullptr;
    for (const DepositRolePair<IRequirementsProvider>& pair : services.Deposits->MapObjectConsumers()) {
        if (pair.role == nullptr || pair.mapObject == nullptr || pair.mapObject->IsRemovedBuilding()) {
            continue;
        }
        // A consumer without IFulfillable has no fulfilled state, so Requires alone decides for
        // it.
        const auto* fulfillable = dynamic_cast<const IFulfillable*>(pair.role);
        if ((fulfillable != nullptr && fulfillable->IsFulfilled()) || !pair.role->Requires(*provider)) {
            continue;
        }
        // List order decides: with a fulfilled first entry and two later ones that both require
        // the provider, the second entry gets it and the third is never asked.
        chosen = &pair;
        break;
    }
    if (chosen == nullptr) {
        return false;
    }
    IRequirementsProvider* consumer = chosen->role;
    // Role and object are copied out before the hand-over, and `chosen` is not read after this.
    const std::shared_ptr<IMapObject> consumerObject = chosen->mapObject;
    consumer->AddRequiredMapObject(provider);
    // The branch depends on the consumer's type alone: for a platform `providerMap` stays
    // untouched, even when there is no signal to dispatch.
    if (dynamic_cast<const IPlatformMapObject*>(consumerObject.get()) != nullptr) {
        if (services.ViewRemoved != nullptr) {
            services.ViewRemoved->Dispatch(provider);
        }
    } else if (providerMap != nullptr) {
        providerMap->RemoveMapObject(provider);
    }
    MapObjectView* consumerView = FindConsumerView(services.Game, *consumerObject);
    if (consumerView != nullptr) {
        ShowDeliveryOn(*consumerView, services.Camera);
    }
    return true;
}

MapObjectView* FindConsumerView(const IGameManager* game, const IMapObject& consumer) {
    if (game == nullptr) {
        return nullptr;
    }
    const auto sector = static_cast<BusinessSectorsTypes>(consumer.SectorId().Value());
    // A locked area is looked up by sector and area id, not by MapID.
    if (const auto* area = dynamic_cast<const ILockedAreaObject*>(&consumer)) {
        return game->GetLockedSectorView(sector, area->LockedAreaId());
    }
    CityMapView* mapView = game->GetMapView(sector);
    return mapView != nullptr ? mapView->GetMapObjectById(consumer.MapID()) : nullptr;
}

void ShowDeliveryOn(MapObjectView& consumerView, IGameCamera* camera) {
    // A view without an attention component still gets the camera focus.
    if (IBuildingAttentionComponent* attention = consumerView.AttentionComponent()) {
        attention->UpdateAttentionView();
    }
    if (camera != nullptr) {
        camera->FocusOnMapObject(&consumerView, std::nullopt);
    }
}

}  // namespace fd
