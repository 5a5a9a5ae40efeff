#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/server/IServerCommunicator.h"
#include "data/serialization/IStringSerializer.h"
#include "server/SubCommunicatorBuildingBaseData.h"
#include "vocabulary/RequestData.h"
#include "vocabulary/ServerSettings.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBuildSettings;
class IDebug;
class IQueltAnalytics;
class ITimerManager;
namespace analytics {
class IFirebaseAnalytics;
struct FirebaseParameter;
}  // namespace analytics
class SignalReloadApplication;
class IGamePrefs;
class IGameManager;
class IUserCity;
class ILocalDataManager;
class IServerRequest;
class NetworkSettings;

// The server facade. Each operation builds its request on the common route: ordered parameters,
// a "/v1/" path, a success handler that turns the answer into the caller's value (or refuses it,
// which fails the request), and OnRequestError as the error callback; it sends through the request
// queue and never retries. A failure never reaches the caller's callback. Main thread only.
//
// One class; its definitions are split by endpoint family: ServerCommunicator.cpp (the session and
// what the families share), ServerCommunicatorLogin.cpp, ServerCommunicatorSocial.cpp,
// ServerCommunicatorMigration.cpp, ServerCommunicatorBalance.cpp, ServerCommunicatorProfile.cpp,
// ServerCommunicatorTimers.cpp, ServerCommunicatorNotifications.cpp, ServerCommunicatorStore.cpp,
// ServerCommunicatorEvents.cpp, ServerCommunicatorBuildings.cpp, ServerCommunicatorCityMap.cpp and
// ServerCommunicatorInstanceUnlocks.cpp.
class ServerCommunicator : public IServerCommunicator {
public:
    void Inject(ioc::Injector& in);

    const std::string& AccessToken() const override { return m_accessToken; }
    void AccessToken(std::string value) override { m_accessToken = std::move(value); }
    bool IsAuthorized() const override { return m_isAuthorized; }
    ErrorReceivedSignal& ErrorReceived() override { return m_errorReceived; }
    void OnRequestError(const std::shared_ptr<IErrorData>& errorData) override;
    void StopAndClearServerQueue() override;
    void ClearQueue() override;

    void Authorize(LoginCallback callback) override;
    void Logout(std::function<void()> callback) override;
    void MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) override;
    void BindSocialNetwork(const std::string& socialNetwrokType, const std::string& socialId,
                           SelectWorld world,
                           std::function<void(std::shared_ptr<ShortCityData>)> callback) override;
    void BindDeviceIdToSocialNetwork(const std::string& socialNetwrokType, const std::string& socialId,
                                     std::function<void()> callbackAction = {}) override;
    void ConnectGameCenter(bool isConnect, std::function<void()> onSuccessCallback) override;
    void GetAvailableServers(ServersCallback onSuccess) override;
    void GetPing(const ServerSettings& server, PingCallback onSuccess, RequestErrorCallback onFail) override;
    void GetAccessTokenFromResponce(std::string_view data) override;
    void GetMigrationRewards(std::function<void(MigrationReward)> callback) override;
    void ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)> callback) override;

    void LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                               EtagsCallback callback) override;
    bool HashWillChange(std::string_view url) const override;

    void LoadUserProfile(std::shared_ptr<IPlayerProfile> profile,
                         std::function<void(std::shared_ptr<IPlayerProfile>)> callback) override;
    void LoadUserLevels(std::shared_ptr<IUserLevelsData> userLevelsData,
                        std::function<void(std::shared_ptr<IUserLevelsData>)> callback) override;
    void GetServerTime(std::function<void(std::int64_t serverTime)> callback) override;
    void GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) override;
    void GetTimersData(std::function<void(std::vector<TimersData>)> callback) override;
    void LoadLinksConfigData(std::function<void(LinksConfigData)> onSuccess) override;
    void GetEventBaseData(std::function<void(std::shared_ptr<BaseEventData>)> onSuccess,
                          std::function<void()> onError) override;
    void SkipTimer(int idTimer, std::int64_t mapId, bool free) override;
    void ConfirmTimer(int idTimer, std::int64_t mapId) override;
    void StartTimer(int idTimer, const std::string& data) override;
    void GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) override;
    void GetLocalNotificationsConfig(
        std::function<void(const std::vector<LocalNotificationData>&)> callback) override;
    void LoadAssetBundleHashes(
        std::function<void(std::map<engine::RuntimePlatform, std::uint32_t>)> onSuccess) override;
    void LoadGameConfigData(std::shared_ptr<IGameConfigData> data,
                            std::function<void(std::shared_ptr<IGameConfigData>)> onSuccess) override;
    void LoadBuildingSlotsData(std::function<void(std::vector<BuildingSlotData>)> callback) override;
    void LoadProducts(std::shared_ptr<IProductsData> productsData,
                      std::function<void(std::shared_ptr<IProductsData>)> callback) override;
    void LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)> callback) override;
    void GetCliffsData(std::function<void(std::vector<CliffSectorData>)> callback) override;
    void GetOrders(std::function<void(std::vector<OrderDeskSlotData>)> orders) override;
    void GetSwapBuildingsData(std::function<void(std::vector<SwapGameBuildingsData>)> callback) override;
    void SendFirebaseMessagingToken(const std::string& token, std::function<void()> onComplete) override;
    void RestoreIAP(std::function<void(std::vector<WorthList>)> onSuccessCallback, bool claim) override;
    void IndicationWatchCategory(int categoryId) override;
    void IndicationWatchBuilding(int buildingId) override;
    void LoadMapBuildingsPremiumSkipData(
        std::shared_ptr<IMapBuildingsSkipData> data,
        std::function<void(std::shared_ptr<IMapBuildingsSkipData>)> callback) override;
    void GetBoosters(std::function<void(BoosterList)> onComplete) override;
    void UseBooster(int characterId, int boosterId,
                    std::function<void(UseSeedBoosterResponse)> onComplete) override;
    void BuyBooster(int boosterId, std::function<void(BoosterList)> onComplete) override;
    void GetEnergyConfig(std::function<void(EnergyConfig)> callback) override;
    void GetEnergyShopOffers(std::function<void(EnergyShopData)> callback) override;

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

    // IEditModeEndpoints (ServerCommunicatorEditMode.cpp).
    void GetEditModeLayouts(std::function<void(std::vector<EditModeLayout>)> callback) override;
    void GetEditModeLayoutData(int layoutId, std::function<void(EditModeLayoutData)> callback) override;
    void EditModeClearMap(int layoutId, std::function<void(EditModeLayoutData)> callback) override;
    void EditModeRemoveBuilding(int layoutObjectId,
                                std::function<void(EditModeHappinessMap)> callback) override;
    void EditModeApplyLayout(int layoutId, const std::string& screenshot,
                             std::function<void(bool)> callback) override;
    void EditModeCancelLayout(int layoutId, const std::string& screenshot,
                              std::function<void(bool)> callback) override;
    void EditModeChangeAOE(int layoutObjectId, int areaType,
                           std::function<void(EditModeHappinessMap)> callback) override;
    void EditModeMoveBuilding(int layoutObjectId, engine::Vector2Int cell,
                              std::function<void(EditModeHappinessMap)> callback) override;
    void EditModeRestoreBuilding(int layoutId, int mapId, engine::Vector2Int cell,
                                 std::function<void(EditModeHappinessMap)> callback) override;
    void EditModeAddRoad(int layoutId, const std::string& sectorId,
                         const std::vector<engine::Vector2Int>& cells,
                         std::function<void(EditModeCreateRoadResponse)> callback) override;
    void EditModeRemoveRoad(int layoutId, const std::string& sectorId,
                            const std::vector<Id_IMapObject>& roadIds,
                            std::function<void(EditModeDeleteRoadResponse)> callback) override;

    // IQuestEndpoints (ServerCommunicatorQuests.cpp).
    void LoadAchievementsData(std::function<void(QuestJson)> callback) override;
    void LoadUserAchievementsData(std::function<void(QuestJson)> callback) override;
    void VerifyAchievementUnlocked(int achievementId, std::function<void()> callback) override;
    void TakeAchievementAward(int achievementId, std::function<void(AwardActionList)> callback) override;
    void ClaimQuestChainReward(int index, QuestChainRewardType chainType,
                               const std::vector<UsedReward>& usedRewards,
                               std::function<void(std::vector<MapObjectData>)> callback) override;
    void LoadDailyQuests(std::function<void(QuestsData)> callback) override;
    void LoadWeeklyQuests(std::function<void(QuestsData)> callback) override;
    void LoadLevelQuests(std::function<void(LevelsData)> callback) override;
    void LoadDailyChainStatesRewards(std::function<void(ChainRewardsState)> callback) override;
    void LoadWeeklyChainStatesRewards(std::function<void(ChainRewardsState)> callback) override;
    void LoadQuestBalanceData(std::function<void(StoryQuestsData)> callback) override;
    void LoadUserQuestsData(std::function<void(UserQuestRecords)> callback) override;
    void VerifyQuestUnlocked(int questId, std::function<void()> callback) override;
    void StartQuest(int questId, std::function<void()> callback) override;
    void VerifyQuestFinished(int questId, std::function<void()> callback) override;
    void CollectQuest(int questId, Id<IUserCity> cityId,
                      std::function<void(AwardActionList)> callback) override;
    void CollectQuestsAwards(
        const std::vector<int>& questIds,
        std::function<void(std::optional<std::map<int, std::vector<std::shared_ptr<IAwardAction>>>>)>
            callback) override;

    // POST to `url` ("/v1/purchase/offer/buy/<offer id>" or "/v1/event/buy"): "token", "orderId",
    // "debug" = "0". The answer is a flat object of texts: "status" "success" calls back true;
    // any other status reports the failed purchase to analytics (with the answer's "message"; the
    // order id only as its MD5, never in the clear) and calls back false. An answer without
    // "status", or without "message" when it failed, fails the request.
    void BuyProduct(int productId, const std::string& token, const std::string& orderId,
                    std::function<void(int productId, bool success)> callback, const std::string& url);

    // The value under `key` of an answer that is one flat JSON object, as text (numbers and
    // booleans in their JSON form); none when the key is missing or the text is no such object.
    static std::optional<std::string> GetResponseValue(std::string_view response, std::string_view key);
    // Lower-case hexadecimal MD5 of the bytes of `text`.
    static std::string Md5Sum(std::string_view text);

    IServerRequest* jServerRequest = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    ILocalDataManager* jLocalDataManager = nullptr;
    IStringSerializer* jStringSerializer = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    IDebug* jDebug = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    // The server time that quest starts and completions report (optional).
    ITimerManager* jTimerManager = nullptr;
    // The "loading" steps of server discovery go straight to Firebase Analytics.
    analytics::IFirebaseAnalytics* jFirebaseAnalytics = nullptr;
    // The city whose id a construction sends: the game manager's current city when a game manager
    // is bound, else the context's one city. Both optional.
    IGameManager* jGameManager = nullptr;
    IUserCity* jUserCity = nullptr;

protected:
    // The common error callback bound to this facade.
    RequestErrorCallback CommonErrorCallback();
    template <typename T>
    RequestCompleteDelegate ReadAsync(std::function<void(T)> callback, std::string path);
    // For the answer of the request in process at the call: reports a failed conversion of it to
    // OnRequestError, with the answer's status, as a failure of that request. `text` is the
    // decoded answer the conversion reads; the report carries the body as received.
    IStringSerializer::FailureCallback UnreadableAnswerHandler(const std::string& path,
                                                               std::shared_ptr<const std::string> text);
    // A line on the debug log (through IDebug when bound).
    void DebugLog(const std::string& line) const;

    std::string m_accessToken;
    bool m_isAuthorized = false;
    // Handlers of conversions still running hold it weakly: a late one after this facade is gone
    // does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

private:
    struct Discovery;
    void SendDiscovery(const std::shared_ptr<Discovery>& discovery, std::string path,
                       std::optional<RequestHeaders> headers);
    void OnDiscoveryFailed(const std::shared_ptr<Discovery>& discovery,
                           const std::shared_ptr<IErrorData>& error);
    // Reports one "loading" step of server discovery.
    void ReportDiscoveryStep(std::vector<analytics::FirebaseParameter> parameters) const;

    // "/v1/user/map?type=<sector>&player_id=<user>".
    static std::string CityMapPath(int businessSectorId, Id<IPlayerProfile> userId);
    // The header "city-id" with the city's id.
    static RequestHeaders CityIdHeader(Id<IUserCity> userCityId);
    // The id of the city played now, as a construction sends it.
    std::string CurrentCityId() const;
    // A road run (POST `path`: "city_id", "business_sector_id", "coordinates", "building_id",
    // header "city-id") and an adornment run (POST `path` + type: "sector_id", "positions").
    void SendRoad(const char* path, int businessSectorId, int type,
                  const std::vector<engine::Vector2Int>& positionsList,
                  std::function<void(CreateRoadResponse)> onSuccess);
    void SendAdornment(const char* path, int businessSectorId, int type,
                       const std::vector<engine::Vector2Int>& positionsList,
                       std::function<void(CreateRoadResponse)> onSuccess);
    // An award list read at once from its parsed answer: none for an empty answer, JSON null or
    // anything but a list (also an answer that is no JSON, parsed without exceptions); a list that
    // cannot be read fails the request.
    AnswerResult ReadAwardList(const nlohmann::json& answer, AwardActionList& awards) const;
    // A move answer read at once; JSON that is no object gives an empty answer.
    AnswerResult ReadMoveAnswer(const std::string& answer, const MoveCallback& onSuccess);

    ErrorReceivedSignal m_errorReceived;
    SubCommunicatorBuildingBaseData m_buildingBaseData{*this};
};

}  // namespace fd
