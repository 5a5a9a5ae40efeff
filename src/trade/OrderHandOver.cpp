/*
 * Gathers what an order takes from the city and the warehouse, writes it into a send record,
 * removes it, and ties the buildings given in return to the server's answer. One shared walk over
 * the Town and Farm maps serves both the list and the count of free buildings. The search for
 * reward room is asynchronous: it keeps its progress in a shared record and runs one placement
 * query at a time, locking each place found so that the next query cannot be given it too.
 */
#include "trade/OrderHandOver.h"

#include <algorithm>
#include <string>
#include <utility>

#include "city/map/IContinuousLocationRetriever.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "core/logging/Logging.h"
#include "player/IPlayerResources.h"

namespace fd {
namespace {

// Both public lookups go through this walk, so they agree on what counts as free. The visitor runs
// inside the loop over the map's own collection, so it must not add or remove map objects; collect
// first and remove afterwards.
template <typename Visit>
void VisitFreeOrderBuildings(const IGameManager& gameManager, int typeId, int level, Visit&& visit) {
    for (const BusinessSectorsTypes sector : {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm}) {
        ICityMap* map = gameManager.GetMap(sector);
        const ICityMap::MapObjects* objects =
            map != nullptr ? map->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr;
        // Covers both a sector without a map and a map that returns no list for the type; the
        // other sector is still visited.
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

// Two matching buildings in Town and three on the Farm give 5, the size FreeOrderBuildings would
// return for the same maps.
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
    // The source is an unordered map, so the order of the product entries is unspecified and
    // nothing should depend on it.
    for (const auto& [product, count] : usedProducts) {
        data.products.push_back({product.Value(), count});
    }
    return data;
}

// The sector is read from each building, so one list may mix Town and Farm. A building whose
// sector has no map is still marked removed.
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

// Takes the answer by value because it is reversed in place. With A, B, C placed, the server
// answers c, b, a; after the reversal index 0 pairs A with a. If the lengths differ, the pairing
// stops at the shorter one and the remaining placed buildings stay uncommitted.
void CommitRewardBuildings(const std::vector<std::shared_ptr<IMapObject>>& placed,
                           std::vector<MapBuildingResponse> answer) {
    std::reverse(answer.begin(), answer.end());
    for (std::size_t i = 0; i < placed.size() && i < answer.size(); ++i) {
        // A gap on either side skips that pair only; the index still advances, so later pairs stay
        // aligned.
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

// Starts the chain and returns; each query's callback starts the next step. With no building to
// place, or none the catalogue knows, `done` runs before this function returns, so callers must be
// ready for that.
void SearchRewardRoom(const RewardRoomServices& services, std::string_view who, BusinessSectorsTypes sector,
                      const std::vector<std::shared_ptr<WorthData>>& rewards, int countObjectsToRemove,
                      std::optional<engine::Vector2Int> start, std::shared_ptr<bool> alive,
                      std::function<void(bool, RewardCells)> done) {
    struct Search {
        std::vector<std::shared_ptr<WorthData>> buildings;
        std::size_t next = 0;
        std::vector<std::pair<engine::Vector2Int, engine::Vector2Int>> locked;  // cell, size
        RewardCells cells;
        int found = 0;
    };
    // Shared by the step and the pending callback, since both outlive this call.
    auto search = std::make_shared<Search>();
    for (const auto& item : rewards) {
        // Each copy becomes an entry of its own, so a reward with an amount of 3 is searched for
        // three times; an amount of 0 adds nothing.
        if (item->Type == WorthType::Building && !item->IgnoreReward) {
            for (int copy = 0; copy < item->Amount; ++copy) {
                search->buildings.push_back(item);
            }
        }
    }
    // The origin is (0, 0) when no start is given; the Camera search type goes with that case.
    const engine::Vector2Int origin = start.value_or(engine::Vector2Int(0, 0));
    const auto type = start ? IContinuousLocationRetriever::SearchType::First
                            : IContinuousLocationRetriever::SearchType::Camera;
    // The services outlive the search while `alive` holds: they are the game's single instances.
    auto step = std::make_shared<std::function<void()>>();
    *step = [services, who = std::string(who), sector, countObjectsToRemove, origin, type, search, step,
             alive = std::move(alive), done = std::move(done)] {
        if (!*alive) {
            return;
        }
        // The locks are released before `done` is called, so its receiver finds the places free
        // again.
        if (search->next >= search->buildings.size()) {
            for (const auto& [cell, size] : search->locked) {
                services.placement.UnlockLocation(cell, size, sector);
            }
            // With 3 copies and 1 building to be removed, 2 places are enough. If more buildings
            // go than come, the right side is negative and the rewards fit even when nothing was
            // found.
            const bool fit =
                search->found >= static_cast<int>(search->buildings.size()) - countObjectsToRemove;
            // The step captures the pointer to itself, a cycle that would keep it and the search
            // alive; clearing it afterwards breaks that. The keys of the cells are plain pointers
            // to the reward records, usable only while those records live.
            done(fit, search->cells);
            *step = nullptr;
            return;
        }
        const std::shared_ptr<WorthData> item = search->buildings[search->next++];
        auto prototype = std::dynamic_pointer_cast<IMapBuilding>(
            services.mapObjectsData.GetByBuildingIdAndLevel(item->Id, item->Level));
        // The copy still counts in the total but never in `found`, so it weighs against the fit.
        // The next step is called directly because no query was made that could call it.
        if (prototype == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Core, who + ". No building " + std::to_string(item->Id) +
                                                   " of level " + std::to_string(item->Level) +
                                                   " for a reward; it gets no place");
            (*step)();
            return;
        }
        const Vector2F dimensions = prototype->Dimensions();
        const engine::Vector2Int size(dimensions.intX(), dimensions.intY());
        const SearchData data = services.placement.GetSearchData(sector, size);
        services.locations.EnqueueGetConstructablePositionAsync(
            origin, data, type,
            [services, search, sector, size, item, step, alive](std::optional<engine::Vector2Int> cell) {
                // Checked again because the owner may have gone while the query was pending.
                if (!*alive) {
                    return;
                }
                if (cell) {
                    // Copies of one reward share a key, so a later cell overwrites an earlier one;
                    // `found` and the lock list still count each copy.
                    search->cells[item.get()] = *cell;
                    ++search->found;
                    services.placement.LockLocation(*cell, size, sector);
                    search->locked.emplace_back(*cell, size);
                }
                if (*step) {
                    (*step)();
                }
            });
    };
    (*step)();
}

}  // namespace fd
