#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "contracts/player/BalanceRecords.h"
#include "vocabulary/Id.h"

namespace fd {

class IGameManager;
class IMapObject;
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

}  // namespace fd
