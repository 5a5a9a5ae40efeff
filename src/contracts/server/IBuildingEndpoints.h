#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class IBusinessSector;
class IMapObject;
class MineRewardData;
class Product;
struct ConditionStatus;
struct ItemBuildingModel;
struct MapBuildingResponse;
struct MapObjectData;
struct MoveMapObjectResponce;
struct SkipAnswer;
struct SuccessfulBuildResponse;
struct SwappedPlayerBuildingsData;
struct SyncBuildingResponse;
struct UsedReward;

// What happens to one building of the city map: "/v1/user/building..." and its tutorial twins
// under "/v1/tutorial/". Paths carry the absolute value of a map id (a temporary id -3 travels as
// 3). A failed request goes to the common error handler and calls no callback. Main thread only.
class IBuildingEndpoints {
public:
    using MapIdFunction = std::function<std::string()>;
    using SyncCallback = std::function<void(SyncBuildingResponse)>;
    using MoveCallback = std::function<void(MoveMapObjectResponce)>;

    virtual ~IBuildingEndpoints() = default;

    // POST "/v1/user/building": "building_id", "business_sector_id", "city_id", "x", "y", "level",
    // "is_free"; read on a worker.
    virtual void ConstructMapObject(int businessSectorId, int buildingId, engine::Vector2Int buildingPosition,
                                    std::function<void(SuccessfulBuildResponse)> onSuccess, int level,
                                    int isFree) = 0;
    // POST "/v1/tutorial/building": as above without "level" and "is_free".
    virtual void ConstructTutorialMapObject(int businessSectorId, int buildingId,
                                            engine::Vector2Int buildingPosition,
                                            std::function<void(SuccessfulBuildResponse)> onSuccess) = 0;
    // GET "/v1/user/building/<id>": "level", "business_sector_id", "x", "y", "type".
    virtual void SyncBuilding(int buildingMapId, engine::Vector2Int position, MapObjectintTypes type,
                              int level, Id<IBusinessSector> businessSectorId, SyncCallback onSuccess) = 0;
    // GET "/v1/tutorial/building/<id>".
    virtual void SyncTutorialBuilding(int buildingMapId, SyncCallback onSuccess) = 0;
    // PUT "/v1/user/building/<target>": "timer_build_merge" from the shop, else "timer_merge";
    // the source id with its sign.
    virtual void StartBuildingMerge(int removeMapId, int targetMapId, Vector2F oldPosition,
                                    Vector2F newPosition, Id<IBusinessSector> businessSectorId, bool fromShop,
                                    SyncCallback onSuccess) = 0;
    // PUT "/v1/user/building/<target>": "build_merge" from the shop, else "merge"; the absolute
    // source id.
    virtual void BuildingMerge(int removeMapId, int targetMapId, Vector2F oldPosition, Vector2F newPosition,
                               Id<IBusinessSector> businessSectorId, bool fromShop,
                               SyncCallback onSuccess) = 0;
    // PUT "/v1/tutorial/building/<target>": "build_merge" when removeMapId is negative, else
    // "merge"; "source_building_id" with its sign, "action_id".
    virtual void BuildingTutorialMerge(int removeMapId, int targetMapId, int actionId,
                                       SyncCallback onSuccess) = 0;
    // PUT "/v1/user/building/<buildingMapId>": "rotate", "direction", "target_x", "target_y", "bss_id".
    virtual void BuildingRotate(const std::string& buildingMapId, int direction, Vector2F position,
                                Id<IBusinessSector> businessSectorId, SyncCallback onSuccess) = 0;
    // PUT "/v1/user/building/<buildingMapId>": "remove"; the answer is a boolean word.
    virtual void BuildingRemove(const std::string& buildingMapId, std::function<void(bool)> onSuccess) = 0;
    // PUT "/v1/user/building/<id>": "restore", "sector_id", "x", "y"; the callback gets the map id
    // as given.
    virtual void BuildingRestore(int businessSectorId, engine::Vector2Int buildingPosition, int buildingMapId,
                                 std::function<void(int)> onSuccess) = 0;
    virtual void BuildingTutorialRestore(int businessSectorId, engine::Vector2Int buildingPosition,
                                         int buildingMapId, std::function<void(int)> onSuccess) = 0;
    // PUT "/v1/user/building/<GetMapId()>": "skip", "id" = GetMapId(); both read when the request
    // leaves the queue.
    virtual void BuildingSkip(MapIdFunction getMapId, std::function<void(SkipAnswer)> onSuccess) = 0;
    // PUT "/v1/user/building/<id>": "upgrade".
    virtual void UpgradeMapObject(int buildingMapId, std::function<void()> onSuccess) = 0;
    // PUT "/v1/user/building/<mapId()>": "upgrade_products", "product_id"; the path is read when
    // the request leaves the queue.
    virtual void PushUpgradeProduct(MapIdFunction mapId, fd::Id<Product> productId,
                                    std::function<void()> onSuccess) = 0;
    // POST "/v1/user/product/drop": "product_id", "position" = the JSON list
    // [{"sector_id": sectorId, "x": X, "y": Y}, ...] of the cells where the product's building was
    // put. `onDropped` gets the map id ("id") the server gave the building. `onFailed` runs when the
    // request fails (an answer without a map id fails it), before the error handling takes over.
    // Without an implementation of its own the request is not sent and fails at once.
    virtual void DropProductOnTheMap(fd::Id<Product> /*productId*/,
                                     const std::vector<engine::Vector2Int>& /*positions*/, int /*sectorId*/,
                                     std::function<void(int mapId)> /*onDropped*/,
                                     std::function<void()> onFailed) {
        if (onFailed) {
            onFailed();
        }
    }
    // PUT "/v1/user/building/<id>": "moving", "source_x", "source_y", "target_x", "target_y",
    // "bss_id", "type", "level". An answer holding "status":409 calls notSuccess instead.
    virtual void MoveMapObject(int mapId, engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                               MapObjectintTypes type, int level, Id<IBusinessSector> businessSectorId,
                               MoveCallback onSuccess, std::function<void()> notSuccess) = 0;
    // PUT "/v1/tutorial/building/<mapId()>": "moving", "x", "y".
    virtual void MoveTutorialMapObject(MapIdFunction mapId, Vector2F newPosition, MoveCallback onSuccess) = 0;
    // POST "/v1/user/building-repair": "id" with its sign.
    virtual void RepairBuilding(Id_IMapObject mapId, std::function<void()> onServerConfirmedRepair) = 0;
    virtual void RepairTutorialBuilding(Id_IMapObject mapId,
                                        std::function<void()> onServerConfirmedRepair) = 0;
    // The same with "item_collection" when buildings or products are given.
    virtual void RepairBuilding(int mapId, const std::vector<std::shared_ptr<IMapObject>>& buildings,
                                const std::vector<std::shared_ptr<Product>>& products,
                                std::function<void()> onComplete) = 0;
    virtual void RepairTutorialBuilding(Id_IMapObject mapId,
                                        const std::vector<std::shared_ptr<IMapObject>>& buildings,
                                        const std::vector<std::shared_ptr<Product>>& products,
                                        std::function<void()> onServerConfirmedRepair) = 0;
    // GET "/v1/user/building/unlock-conditions": building type -> its conditions' states.
    virtual void BuildingsConditionStatus(
        std::function<void(std::map<int, std::vector<ConditionStatus>>)> onComplete) = 0;
    // GET "/v1/user/swap": the swaps already applied to the player's buildings, read on a worker.
    virtual void GetSwappedBuildings(
        std::function<void(std::vector<SwappedPlayerBuildingsData>)> callback) = 0;
    // POST "/v1/user/swap/release": "source_building_id", "target_building_id" and "vail", the
    // buildings a swap released from locked sectors as one compact JSON array. No answer is read.
    virtual void SendSwappedBuilding(int sourceId, int targetId,
                                     const std::vector<ItemBuildingModel>& hiddenOnMap) = 0;
    // POST "/v1/user/building/claim": "building_id" (the claimable object's map id, with its sign),
    // "x", "y" (its cell), "building_level", "bss_id" and "reward" (the used rewards, indented JSON,
    // written when the call is made). The answer, the map objects the server made for the rewards
    // claimed, is read on a worker; `callback` may be none. A failure goes to the common error
    // handler; `onError` is kept for the callers that pass one and is never called.
    virtual void ClaimCollectable(int debrisId, int level, engine::Vector2Int vector, int bssid,
                                  const std::vector<UsedReward>& sendRewards,
                                  std::function<void(std::vector<MapObjectData>)> callback,
                                  std::function<void(std::string)> onError) = 0;
    // POST "/v1/user/building/mine": "building_id" (the rock's building type id), "building_level",
    // "x", "y" (its cell), "bss_id" and "partition", the text {"id": <partitionId>, "need_to_delete":
    // 0 or 1, "reward": [{"id", "building_id", "building_level", "claimed", "x", "y"}, ...]} written
    // when the call is made. The answer, the buildings the server made for the claimed rewards, is
    // read on a worker; `callback` may be none.
    virtual void ClaimMinePartition(int mineId, int level, engine::Vector2Int position, int bssId,
                                    int partitionId, bool mustBeDeleted,
                                    const std::vector<std::shared_ptr<MineRewardData>>& rewards,
                                    std::function<void(std::vector<MapBuildingResponse>)> callback) = 0;
    // PUT "/v1/user/building/<|mapId|>": "action" "split", "source_x", "source_y" (the building's
    // cell), "points" (the cells chosen for the two buildings of the level below, as the cell list
    // text: `[{ "x": 12, "y": 30},{ "x": 13, "y": 30}]`, "[]" for none) and "bss_id". The answer, the
    // buildings the server made in its place, is read on a worker; `onComplete` may be none.
    virtual void SplitMapBuilding(int mapId, engine::Vector2Int source, int businessSectorId,
                                  const std::vector<engine::Vector2Int>& pointsNearCamera,
                                  std::function<void(std::vector<MapBuildingResponse>)> onComplete) = 0;
};

}  // namespace fd
