/*
 * Lets code that talks to the server run while its requests go nowhere. Each class template
 * inherits the interface given as Base and overrides one family's methods, nearly all with empty
 * bodies, so a call returns at once. The exceptions are ServerSessionStub, which holds state and
 * forwards errors to its signal, and BalanceEndpointsStub, which answers one query. Base can
 * itself be another of these templates, so a single inheritance chain can cover several families.
 * The methods are marked override, which turns a changed signature in an interface into a compile
 * error here.
 */
#pragma once

// One test double per family of the server facade: each sends nothing and never calls back, and a
// test derives from the one of the family its class injects and overrides what it needs. Each is
// a template over what it implements, so that ServerCommunicatorStub can stack them all over the
// whole facade. No test framework here, so tests and benchmarks share them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/city/map/WorkerRecords.h"
#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "contracts/server/IDepositEndpoints.h"
#include "contracts/server/IEditModeEndpoints.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/server/ILoginEndpoints.h"
#include "contracts/server/IMigrationEndpoints.h"
#include "contracts/server/INotificationEndpoints.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/server/IServerSession.h"
#include "contracts/server/ISocialAccountEndpoints.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/server/ITimerEndpoints.h"
#include "contracts/server/ITradeEndpoints.h"
#include "contracts/store/StoreProducts.h"
#include "player/BoosterData.h"
#include "player/EnergyShopData.h"

namespace fd::test {

// Keeps the token and raises ErrorReceived for OnRequestError, as the facade does.
template <typename Base = IServerSession>
class ServerSessionStub : public Base {
public:
    // Returns a reference to the member itself, so a reference kept by a caller shows the new text
    // after the setter runs and dangles once the stub is gone.
    const std::string& AccessToken() const override { return token; }
    // Leaves authorized as it is: after AccessToken("tok"), IsAuthorized() still gives false
    // unless the test sets the flag itself.
    void AccessToken(std::string value) override { token = std::move(value); }
    bool IsAuthorized() const override { return authorized; }
    // Hands out the same signal object that OnRequestError dispatches on, so a listener added here
    // hears errors raised there. The signal is destroyed with the stub.
    ErrorReceivedSignal& ErrorReceived() override { return errorReceived; }
    // Passes the pointer on unexamined, null included, so listeners get exactly what was handed
    // in. A test can call this to act out a failed request, since the endpoint doubles below run
    // no error callback of their own.
    void OnRequestError(const std::shared_ptr<IErrorData>& errorData) override {
        errorReceived.Dispatch(errorData);
    }
    // Both clearing calls do nothing because the double holds no requests; token, authorized and
    // the signal's listeners survive them. A test that must know whether clearing was asked for
    // has to count it in an override.
    void StopAndClearServerQueue() override {}
    void ClearQueue() override {}

    std::string token;
    // Starts as false, so the code under test meets an unauthorized session until the test writes
    // true here.
    bool authorized = false;
    ErrorReceivedSignal errorReceived;
};

// The callback types carry the ILoginEndpoints:: prefix because Base is a template parameter, and
// unqualified names are not looked up in a dependent base. Dropping the prefix would break the
// build even though the interface declares the type.
template <typename Base = ILoginEndpoints>
class LoginEndpointsStub : public Base {
public:
    void Authorize(ILoginEndpoints::LoginCallback) override {}
    void Logout(std::function<void()>) override {}
    void MarkUserToContinuePlayOnCurrentServer(std::function<void()>) override {}
    void GetAvailableServers(ILoginEndpoints::ServersCallback) override {}
    // Drops both the ping callback and the error callback, so a server appears neither reached nor
    // failed. Code that counts answers from several servers would stay short of its total until an
    // override runs one of the two.
    void GetPing(const ServerSettings&, ILoginEndpoints::PingCallback, RequestErrorCallback) override {}
    // Takes no token from the text. The view does not own its characters, so an override that
    // keeps them must copy them into a std::string.
    void GetAccessTokenFromResponce(std::string_view) override {}
};

// A binding flow stops after its request, as nothing reports back. An override that completes
// BindSocialNetwork also chooses the ShortCityData pointer it passes, which may be null, while the
// other two calls finish with a callback that takes no argument.
template <typename Base = ISocialAccountEndpoints>
class SocialAccountEndpointsStub : public Base {
public:
    void BindSocialNetwork(const std::string&, const std::string&, SelectWorld,
                           std::function<void(std::shared_ptr<ShortCityData>)>) override {}
    void BindDeviceIdToSocialNetwork(const std::string&, const std::string&, std::function<void()>) override {
    }
    void ConnectGameCenter(bool, std::function<void()>) override {}
};

// Both answers travel by value through the callback, so an override can build a MigrationReward or
// PlayerUpdateResponse on the spot and need not keep it alive afterwards.
template <typename Base = IMigrationEndpoints>
class MigrationEndpointsStub : public Base {
public:
    void GetMigrationRewards(std::function<void(MigrationReward)>) override {}
    void ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)>) override {}
};

// Every balance request would go to the network.
template <typename Base = IBalanceEndpoints>
class BalanceEndpointsStub : public Base {
public:
    // Neither reads the map nor reports etags, so a caller that goes on only after this answer
    // does not get past it. An override that remembers the map must copy it, as the reference may
    // not outlive the call.
    void LoadGameBalanceHashes(const std::map<std::string, std::string>&,
                               IBalanceEndpoints::EtagsCallback) override {}
    // Gives true for any name, an empty or unknown one included, since no hashes are kept to
    // compare with. Override it to return false for chosen names when testing what a caller does
    // with unchanged data.
    bool HashWillChange(std::string_view) const override { return true; }
    // The object passed in is left untouched and this call's hold on it ends on return. An
    // override that plays a successful load fills it, or makes another, and passes the pointer to
    // the callback. LoadProducts and LoadGameConfigData have the same shape.
    void LoadUserLevels(std::shared_ptr<IUserLevelsData>,
                        std::function<void(std::shared_ptr<IUserLevelsData>)>) override {}
    // An override can leave a platform out of the map to test how the caller deals with a missing
    // entry.
    void LoadAssetBundleHashes(
        std::function<void(std::map<engine::RuntimePlatform, std::uint32_t>)>) override {}
    void LoadProducts(std::shared_ptr<IProductsData>,
                      std::function<void(std::shared_ptr<IProductsData>)>) override {}
    void LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)>) override {}
    void LoadGameConfigData(std::shared_ptr<IGameConfigData>,
                            std::function<void(std::shared_ptr<IGameConfigData>)>) override {}
    void LoadBuildingSlotsData(std::function<void(std::vector<BuildingSlotData>)>) override {}
    void GetCliffsData(std::function<void(std::vector<CliffSectorData>)>) override {}
    void GetOrders(std::function<void(std::vector<OrderDeskSlotData>)>) override {}
    void GetSwapBuildingsData(std::function<void(std::vector<SwapGameBuildingsData>)>) override {}
};

// No profile and no substitute time is made up here. A test whose code depends on the server's
// clock must override GetServerTime and pass its own std::int64_t to the callback.
template <typename Base = IProfileEndpoints>
class ProfileEndpointsStub : public Base {
public:
    void LoadUserProfile(std::shared_ptr<IPlayerProfile>,
                         std::function<void(std::shared_ptr<IPlayerProfile>)>) override {}
    void GetServerTime(std::function<void(std::int64_t)>) override {}
    void LoadLinksConfigData(std::function<void(LinksConfigData)>) override {}
    void SendFirebaseMessagingToken(const std::string&, std::function<void()>) override {}
};

template <typename Base = ITimerEndpoints>
class TimerEndpointsStub : public Base {
public:
    void GetActualTimers(std::function<void(std::vector<ActiveTimersData>)>) override {}
    void GetTimersData(std::function<void(std::vector<TimersData>)>) override {}
    // SkipTimer, ConfirmTimer and StartTimer take no callback, so a call leaves no trace at all. A
    // test of when timers are skipped, confirmed or started has to record the arguments in an
    // override.
    void SkipTimer(int, std::int64_t, bool) override {}
    void ConfirmTimer(int, std::int64_t) override {}
    void StartTimer(int, const std::string&) override {}
};

template <typename Base = INotificationEndpoints>
class NotificationEndpointsStub : public Base {
public:
    // The callback receives a const reference, so an override must keep the MaintenanceData alive
    // while the callback runs, and a receiver that wants it later must copy it. The notification
    // list below follows the same rule.
    void GetMaintenanceData(std::function<void(const MaintenanceData&)>) override {}
    void GetLocalNotificationsConfig(
        std::function<void(const std::vector<LocalNotificationData>&)>) override {}
};

// No purchase, offer or configuration request changes any state here. A test of a completed
// purchase overrides the one method involved and runs its callback; the other empty bodies need
// not be repeated.
template <typename Base = IStoreEndpoints>
class StoreEndpointsStub : public Base {
public:
    void RestoreIAP(std::function<void(std::vector<IStoreEndpoints::WorthList>)>, bool) override {}
    void IndicationWatchCategory(int) override {}
    void IndicationWatchBuilding(int) override {}
    void LoadMapBuildingsPremiumSkipData(
        std::shared_ptr<IMapBuildingsSkipData>,
        std::function<void(std::shared_ptr<IMapBuildingsSkipData>)>) override {}
    void GetBoosters(std::function<void(IStoreEndpoints::BoosterList)>) override {}
    void UseBooster(int, int, std::function<void(UseSeedBoosterResponse)>) override {}
    // Shares its BoosterList callback type with GetBoosters, so one helper in a test can build the
    // answer for both.
    void BuyBooster(int, std::function<void(IStoreEndpoints::BoosterList)>) override {}
    void GetEnergyConfig(std::function<void(EnergyConfig)>) override {}
    void GetEnergyShopOffers(std::function<void(EnergyShopData)>) override {}
    void GetWorkerShopOffers(std::function<void(WorkerShopData)>) override {}
    void GetBaseWorkerData(std::function<void(std::vector<BaseWorkerData>)>) override {}
    void LoadInAppShopData(std::function<void(InAppShopData)>) override {}
    void LoadInAppShopOfferData(std::function<void(InAppShopOffersData)>) override {}
    // BuyInAppProduct and BuyEventBuilding take the same parameter types, so an override written
    // under the wrong one of the two names still compiles. Dropping the PurchaseCallback leaves a
    // purchase open, neither confirmed nor refused.
    void BuyInAppProduct(int, const std::string&, const std::string&,
                         IStoreEndpoints::PurchaseCallback) override {}
    void BuyEventBuilding(int, const std::string&, const std::string&,
                          IStoreEndpoints::PurchaseCallback) override {}
    void LoadSoftCurrencyBundles(std::function<void(std::vector<SoftCurrencyProduct>)>) override {}
    void PurchaseSoftCurrencyBundle(const std::string&, std::function<void()>) override {}
};

template <typename Base = IEventBaseDataProvider>
class EventEndpointsStub : public Base {
public:
    // Neither callback runs, so the caller sees no outcome of either kind. An override picks the
    // one it wants to test; the first takes a shared_ptr, so a null event is a further case it can
    // play.
    void GetEventBaseData(std::function<void(std::shared_ptr<BaseEventData>)>,
                          std::function<void()>) override {}
    void PurchaseEventProduct(int, int, std::function<void()>) override {}
    void GetEventFinishedData(std::function<void(FinishEventData)>) override {}
    void ClaimDailyReward(int, std::function<void()>) override {}
    void ClaimStageReward(int, std::function<void(ClaimStageRewardData)>) override {}
    void FinalizeEvent(std::function<void()>) override {}
};

// The aliases bring the interface's callback types into scope, since an unqualified name would not
// be found in the dependent Base. A test class derived from BuildingEndpointsStub<> can use the
// short names as well.
template <typename Base = IBuildingEndpoints>
class BuildingEndpointsStub : public Base {
public:
    using MapIdFunction = IBuildingEndpoints::MapIdFunction;
    using SyncCallback = IBuildingEndpoints::SyncCallback;
    using MoveCallback = IBuildingEndpoints::MoveCallback;

    // The callback stands before the last two ints, which ConstructTutorialMapObject does not
    // have. The parameters are unnamed here, so take the meaning of each int from
    // IBuildingEndpoints before using it in an override.
    void ConstructMapObject(int, int, engine::Vector2Int, std::function<void(SuccessfulBuildResponse)>, int,
                            int) override {}
    void ConstructTutorialMapObject(int, int, engine::Vector2Int,
                                    std::function<void(SuccessfulBuildResponse)>) override {}
    // Positions are engine::Vector2Int here but Vector2F in StartBuildingMerge, BuildingMerge and
    // BuildingRotate. An override has to repeat the exact type, or the compiler rejects it as
    // overriding nothing.
    void SyncBuilding(int, engine::Vector2Int, MapObjectintTypes, int, Id<IBusinessSector>,
                      SyncCallback) override {}
    void SyncTutorialBuilding(int, SyncCallback) override {}
    // StartBuildingMerge and BuildingMerge have identical parameter lists, so the compiler cannot
    // tell when a test overrides one but means the other. Counting the calls in both shows which
    // step was reached.
    void StartBuildingMerge(int, int, Vector2F, Vector2F, Id<IBusinessSector>, bool, SyncCallback) override {}
    void BuildingMerge(int, int, Vector2F, Vector2F, Id<IBusinessSector>, bool, SyncCallback) override {}
    void BuildingTutorialMerge(int, int, int, SyncCallback) override {}
    void BuildingRotate(const std::string&, int, Vector2F, Id<IBusinessSector>, SyncCallback) override {}
    // Silence is not the same as an answer of false: the callback is not run at all, so a caller's
    // branch for false is reached only when an override passes it.
    void BuildingRemove(const std::string&, std::function<void(bool)>) override {}
    void BuildingRestore(int, engine::Vector2Int, int, std::function<void(int)>) override {}
    void BuildingTutorialRestore(int, engine::Vector2Int, int, std::function<void(int)>) override {}
    void BuildingSkip(MapIdFunction, std::function<void(SkipAnswer)>) override {}
    void UpgradeMapObject(int, std::function<void()>) override {}
    void PushUpgradeProduct(MapIdFunction, fd::Id<Product>, std::function<void()>) override {}
    // Both the MoveCallback and the plain callback are dropped, so whatever the caller set up
    // before the move stays as it was.
    void MoveMapObject(int, engine::Vector2Int, engine::Vector2Int, MapObjectintTypes, int,
                       Id<IBusinessSector>, MoveCallback, std::function<void()>) override {}
    void MoveTutorialMapObject(MapIdFunction, Vector2F, MoveCallback) override {}
    // RepairBuilding has two overloads. A test class that overrides only one hides the other from
    // calls made through its own type, though not from calls through the interface; a using
    // declaration brings the hidden one back.
    void RepairBuilding(Id_IMapObject, std::function<void()>) override {}
    void RepairTutorialBuilding(Id_IMapObject, std::function<void()>) override {}
    void RepairBuilding(int, const std::vector<std::shared_ptr<IMapObject>>&,
                        const std::vector<std::shared_ptr<Product>>&, std::function<void()>) override {}
    void RepairTutorialBuilding(Id_IMapObject, const std::vector<std::shared_ptr<IMapObject>>&,
                                const std::vector<std::shared_ptr<Product>>&,
                                std::function<void()>) override {}
    // An override can answer with an empty map, with an empty list under a key, or with a key left
    // out, and these are three different inputs for the caller.
    void BuildingsConditionStatus(std::function<void(std::map<int, std::vector<ConditionStatus>>)>) override {
    }
    void GetSwappedBuildings(std::function<void(std::vector<SwappedPlayerBuildingsData>)>) override {}
    void SendSwappedBuilding(int, int, const std::vector<ItemBuildingModel>&) override {}
    void ClaimCollectable(int, int, engine::Vector2Int, int, const std::vector<UsedReward>&,
                          std::function<void(std::vector<MapObjectData>)>,
                          std::function<void(std::string)>) override {}
    // The rewards come as shared pointers. An override that copies the vector keeps the objects
    // alive but still shares them, so a later change by the caller shows in what the test
    // recorded.
    void ClaimMinePartition(int, int, engine::Vector2Int, int, int, bool,
                            const std::vector<std::shared_ptr<MineRewardData>>&,
                            std::function<void(std::vector<MapBuildingResponse>)>) override {}
    void SplitMapBuilding(int, engine::Vector2Int, int, const std::vector<engine::Vector2Int>&,
                          std::function<void(std::vector<MapBuildingResponse>)>) override {}
};

template <typename Base = ICityMapEndpoints>
class CityMapEndpointsStub : public Base {
public:
    void LoadGlobalCityMap(Id<IUserCity>, Id<IPlayerProfile>, int,
                           std::function<void(std::shared_ptr<IGlobalCityMap>)>) override {}
    // Has no callback parameter of its own. The model comes by const reference, so an override
    // that looks at it after the call must keep a copy.
    void LoadBusinessSectorMap(const LoadCityMapResponseModel&) override {}
    void LoadSubSectors(Id<IUserCity>, std::function<void(std::shared_ptr<CitySubLockedMap>)>) override {}
    // The single form answers with UnlockSectorResponse and the plural form below with
    // UnlockSectorsResponse. These are separate types that differ by one letter, so check the
    // spelling when copying a signature into a test.
    void UnlockSubSector(Id<IUserCity>, const CityLockedSector&,
                         std::function<void(std::vector<UnlockSectorResponse>)>) override {}
    void UnlockSubSectors(Id<IUserCity>, const std::vector<int>&,
                          std::function<void(std::vector<UnlockSectorsResponse>)>) override {}
    void SubSectorDowngrade(Id<IUserCity>, Id<ILockedSector>) override {}
    void UnlockTutorialSubSector(Id<IUserCity>, Id<ILockedSector>, std::function<void(bool)>) override {}
    void RenameCity(const std::string&, Id<IUserCity>, std::function<void(bool)>) override {}
    // Has neither an argument nor a callback, so an override can do no more than note that it was
    // called.
    void GetTiles() override {}
    void LoadAdornments(std::function<void(std::vector<AdornmentData::DataBySector>)>) override {}
    void LoadDebris(int, std::function<void(LoadDebrisResponse)>) override {}
    void GetMinePartitions(std::function<void(std::vector<MinePartitionData>)>) override {}
    void RemoveChest(int, std::function<void()>) override {}
    void GetHouseUpgrades(std::function<void(std::vector<HouseUpgradeData>)>) override {}
    void GetBuildingsShopData(std::function<void(std::vector<BuildingSectorData>)>) override {}
    void GetTerrainShopData(std::function<void(std::vector<BuildingSectorData>)>) override {}
    void GetClouds(std::function<void(std::vector<CloudData>)>) override {}
    void CloudOpen(int) override {}
    void DebugUnlockSector(int, std::function<void()>) override {}
    void DebugDisableObstacles(int, std::function<void()>) override {}
    void LoadCityAreaData(std::shared_ptr<ICityAreaData>,
                          std::function<void(std::shared_ptr<ICityAreaData>)>) override {}
    void LoadBuildingInstancesUnlockData(
        std::function<void(std::vector<BuildingInstanceUnlockInfo>)>) override {}
    void GetHappinessInfo(std::function<void(int)>) override {}
    // ConstructRoad and ConstructTutorialRoad share one parameter list. The two adornment forms
    // lack the vector of ints but answer with the same CreateRoadResponse, so a test can reuse one
    // prepared response for all four.
    void ConstructRoad(int, int, const std::vector<int>&, const std::vector<engine::Vector2Int>&,
                       std::function<void(CreateRoadResponse)>) override {}
    void ConstructTutorialRoad(int, int, const std::vector<int>&, const std::vector<engine::Vector2Int>&,
                               std::function<void(CreateRoadResponse)>) override {}
    void ConstructAdornment(int, int, const std::vector<engine::Vector2Int>&,
                            std::function<void(CreateRoadResponse)>) override {}
    void ConstructTutorialAdornment(int, int, const std::vector<engine::Vector2Int>&,
                                    std::function<void(CreateRoadResponse)>) override {}
    // The cells come first here, while RemoveAdornments puts two ints before them. The answers
    // differ too: a DeleteRoadResponse here, a map from int to int there.
    void DeleteRoad(const std::vector<Vector2F>&, int, std::function<void(DeleteRoadResponse)>) override {}
    void RemoveAdornments(int, int, const std::vector<Vector2F>&,
                          std::function<void(std::map<int, int>)>) override {}
};

// Keeps no layout between calls, so clearing, moving or applying leaves nothing for a following
// GetEditModeLayoutData to show. A test of such a sequence holds the layout in its own class and
// lets its overrides work on it.
template <typename Base = IEditModeEndpoints>
class EditModeEndpointsStub : public Base {
public:
    void GetEditModeLayouts(std::function<void(std::vector<EditModeLayout>)>) override {}
    void GetEditModeLayoutData(int, std::function<void(EditModeLayoutData)>) override {}
    void EditModeClearMap(int, std::function<void(EditModeLayoutData)>) override {}
    void EditModeRemoveBuilding(int, std::function<void(EditModeHappinessMap)>) override {}
    // Applying and cancelling have the same signature and both answer with a bool. With no answer
    // given, the caller hears neither true nor false.
    void EditModeApplyLayout(int, const std::string&, std::function<void(bool)>) override {}
    void EditModeCancelLayout(int, const std::string&, std::function<void(bool)>) override {}
    void EditModeChangeAOE(int, int, std::function<void(EditModeHappinessMap)>) override {}
    void EditModeMoveBuilding(int, engine::Vector2Int, std::function<void(EditModeHappinessMap)>) override {}
    void EditModeRestoreBuilding(int, int, engine::Vector2Int,
                                 std::function<void(EditModeHappinessMap)>) override {}
    void EditModeAddRoad(int, const std::string&, const std::vector<engine::Vector2Int>&,
                         std::function<void(EditModeCreateRoadResponse)>) override {}
    // Removal names map objects by Id_IMapObject, while EditModeAddRoad names cells by position.
    // An override that plays both needs its own link between the two.
    void EditModeRemoveRoad(int, const std::string&, const std::vector<Id_IMapObject>&,
                            std::function<void(EditModeDeleteRoadResponse)>) override {}
};

template <typename Base = IQuestEndpoints>
class QuestEndpointsStub : public Base {
public:
    void LoadAchievementsData(std::function<void(QuestJson)>) override {}
    void LoadUserAchievementsData(std::function<void(QuestJson)>) override {}
    void VerifyAchievementUnlocked(int, std::function<void()>) override {}
    void TakeAchievementAward(int, std::function<void(AwardActionList)>) override {}
    void ClaimQuestChainReward(int, QuestChainRewardType, const std::vector<UsedReward>&,
                               std::function<void(std::vector<MapObjectData>)>) override {}
    // The daily and weekly loads take the same callback type, QuestsData, as do the two chain
    // reward loads with ChainRewardsState. Use distinct data for each in a test, so that a mix-up
    // of the two shows.
    void LoadDailyQuests(std::function<void(QuestsData)>) override {}
    void LoadWeeklyQuests(std::function<void(QuestsData)>) override {}
    void LoadLevelQuests(std::function<void(LevelsData)>) override {}
    void LoadDailyChainStatesRewards(std::function<void(ChainRewardsState)>) override {}
    void LoadWeeklyChainStatesRewards(std::function<void(ChainRewardsState)>) override {}
    void LoadQuestBalanceData(std::function<void(StoryQuestsData)>) override {}
    void LoadUserQuestsData(std::function<void(UserQuestRecords)>) override {}
    void VerifyQuestUnlocked(int, std::function<void()>) override {}
    void StartQuest(int, std::function<void()>) override {}
    void VerifyQuestFinished(int, std::function<void()>) override {}
    void CollectQuest(int, Id<IUserCity>, std::function<void(AwardActionList)>) override {}
    // The callback takes an optional map, so an override can answer std::nullopt as well as an
    // empty map, and a caller may treat the two differently.
    void CollectQuestsAwards(
        const std::vector<int>&,
        std::function<void(std::optional<std::map<int, std::vector<std::shared_ptr<IAwardAction>>>>)>)
        override {}
    void LoadDailyBonusBalanceData(std::function<void(QuestJson)>) override {}
    void CollectDailyBonus(int, std::function<void(AwardActionList)>) override {}
};

// TextSource is aliased for the same reason as the aliases in BuildingEndpointsStub. The sources
// passed in are dropped without being read, so a test that depends on their content must look at
// them in an override.
template <typename Base = IProductionEndpoints>
class ProductionEndpointsStub : public Base {
public:
    using TextSource = IProductionEndpoints::TextSource;
    void PurchaseProduct(int, int, int, std::function<void()>) override {}
    void PurchaseProducts(int, const IProductionEndpoints::ProductCounts&, std::function<void()>) override {}
    void StartProduceGood(TextSource, int, int, std::function<void(int, int)>) override {}
    void VerifyProduceGood(TextSource, std::function<void(int)>) override {}
    void ShipProductFromFactory(TextSource, std::function<void()>) override {}
    void UnlockFactorySlot(TextSource, std::function<void(int)>) override {}
    // Takes two arguments of the same TextSource type, so swapping them still compiles. A test
    // that checks this call should use different texts for the two.
    void SkipFactoryProduction(TextSource, TextSource, std::function<void(SkipAnswer)>) override {}
    void GetProductionSlots(std::function<void(std::vector<BuildingProductionInfo>)>) override {}
    void StartGrowing(TextSource, int, std::function<void()>) override {}
    void StartTutorialGrowing(TextSource, int, std::function<void()>) override {}
    void VerifyGrowing(TextSource, std::function<void(int)>) override {}
    void VerifyTutorialGrowing(TextSource, std::function<void(int)>) override {}
    void Harvesting(TextSource, Vector2F, int, std::function<void(int)>) override {}
    void TutorialHarvesting(TextSource, int, std::function<void(int)>) override {}
    void SkipAgriculturalGrowing(int, TextSource, std::function<void(int)>) override {}
    void SkipTutorialAgriculturalGrowing(int, TextSource, std::function<void(int)>) override {}
    // Answers with a bool where the neighbouring skip calls answer with an int. The two convert
    // silently: a callback written for a bool is accepted by the int forms, and an answer of 5
    // reaches it as true.
    void FreeSkipAgriculturalGrowing(int, TextSource, std::function<void(bool)>) override {}
    void FertilizeAgriculturalGrowing(int, TextSource, std::function<void(int)>) override {}
};

template <typename Base = ICityLifeEndpoints>
class CityLifeEndpointsStub : public Base {
public:
    // The list of wishes is a const reference while the callback comes by value. An override that
    // answers later moves the callback into a member and copies the list.
    void ClaimGenerator(int, const std::vector<ClaimedWishData>&,
                        std::function<void(CollectBuildingsResponse)>) override {}
    void GetSingleCharacterData(int, std::function<void(std::vector<MapCharacterData>)>) override {}
    void GetRandomReward(std::function<void(std::vector<std::shared_ptr<SelectRewardData>>)>) override {}
    void GetCarsData(std::function<void(CarsData)>) override {}
    void GetPrompts(std::function<void(PromptsAnswer)>) override {}
    void SendPromptCompleted(int) override {}
    void GetOrbBatches(std::function<void(OrbBatchesAnswer)>) override {}
    void GetOrbLists(std::function<void(OrbListsAnswer)>) override {}
    void GetOrbConditions(std::function<void(std::vector<ConditionData>)>) override {}
    void GetOrbData(std::function<void(OrbDataAnswer)>) override {}
    void GetDiscoveryData(std::function<void(DiscoveryAnswer)>) override {}
    void ClaimOrbMapBuildings(int, int, engine::Vector2Int, int, int,
                              std::function<void(std::vector<MapBuildingResponse>)>) override {}
    void GetBubbleData(std::function<void(BubbleDatasAnswer)>) override {}
    void GetUserBubbleData(std::function<void(BubbleDatasAnswer)>) override {}
    // Takes a whole list, while BubbleUseItem takes a single BubbleBuildingData. An empty list is
    // accepted here like any other, since nothing reads it.
    void BubbleAddItems(const std::vector<BubbleBuildingData>&, std::function<void(BubbleData)>) override {}
    void BubbleUseItem(const BubbleBuildingData&, engine::Vector2Int, int, bool,
                       std::function<void(SimpleMapIdResponse)>) override {}
};

// AddLockedSectorDeposit, AddDeposit and AddRequiredMapObject have the same parameter list, so
// only the method name tells them apart; AddPlatformRequiredMapObject adds an int before the
// callback. A test of which one is chosen should record each under its own name.
template <typename Base = IDepositEndpoints>
class DepositEndpointsStub : public Base {
public:
    void AddLockedSectorDeposit(int, int, engine::Vector2Int, BusinessSectorsTypes,
                                std::function<void()>) override {}
    void AddDeposit(int, int, engine::Vector2Int, BusinessSectorsTypes, std::function<void()>) override {}
    void AddRequiredMapObject(int, int, engine::Vector2Int, BusinessSectorsTypes,
                              std::function<void()>) override {}
    void AddPlatformRequiredMapObject(int, int, engine::Vector2Int, BusinessSectorsTypes, int,
                                      std::function<void()>) override {}
};

template <typename Base = ICityServicesEndpoints>
class CityServicesEndpointsStub : public Base {
public:
    using SlotMeals = ICityServicesEndpoints::SlotMeals;
    void GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)>) override {}
    void GetFoodSupplyData(std::function<void(FoodSupplyData)>) override {}
    void GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)>) override {}
    void CookFoodSupplyProducts(int, std::function<void(FoodSupplyData)>) override {}
    void CookTutorialFoodSupplyProducts(int, std::function<void(FoodSupplyData)>) override {}
    // Answers with FoodSupplyCityInfo, while the cooking and slot calls around it answer with
    // FoodSupplyData.
    void FoodSupplyFeedingProducts(int, const SlotMeals&, std::function<void(FoodSupplyCityInfo)>) override {}
    void UnlockFoodSupplySlot(int, int, std::function<void(FoodSupplyData)>) override {}
    void GetStatusEffectsBalanceData(std::function<void(std::vector<CityStatusEffectSettings>)>) override {}
    void GetCityStatusEffects(std::function<void(std::vector<CityStatusEffect>)>) override {}
    void LoadAvailableCitizensGifts(std::function<void(std::vector<std::shared_ptr<CitizenGift>>)>) override {
    }
    void ClaimCitizenGift(int, std::function<void()>) override {}
    void GetTaxesInfo(std::function<void(CityTaxes)>) override {}
    // The callback receives an int ahead of the CityTaxes, whereas GetTaxesInfo passes the
    // CityTaxes alone, so one lambda cannot serve both.
    void CollectTaxes(std::function<void(int, CityTaxes)>) override {}
};

template <typename Base = ITradeEndpoints>
class TradeEndpointsStub : public Base {
public:
    void GetPlayerOrders(std::function<void(std::vector<OrderStatusData>)>) override {}
    void SendOrder(int, const SendOrderData&, const ItemDisplayedOrders&, const std::vector<UsedReward>&,
                   std::function<void(std::vector<MapBuildingResponse>)>) override {}
    // SkipOrder and SkipShipOrder take no callback, so the caller has nothing to wait for.
    // ConfirmSkipShuffleOrder does take one, and there the SkipAnswer stays out until an override
    // gives it.
    void SkipOrder(int, const ItemDisplayedOrder&) override {}
    void GetShips(std::function<void(std::vector<std::shared_ptr<ShipData>>)>) override {}
    void GetPlayerShips(std::function<void(std::vector<ShipLastOrderData>)>) override {}
    void SendShipOrder(int, const SendOrderData&, const std::vector<UsedReward>&,
                       std::function<void(std::vector<MapBuildingResponse>)>) override {}
    void SkipShipOrder(int) override {}
    void ConfirmSkipShuffleOrder(int, bool, std::function<void(SkipAnswer)>) override {}
    // Each souk call takes a SoukCallback and a second callback without arguments, and neither
    // runs. A flag that a caller sets before the request and clears in one of them therefore stays
    // set.
    void LoadSouk(ITradeEndpoints::SoukCallback, std::function<void()>) override {}
    void ShuffleSouk(ITradeEndpoints::SoukCallback, std::function<void()>) override {}
    void SkipSoukShuffleTime(ITradeEndpoints::SoukCallback, std::function<void()>) override {}
    void UnlockTopSoukSlot(int, ITradeEndpoints::SoukCallback, std::function<void()>) override {}
    void BuyTopSoukSlot(int, ITradeEndpoints::SoukCallback, std::function<void()>) override {}
    void UnlockBottomSoukSlot(int, ITradeEndpoints::SoukCallback, std::function<void()>) override {}
    void BuyBottomSoukSlot(int, ITradeEndpoints::SoukCallback, std::function<void()>) override {}
    void BuySoukLootbox(int, ITradeEndpoints::SoukCallback, std::function<void()>) override {}
};

}  // namespace fd::test
