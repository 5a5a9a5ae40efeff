#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contracts/player/BalanceRecords.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class IContinuousLocationRetriever;
class IGameManager;
class IMapObject;
class IMapObjectPlacementService;
class IMapObjectsData;
class IPlayerResources;
class Product;
struct MapBuildingResponse;
struct UsedReward;

// What the order desk and the seaport share when an order hands buildings and products over and
// its reward buildings come back from the server. Main thread only.

// The unblocked buildings of that type and exactly that level that an order may take, those of the
// Town map first, then the Farm map's.
std::vector<std::shared_ptr<IMapObject>> FreeOrderBuildings(const IGameManager& gameManager, int typeId,
                                                            int level);
// Their number, without making the list.
int CountFreeOrderBuildings(const IGameManager& gameManager, int typeId, int level);
// The send record of the buildings given up (type, level, sector, cell; null entries left out) and
// the products used, in map order; the desk's own fields keep their defaults.
SendOrderData MakeSendOrderData(const std::vector<std::shared_ptr<IMapObject>>& toRemove,
                                const std::unordered_map<Id<Product>, int>& usedProducts);
// Marks each building removed and takes it off the map of its sector.
void RemoveHandedOverBuildings(IGameManager& gameManager,
                               const std::vector<std::shared_ptr<IMapObject>>& toRemove);
// Takes the used products from the warehouse; nothing when there are none.
void RemoveHandedOverProducts(IPlayerResources& resources,
                              const std::unordered_map<Id<Product>, int>& usedProducts);
// The server lists the reward buildings it made in the reverse order of the sent rewards: the
// i-th placed building takes the i-th answer from the end, committing its map id and model.
void CommitRewardBuildings(const std::vector<std::shared_ptr<IMapObject>>& placed,
                           std::vector<MapBuildingResponse> answer);
// The record a reward building placed for an order is reported with: its type, level, cell and
// sector, claimed in full, without a reward id.
UsedReward PlacedRewardRecord(const IMapObject& placed);

// Where the reward buildings of an order found room, by reward record (one cell per record: the
// last copy's).
using RewardCells = std::map<const WorthData*, engine::Vector2Int>;
// The services a search for reward room asks.
struct RewardRoomServices {
    IMapObjectsData& mapObjectsData;
    IMapObjectPlacementService& placement;
    IContinuousLocationRetriever& locations;
};
// Looks for room on `sector`'s map for every copy of every building reward that is not ignored,
// one search after another: from `start` taking the first place found when one is given, else
// from the camera. Each place found stays locked until the last search ends; then all are
// unlocked and `done` gets whether the rewards fit (all but `countObjectsToRemove` of the copies,
// since the buildings handed over make room) and the cells found. A reward whose building the
// catalogue lacks gets no place, logged with `who` ("OrderDesk"). Nothing is called once `alive`
// is false.
void SearchRewardRoom(const RewardRoomServices& services, std::string_view who, BusinessSectorsTypes sector,
                      const std::vector<std::shared_ptr<WorthData>>& rewards, int countObjectsToRemove,
                      std::optional<engine::Vector2Int> start, std::shared_ptr<bool> alive,
                      std::function<void(bool, RewardCells)> done);

}  // namespace fd
