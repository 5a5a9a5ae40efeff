#include "trade/OrderHandOver.h"

#include <algorithm>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "player/IPlayerResources.h"

namespace fd {
namespace {

template <typename Visit>
void VisitFreeOrderBuildings(const IGameManager& gameManager, int typeId, int level, Visit&& visit) {
    for (const BusinessSectorsTypes sector : {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm}) {
        ICityMap* map = gameManager.GetMap(sector);
        const ICityMap::MapObjects* objects =
            map != nullptr ? map->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr;
        if (objects == nullptr) {
            continue;
        }
        for (const auto& object : *objects) {
            if (object != nullptr && object->Level() == level && !object->IsBlocked()) {
                visit(object);
            }
        }
    }
}

}  // namespace

std::vector<std::shared_ptr<IMapObject>> FreeOrderBuildings(const IGameManager& gameManager, int typeId,
                                                            int level) {
    std::vector<std::shared_ptr<IMapObject>> found;
    VisitFreeOrderBuildings(gameManager, typeId, level,
                            [&found](const std::shared_ptr<IMapObject>& object) { found.push_back(object); });
    return found;
}

int CountFreeOrderBuildings(const IGameManager& gameManager, int typeId, int level) {
    int count = 0;
    VisitFreeOrderBuildings(gameManager, typeId, level,
                            [&count](const std::shared_ptr<IMapObject>&) { ++count; });
    return count;
}

SendOrderData MakeSendOrderData(const std::vector<std::shared_ptr<IMapObject>>& toRemove,
                                const std::unordered_map<Id<Product>, int>& usedProducts) {
    SendOrderData data;
    for (const auto& object : toRemove) {
        if (object == nullptr) {
            continue;
        }
        const Vector2F position = object->MapPosition();
        data.buildings.push_back({position.intX(), position.intY(), object->SectorId().Value(),
                                  object->ObjectTypeID().Value(), object->Level()});
    }
    for (const auto& [product, count] : usedProducts) {
        data.products.push_back({product.Value(), count});
    }
    return data;
}

void RemoveHandedOverBuildings(IGameManager& gameManager,
                               const std::vector<std::shared_ptr<IMapObject>>& toRemove) {
    for (const auto& object : toRemove) {
        if (object == nullptr) {
            continue;
        }
        object->Removed(true);
        if (ICityMap* map =
                gameManager.GetMap(static_cast<BusinessSectorsTypes>(object->SectorId().Value()))) {
            map->RemoveMapObject(object);
        }
    }
}

void RemoveHandedOverProducts(IPlayerResources& resources,
                              const std::unordered_map<Id<Product>, int>& usedProducts) {
    if (usedProducts.empty()) {
        return;
    }
    IPlayerResources::ProductMap products;
    for (const auto& [product, count] : usedProducts) {
        products.emplace_back(product.Value(), count);
    }
    resources.RemoveProducts(&products);
}

void CommitRewardBuildings(const std::vector<std::shared_ptr<IMapObject>>& placed,
                           std::vector<MapBuildingResponse> answer) {
    std::reverse(answer.begin(), answer.end());
    for (std::size_t i = 0; i < placed.size() && i < answer.size(); ++i) {
        if (answer[i].Building == nullptr || placed[i] == nullptr) {
            continue;
        }
        placed[i]->CommitBuilding(answer[i].Building->MapID());
        if (auto building = std::dynamic_pointer_cast<IMapBuilding>(placed[i])) {
            building->SyncServerModel(answer[i].Building.get());
        }
    }
}

UsedReward PlacedRewardRecord(const IMapObject& placed) {
    UsedReward used;
    used.Id = placed.ObjectTypeID().Value();
    used.Level = placed.Level();
    used.X = placed.MapPosition().intX();
    used.Y = placed.MapPosition().intY();
    used.RewardId = 0;
    used.Claimed = RewardPartitionState::Completed;
    used.SectorId = placed.SectorId().Value();
    return used;
}

}  // namespace fd
