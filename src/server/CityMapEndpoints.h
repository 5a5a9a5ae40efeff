#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/server/ICityMapEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

class IGameManager;
class IUserCity;

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The ICityMapEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class CityMapEndpoints : public ICityMapEndpoints, public EndpointFamily {
public:
    // Binds this family under ICityMapEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void LoadGlobalCityMap(Id<IUserCity> userCityId, Id<IPlayerProfile> userId, int businessSectorId,
                           std::function<void(std::shared_ptr<IGlobalCityMap>)> successCallback) override;
    void LoadBusinessSectorMap(const LoadCityMapResponseModel& responseModel) override;
    void LoadSubSectors(Id<IUserCity> userCityId,
                        std::function<void(std::shared_ptr<CitySubLockedMap>)> callback) override;
    void UnlockSubSector(Id<IUserCity> userCityId, const CityLockedSector& sector,
                         std::function<void(std::vector<UnlockSectorResponse>)> successCallback) override;
    void UnlockSubSectors(Id<IUserCity> userCityId, const std::vector<int>& sectorsIds,
                          std::function<void(std::vector<UnlockSectorsResponse>)> successCallback) override;
    void SubSectorDowngrade(Id<IUserCity> userCityId, Id<ILockedSector> subSectorId) override;
    void UnlockTutorialSubSector(Id<IUserCity> userCityId, Id<ILockedSector> subSectorId,
                                 std::function<void(bool)> successCallback) override;
    void RenameCity(const std::string& cityName, Id<IUserCity> cityId,
                    std::function<void(bool)> callback) override;
    void GetTiles() override;
    void LoadAdornments(std::function<void(std::vector<AdornmentData::DataBySector>)> callback) override;
    void LoadDebris(int debrisId, std::function<void(LoadDebrisResponse)> onComplete) override;
    void GetMinePartitions(std::function<void(std::vector<MinePartitionData>)> callback) override;
    void RemoveChest(int idChest, std::function<void()> callback) override;
    void GetHouseUpgrades(std::function<void(std::vector<HouseUpgradeData>)> callback) override;
    void GetBuildingsShopData(std::function<void(std::vector<BuildingSectorData>)> callback) override;
    void GetTerrainShopData(std::function<void(std::vector<BuildingSectorData>)> callback) override;
    void GetClouds(std::function<void(std::vector<CloudData>)> callback) override;
    void CloudOpen(int id) override;
    void DebugUnlockSector(int businessSectorId, std::function<void()> callback) override;
    void DebugDisableObstacles(int businessSectorId, std::function<void()> callback) override;
    void LoadCityAreaData(std::shared_ptr<ICityAreaData> cityAreaData,
                          std::function<void(std::shared_ptr<ICityAreaData>)> onSuccess) override;
    void LoadBuildingInstancesUnlockData(
        std::function<void(std::vector<BuildingInstanceUnlockInfo>)> callback) override;
    void GetHappinessInfo(std::function<void(int)> callback) override;
    void ConstructRoad(int businessSectorId, int type, const std::vector<int>& oldMapIds,
                       const std::vector<engine::Vector2Int>& positionsList,
                       std::function<void(CreateRoadResponse)> onSuccess) override;
    void ConstructTutorialRoad(int businessSectorId, int type, const std::vector<int>& oldMapIds,
                               const std::vector<engine::Vector2Int>& positionsList,
                               std::function<void(CreateRoadResponse)> onSuccess) override;
    void ConstructAdornment(int businessSectorId, int type,
                            const std::vector<engine::Vector2Int>& positionsList,
                            std::function<void(CreateRoadResponse)> onSuccess) override;
    void ConstructTutorialAdornment(int businessSectorId, int type,
                                    const std::vector<engine::Vector2Int>& positionsList,
                                    std::function<void(CreateRoadResponse)> onSuccess) override;
    void DeleteRoad(const std::vector<Vector2F>& positions, int sectorId,
                    std::function<void(DeleteRoadResponse)> onSuccess) override;
    void RemoveAdornments(int sectorId, int type, const std::vector<Vector2F>& positions,
                          std::function<void(std::map<int, int>)> callback) override;

    // The city whose id a road deletion and a production skip send: the game manager's current city,
    // else the context's one city.
    IGameManager* jGameManager = nullptr;
    IUserCity* jUserCity = nullptr;

private:
    // "/v1/user/map?type=<sector>&player_id=<user>".
    static std::string CityMapPath(int businessSectorId, Id<IPlayerProfile> userId);
    // A road run (POST `path`: "city_id", "business_sector_id", "coordinates", "building_id",
    // header "city-id") and an adornment run (POST `path` + type: "sector_id", "positions").
    void SendRoad(const char* path, int businessSectorId, int type,
                  const std::vector<engine::Vector2Int>& positionsList,
                  std::function<void(CreateRoadResponse)> onSuccess);
    void SendAdornment(const char* path, int businessSectorId, int type,
                       const std::vector<engine::Vector2Int>& positionsList,
                       std::function<void(CreateRoadResponse)> onSuccess);
};

}  // namespace fd
