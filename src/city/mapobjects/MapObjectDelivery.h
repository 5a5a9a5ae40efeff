#pragma once

#include <memory>

namespace fd {

class ICityMap;
class IDepositService;
class IGameCamera;
class IGameManager;
class IMapObject;
class MapObjectView;
class SignalOnMapObjectViewRemoved;

// What a delivery of a whole map object to a consumer reaches; a missing service skips its step.
struct MapObjectDeliveryServices {
    IDepositService* Deposits = nullptr;
    SignalOnMapObjectViewRemoved* ViewRemoved = nullptr;
    IGameManager* Game = nullptr;
    IGameCamera* Camera = nullptr;
};

// Hands `provider` (debris, a decoration) to the first consumer of the deposit service that is not
// fulfilled, not removed and requires it. A platform takes it off the map view
// (SignalOnMapObjectViewRemoved); otherwise it leaves `providerMap`. Either way it happens at every
// delivery, shown consumer or not, so the object is never delivered twice; only the consumer's
// attention refresh and the camera's focus need the consumer's view. False when no consumer takes it.
bool DeliverToRequiringConsumer(const std::shared_ptr<IMapObject>& provider, ICityMap* providerMap,
                                const MapObjectDeliveryServices& services);

// The view a delivery to `consumer` shows: the locked area's own view for a locked area
// (ILockedAreaObject), else the object's view on its sector's map; null without one (or a game).
MapObjectView* FindConsumerView(const IGameManager* game, const IMapObject& consumer);

// What a delivery shows on the consumer's view: its building attention is refreshed and the camera
// focuses on it (no offset).
void ShowDeliveryOn(MapObjectView& consumerView, IGameCamera* camera);

}  // namespace fd
