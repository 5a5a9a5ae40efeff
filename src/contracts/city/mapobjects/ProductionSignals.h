#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;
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

}  // namespace fd
