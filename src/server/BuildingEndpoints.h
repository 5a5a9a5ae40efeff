#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/IBuildingEndpoints.h"
#include "server/EndpointFamily.h"
#include "server/SubCommunicatorBuildingBaseData.h"
#include "vocabulary/AnswerResult.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class IQueltAnalytics;
class IGameManager;
class IUserCity;

// The IBuildingEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class BuildingEndpoints : public IBuildingEndpoints, public EndpointFamily {
public:
    // Binds this family under IBuildingEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void ConstructMapObject(int businessSectorId, int buildingId, engine::Vector2Int buildingPosition,
                            std::function<void(SuccessfulBuildResponse)> onSuccess, int level,
                            int isFree) override;
    void ConstructTutorialMapObject(int businessSectorId, int buildingId, engine::Vector2Int buildingPosition,
                                    std::function<void(SuccessfulBuildResponse)> onSuccess) override;
    void SyncBuilding(int buildingMapId, engine::Vector2Int position, MapObjectintTypes type, int level,
                      Id<IBusinessSector> businessSectorId, SyncCallback onSuccess) override;
    void SyncTutorialBuilding(int buildingMapId, SyncCallback onSuccess) override;
    void StartBuildingMerge(int removeMapId, int targetMapId, Vector2F oldPosition, Vector2F newPosition,
                            Id<IBusinessSector> businessSectorId, bool fromShop,
                            SyncCallback onSuccess) override;
    void BuildingMerge(int removeMapId, int targetMapId, Vector2F oldPosition, Vector2F newPosition,
                       Id<IBusinessSector> businessSectorId, bool fromShop, SyncCallback onSuccess) override;
    void BuildingTutorialMerge(int removeMapId, int targetMapId, int actionId,
                               SyncCallback onSuccess) override;
    void BuildingRotate(const std::string& buildingMapId, int direction, Vector2F position,
                        Id<IBusinessSector> businessSectorId, SyncCallback onSuccess) override;
    void BuildingRemove(const std::string& buildingMapId, std::function<void(bool)> onSuccess) override;
    void BuildingRestore(int businessSectorId, engine::Vector2Int buildingPosition, int buildingMapId,
                         std::function<void(int)> onSuccess) override;
    void BuildingTutorialRestore(int businessSectorId, engine::Vector2Int buildingPosition, int buildingMapId,
                                 std::function<void(int)> onSuccess) override;
    void BuildingSkip(MapIdFunction getMapId, std::function<void(SkipAnswer)> onSuccess) override;
    void UpgradeMapObject(int buildingMapId, std::function<void()> onSuccess) override;
    void PushUpgradeProduct(MapIdFunction mapId, fd::Id<Product> productId,
                            std::function<void()> onSuccess) override;
    void DropProductOnTheMap(fd::Id<Product> productId, const std::vector<engine::Vector2Int>& positions,
                             int sectorId, std::function<void(int mapId)> onDropped,
                             std::function<void()> onFailed) override;
    void MoveMapObject(int mapId, engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                       MapObjectintTypes type, int level, Id<IBusinessSector> businessSectorId,
                       MoveCallback onSuccess, std::function<void()> notSuccess) override;
    void MoveTutorialMapObject(MapIdFunction mapId, Vector2F newPosition, MoveCallback onSuccess) override;
    void RepairBuilding(Id_IMapObject mapId, std::function<void()> onServerConfirmedRepair) override;
    void RepairTutorialBuilding(Id_IMapObject mapId, std::function<void()> onServerConfirmedRepair) override;
    void RepairBuilding(int mapId, const std::vector<std::shared_ptr<IMapObject>>& buildings,
                        const std::vector<std::shared_ptr<Product>>& products,
                        std::function<void()> onComplete) override;
    void RepairTutorialBuilding(Id_IMapObject mapId,
                                const std::vector<std::shared_ptr<IMapObject>>& buildings,
                                const std::vector<std::shared_ptr<Product>>& products,
                                std::function<void()> onServerConfirmedRepair) override;
    void BuildingsConditionStatus(
        std::function<void(std::map<int, std::vector<ConditionStatus>>)> onComplete) override;
    void GetSwappedBuildings(std::function<void(std::vector<SwappedPlayerBuildingsData>)> callback) override;
    void SendSwappedBuilding(int sourceId, int targetId,
                             const std::vector<ItemBuildingModel>& hiddenOnMap) override;
    void ClaimCollectable(int debrisId, int level, engine::Vector2Int vector, int bssid,
                          const std::vector<UsedReward>& sendRewards,
                          std::function<void(std::vector<MapObjectData>)> callback,
                          std::function<void(std::string)> onError) override;
    void ClaimMinePartition(int mineId, int level, engine::Vector2Int position, int bssId, int partitionId,
                            bool mustBeDeleted, const std::vector<std::shared_ptr<MineRewardData>>& rewards,
                            std::function<void(std::vector<MapBuildingResponse>)> callback) override;
    void SplitMapBuilding(int mapId, engine::Vector2Int source, int businessSectorId,
                          const std::vector<engine::Vector2Int>& pointsNearCamera,
                          std::function<void(std::vector<MapBuildingResponse>)> onComplete) override;
    // The "partition" text of a mine claim.
    static std::string PartitionText(int partitionId, bool mustBeDeleted,
                                     const std::vector<std::shared_ptr<MineRewardData>>& rewards);

    // POST to `url` ("/v1/purchase/offer/buy/<offer id>" or "/v1/event/buy"): "token", "orderId",
    // "debug" = "0". The answer is a flat object of texts: "status" "success" calls back true;
    // any other status reports the failed purchase to analytics (with the answer's "message"; the
    // order id only as its MD5, never in the clear) and calls back false. An answer without
    // "status", or without "message" when it failed, fails the request.
    void BuyProduct(int productId, const std::string& token, const std::string& orderId,
                    std::function<void(int productId, bool success)> callback, const std::string& url);

    IQueltAnalytics* jQueltAnalytics = nullptr;
    // The city whose id a construction sends: the game manager's current city, else the context's
    // one city.
    IGameManager* jGameManager = nullptr;
    IUserCity* jUserCity = nullptr;

private:
    // A move answer read at once; JSON that is no object gives an empty answer.
    AnswerResult ReadMoveAnswer(const std::string& answer, const MoveCallback& onSuccess);

    SubCommunicatorBuildingBaseData m_buildingBaseData{*this};
};

}  // namespace fd
