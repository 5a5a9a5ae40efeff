#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/signals/Signal.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

class IMapObject;
class IProduceSlot;
class IProducingItemData;

// A production start as a production building reports it: the building type id, the building's
// name and the recipe started.
struct ProductionStartInfo {
    ProductionStartInfo() = default;
    ProductionStartInfo(int buildingId, std::string buildingName, std::shared_ptr<IProducingItemData> recipe)
        : BuildingId(buildingId),
          BuildingName(std::move(buildingName)),
          ProducingItemData(std::move(recipe)) {}

    int BuildingId = 0;
    std::string BuildingName;
    std::shared_ptr<IProducingItemData> ProducingItemData;
};

// The signals of production buildings.

// The player took finished products out of a production slot, or skipped the slot's remaining
// time (the products are then granted at once): the building, the product id and the amount,
// dispatched after the products and their experience were added to the player.
class OnProductProduceAndCollectSignal : public signals::Signal<std::shared_ptr<IMapObject>, int, int> {};

// Production of a recipe started in a slot, after the start request was sent to the server.
class SignalOnStartProduceGoodOnFactory : public signals::Signal<ProductionStartInfo> {};

// The server gave a started run its id: the slot.
class StartProductionSignal : public signals::Signal<std::shared_ptr<IProduceSlot>> {};

// A slot's timer ran out (the server is asked to confirm): the slot and the building's map id.
class ProductReadySignal : public signals::Signal<std::shared_ptr<IProduceSlot>, Id_IMapObject> {};

// The server confirmed a finished run of a factory: the factory's map id.
class SignalFactoryProduceSlotFinished : public signals::Signal<Id_IMapObject> {};

// The server confirmed a finished run of a mine: the mine's map id and the slot, then the map id
// alone.
class SignalMineShipSlot : public signals::Signal<Id_IMapObject, std::shared_ptr<IProduceSlot>> {};
class SignalOnMineProduceSlotFinished : public signals::Signal<Id_IMapObject> {};

// A factory slot's product is to be shipped: the map id and the slot's position. Bound; nothing
// dispatches it yet.
class FactoryShipSlotSignal : public signals::Signal<Id_IMapObject, Id<IProduceSlot>> {};

// The production panel of a building was shown (true) or hidden (false): its map id.
class ApplyFilterToReadyProducts : public signals::Signal<Id_IMapObject, bool> {};

// The ready-product icons over a building. Bound; nothing dispatches them yet.
class RemoveProductSlotSignal : public signals::Signal<std::shared_ptr<IProduceSlot>> {};
class CollectProductAboveBuildingStartSignal : public signals::Signal<std::shared_ptr<IProduceSlot>> {};
class CollectProductAboveBuildingCompleteSignal : public signals::Signal<std::shared_ptr<IProduceSlot>> {};

// The entertainment buildings' production: the map id. Bound; nothing dispatches them yet.
class StartEntertainmentProductionSignal : public signals::Signal<Id_IMapObject> {};
class EndEntertainmentProductionSignal : public signals::Signal<Id_IMapObject> {};
class SignalEntertainmentBuildingNeedToShipMoney : public signals::Signal<Id_IMapObject> {};

// A recipe was chosen for a field. Bound; nothing dispatches it yet.
class AgriculturalPlantSelectedSignal : public signals::Signal<std::shared_ptr<IProducingItemData>> {};

// Dragging an item of the generator booster panel: OnItemDragStartedSignal and OnItemDragEndedSignal
// (contracts/camera/InputLayerSignals.h).

}  // namespace fd
