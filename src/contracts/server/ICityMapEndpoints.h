#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/AdornmentData.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class ICityAreaData;
class IGlobalCityMap;
class ILockedSector;
class IPlayerProfile;
class MinePartitionData;
class IUserCity;
struct BuildingInstanceUnlockInfo;
struct BuildingSectorData;
struct CityLockedSector;
struct CitySubLockedMap;
struct CloudData;
struct CreateRoadResponse;
struct HouseUpgradeData;
struct DeleteRoadResponse;
struct LoadCityMapResponseModel;
struct LoadDebrisResponse;
struct UnlockSectorResponse;
struct UnlockSectorsResponse;

// The city as the server keeps it and its larger structure: the sector maps and the global map,
// the locked sub-sectors, the city's name, the building and terrain shops and tiles, the clouds, the areas,
// the building instance unlocks, the happiness, road and decoration construction and removal, and two
// developer commands. A failed request goes to the common error handler and calls no callback, except
// RenameCity, which calls back false. Main thread only.
class ICityMapEndpoints {
public:
    virtual ~ICityMapEndpoints() = default;

    // GET "/v1/user/map?type=<sector>&player_id=<user>", read on a worker; userCityId is not sent.
    virtual void LoadGlobalCityMap(Id<IUserCity> userCityId, Id<IPlayerProfile> userId, int businessSectorId,
                                   std::function<void(std::shared_ptr<IGlobalCityMap>)> successCallback) = 0;
    // GET "/v1/user/map?type=<sector>&player_id=<user>", read on a worker; the model's callback
    // gets the map. A model without a callback is a caller's fault: logged, nothing is sent.
    virtual void LoadBusinessSectorMap(const LoadCityMapResponseModel& responseModel) = 0;
    // GET "/v1/user/locked-sector/<city>", read on a worker.
    virtual void LoadSubSectors(Id<IUserCity> userCityId,
                                std::function<void(std::shared_ptr<CitySubLockedMap>)> callback) = 0;
    // PUT "/v1/user/locked-sector/<sector id>" with the header "city-id" and "sectorID"; the answer
    // is logged on the debug log and read on a worker. A sector without its LockedSector is logged
    // and not sent.
    virtual void UnlockSubSector(Id<IUserCity> userCityId, const CityLockedSector& sector,
                                 std::function<void(std::vector<UnlockSectorResponse>)> successCallback) = 0;
    // POST "/v1/user/locked-sector/batch" with the header "city-id" and "areas" (the ids as an
    // indented JSON list); the answer is logged on the debug log and read on a worker.
    virtual void UnlockSubSectors(
        Id<IUserCity> userCityId, const std::vector<int>& sectorsIds,
        std::function<void(std::vector<UnlockSectorsResponse>)> successCallback) = 0;
    // PUT "/v1/user/locked-sector/downgrade/<sector id>"; the answer is ignored.
    virtual void SubSectorDowngrade(Id<IUserCity> userCityId, Id<ILockedSector> subSectorId) = 0;
    // PUT "/v1/tutorial/locked-sector/<sector id>" with the header "city-id" and "sectorID"; the
    // answer is logged and read as a boolean word ("true"/"false" in any case; anything else false).
    virtual void UnlockTutorialSubSector(Id<IUserCity> userCityId, Id<ILockedSector> subSectorId,
                                         std::function<void(bool)> successCallback) = 0;
    // PUT "/v1/user/city/<city id>" with "name". Calls back true on success and false on failure;
    // a failure does not reach the common error handler and frees the queue for the next request.
    virtual void RenameCity(const std::string& cityName, Id<IUserCity> cityId,
                            std::function<void(bool)> callback) = 0;
    // GET "/v1/user/adornment": the answer is only written to the engine log.
    virtual void GetTiles() = 0;
    // GET "/v1/user/adornment": the adornments of every sector, read on a worker.
    virtual void LoadAdornments(std::function<void(std::vector<AdornmentData::DataBySector>)> callback) = 0;
    // GET "/v1/user/map/debris" with "type" = debrisId (callers pass a sector number): the debris
    // of that sector, read at once; an answer that cannot be read fails the request.
    virtual void LoadDebris(int debrisId, std::function<void(LoadDebrisResponse)> onComplete) = 0;
    // GET "/v1/game/building/partitions": the partitions of every mine, read on a worker.
    virtual void GetMinePartitions(std::function<void(std::vector<MinePartitionData>)> callback) = 0;
    // GET "/v1/user/locked-sector/chest/<id>": takes the chest of a locked sector away. The answer
    // is not read; `callback` is called once it has come. A call without a callback is a caller's
    // fault: logged with the chest's id, nothing is sent.
    virtual void RemoveChest(int idChest, std::function<void()> callback) = 0;
    // GET "/v1/game/building/upgrades": the house upgrade records, read on a worker. An answer with
    // no list (null) is logged and delivered as an empty list; a list of the wrong shape fails the
    // request.
    virtual void GetHouseUpgrades(std::function<void(std::vector<HouseUpgradeData>)> callback) = 0;
    // GET "/v1/user/building-shop": the building shop's catalogue by sector, read on a worker.
    virtual void GetBuildingsShopData(std::function<void(std::vector<BuildingSectorData>)> callback) = 0;
    // GET "/v1/user/adornment/shop", read on a worker.
    virtual void GetTerrainShopData(std::function<void(std::vector<BuildingSectorData>)> callback) = 0;
    // GET "/v1/user/cloud", read on a worker.
    virtual void GetClouds(std::function<void(std::vector<CloudData>)> callback) = 0;
    // PUT "/v1/user/cloud/<id>"; the answer is ignored.
    virtual void CloudOpen(int id) = 0;
    // POST "/v1/user/cheating/unlock-map/<sector>" and "/v1/user/cheating/disable-obstacles/<sector>".
    virtual void DebugUnlockSector(int businessSectorId, std::function<void()> callback) = 0;
    virtual void DebugDisableObstacles(int businessSectorId, std::function<void()> callback) = 0;

    // GET "/v1/game/area" (ETag-cached), read at once into `cityAreaData` (the caller's object);
    // an answer that is not area data logs "Could not deserialize ICityAreaData!" and fails the
    // request through the common error handling (no callback).
    virtual void LoadCityAreaData(std::shared_ptr<ICityAreaData> cityAreaData,
                                  std::function<void(std::shared_ptr<ICityAreaData>)> onSuccess) = 0;
    // GET "/v1/game/building-instances-unlock", read on a worker. An answer with no list (null)
    // is logged and delivered as an empty list; a list of the wrong shape fails the request.
    virtual void LoadBuildingInstancesUnlockData(
        std::function<void(std::vector<BuildingInstanceUnlockInfo>)> callback) = 0;
    // GET "/v1/user/building/option/0": the city's happiness in percent, a bare integer; any other
    // answer gives 0 (logged) and does not fail the request.
    virtual void GetHappinessInfo(std::function<void(int)> callback) = 0;

    // POST "/v1/user/road" with the header "city-id" (the city played now), "city_id",
    // "business_sector_id", "coordinates" ([{ "x": 12, "y": 30},{ "x": 13, "y": 30}]) and
    // "building_id" (the road's type): lays a run of road cells. `oldMapIds` (the roads the run
    // replaces) are not sent. The answer is read on a worker.
    virtual void ConstructRoad(int businessSectorId, int type, const std::vector<int>& oldMapIds,
                               const std::vector<engine::Vector2Int>& positionsList,
                               std::function<void(CreateRoadResponse)> onSuccess) = 0;
    // The same to POST "/v1/tutorial/road".
    virtual void ConstructTutorialRoad(int businessSectorId, int type, const std::vector<int>& oldMapIds,
                                       const std::vector<engine::Vector2Int>& positionsList,
                                       std::function<void(CreateRoadResponse)> onSuccess) = 0;
    // POST "/v1/user/adornment/<type>" with "sector_id" and "positions" (the cells as an indented
    // JSON list of float vectors): lays a run of adornment cells. The answer, the free counts by
    // type id, is read at once into the response's FreeBuildings (its other members stay empty);
    // one that cannot be read fails the request.
    virtual void ConstructAdornment(int businessSectorId, int type,
                                    const std::vector<engine::Vector2Int>& positionsList,
                                    std::function<void(CreateRoadResponse)> onSuccess) = 0;
    // The same to POST "/v1/tutorial/adornment/<type>".
    virtual void ConstructTutorialAdornment(int businessSectorId, int type,
                                            const std::vector<engine::Vector2Int>& positionsList,
                                            std::function<void(CreateRoadResponse)> onSuccess) = 0;
    // POST "/v1/user/road/extra/4" with the header "city-id" (the city played now), "positions"
    // ([{"x": 12, "y": 30},{"x": 13, "y": 30}]) and "business_sector_id": deletes the roads on those
    // cells. The answer is read at once; one that cannot be read fails the request.
    virtual void DeleteRoad(const std::vector<Vector2F>& positions, int sectorId,
                            std::function<void(DeleteRoadResponse)> onSuccess) = 0;
    // DELETE "/v1/user/adornment/<type>" with "sector_id" and "positions" (the cells as an indented
    // JSON list of float vectors): the free counts by type id that the removal gave back.
    virtual void RemoveAdornments(int sectorId, int type, const std::vector<Vector2F>& positions,
                                  std::function<void(std::map<int, int>)> callback) = 0;
};

}  // namespace fd
