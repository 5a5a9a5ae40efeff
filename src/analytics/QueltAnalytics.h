#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsRunState.h"
#include "analytics/ServerResponseAnalytic.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "platform/analytics/AnalyticsValue.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class IFrameHooks;
}  // namespace engine
namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class AuthorizationStartedSignal;
class AuthorizationSuccessSignal;
class BundlesLoadingFinishedSignal;
class GameDataLoadedSignal;
class HidePreloaderAfterGameLaunchSignal;
class AnalyticsAchievementUnlock;
class IAnalyticsManager;
class IMapObject;
class IPlayerExperience;
class IPlayerResources;
class IServerRequest;
class SignalMergeCompleted;
class SignalOnAuthorizeSocialProfile;
class SignalOnClaimReward;
class AnaliticsTutorialStepCompletedSignal;
class SignalOnCityNameChanged;
class SignalOnInviteSentAction;
class SignalOnMapBuildingsUpgradeStarted;
class SignalOnQuestCompletedOnServer;
class SignalOnRepairBuildingAction;
class SignalOnRequestReceivedAction;
class SignalOnRequestSendAction;
class SignalOnSettingsLanguageChanged;
class SignalOnSocialConnectAction;
class UserLevelUpSignal;
struct AuthorizeResult;
struct InviteInfo;
struct RequestReceivedInfo;
struct RequestSendInfo;
class NetworkSettings;
class RequestData;
class SignalGameInitialized;
class SignalOnCityMapLoaded;
class SignalUserCreated;

// The texts analytics sends for a currency kind and an award source: the member's name, or the
// value's number when no member has it.
std::string CurencyTypeText(CurencyType type);
std::string AwardSourcePlaceText(AwardSourcePlace place);

// The analytics facade (see IQueltAnalytics).
//
// After injection it listens to the launch-completed signal (once), the user's creation at the
// login and the first start of the game, the start-up signals (loading steps) and the server
// transport's answers (response times). Dispose removes those listeners except the one-shot launch
// listener; destruction removes everything and stops the policy ping routines. Main thread only.
class QueltAnalytics final : public IQueltAnalytics {
public:
    static constexpr std::size_t kResponseTimesKept = 10;
    static constexpr double kPolicyPingPeriodSeconds = 5.0;

    QueltAnalytics() = default;
    ~QueltAnalytics() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    void SendEvent(const UserProfileEventData& eventData, AnalyticsType analyticsType) override;
    ServerResponseAnalytic GetServerResponseTime() const override;
    void SendEvent(CustomEventData& eventData, AnalyticsType analyticsType) override;
    void SendServerInfo() override;
    void Ping(const std::string& serverName, int ping) override;
    using IQueltAnalytics::OnPlayerCurrenciesDecrease;
    using IQueltAnalytics::OnPlayerCurrenciesIncrease;
    void OnPlayerCurrenciesDecrease(CurencyType curencyType, int amount, CurrenciesSpendingPlace place,
                                    const std::string& target) override;
    void OnPlayerCurrenciesIncrease(CurencyType curencyType, int amount,
                                    AwardSourcePlace sourcePlace) override;
    void OnExperienceUpdate(AwardSourcePlace sourcePlace, int experience) override;
    void OnBuyCoffeeBooster(int coffeeBoosterId, int duration) override;
    void OnActivateCoffeeBooster(int coffeeBoosterId, int duration) override;
    void FoodSupplyGift(int giftId) override;
    void CollectChainReward(const std::string& type, const std::string& index) override;
    void UseBuildingItem(const std::string& targetId, const std::string& targetLevel,
                         const std::string& sourceId, const std::string& sourceLevel) override;
    void PlatformIsCompleted(const std::string& id) override;
    void SendSeaportOrder(const std::string& orderId) override;
    void SkipSeaportOrder(const std::string& orderId) override;
    void OnBuildingShopClicked() override;
    void OnGeneratorTapped(std::int64_t timerValue, int amount, int characterId) override;
    void OnMarketplacePurchaseItem(int buildingId, int buildingLevel) override;
    void OnMarketplaceSkipTimer(float timeLeft) override;
    void OnClaimBuilding(int typeId, const std::string& name, MapObjectintTypes kind, int level,
                         const std::string& position, BusinessSectorsTypes sector) override;
    void BuildingsRemoval(int buildingId, int buildingLevel, const std::vector<Vector2F>& positions) override;
    void OnSubSectorUnlockedVerified(int businessSectorId, int level, const std::string& artName,
                                     int lockedSectorId) override;
    void OnSubSectorsUnlockedVerified(const std::vector<int>& lockedSectorIds,
                                      BusinessSectorsTypes sector) override;
    void OnPolicyPopupShown() override;
    void OnPolicyPopupConfirmed() override;
    void OnPolicyPopupOpenLink(const std::string& url) override;
    void OnPolicyPopupAcceptPrivacy() override;
    void OnPolicyPopupAcceptTermsOfUse() override;
    void OnPolicyPopupAcceptDataCollection() override;
    void StartTimer(const std::string& timerId) override;
    void OnTutorialStepActivate(int tutorialStepId) override;
    void OnTutorialActionActivate(int actionId, const std::string& actionName) override;
    void OnTutorialCompletedFirebase() override;
    void SendRequestError(const std::string& source, const std::shared_ptr<IErrorData>& errorData,
                          const std::string& msg) override;
    void OnBundleLoaded(int index, const std::string& bundleName, std::int64_t timeTaken,
                        const std::string& remotePath) override;
    void OnInAppPurchaseFail(const std::string& orderId, const std::string& status) override;
    void FoodSupplyCook(const std::string& recipeId, const std::string& productId) override;
    void FoodSupplyFeed(int warehouseProducts, int fedSlots, float barAmount) override;
    void UnlockSlotEvent(const std::string& feature, int slotId, const std::string& place) override;
    void BuySoukSlot(const std::string& target, int slotId, const std::string& rewards) override;
    void SendSoftCurrencyBundleBoughtEvent(int bundleId, const std::string& price,
                                           const std::string& name) override;
    void OnInAppPurchase(const std::string& storeId, float price) override;
    void OnPurchaseQueltPass(const std::string& storeId) override;
    void OnAdsWatched(const std::string& source) override;
    void OnWatchedVideoAdSuccess(AdTypePanel panel) override;
    void OnDailyBonusCollected(int day) override;
    void OnShuffle(const std::string& target, const std::string& price, const std::string& slotId) override;
    void OnOrderSent(const std::string& businessSectorsTypes, int orderId,
                     const std::string& reward) override;
    void OnCharacterOrderCompleted(int id, bool isBuilding) override;
    void OnClaimMinePartition(int id, int buildingId, const std::string& name, const std::string& type,
                              int level, const std::string& position) override;
    void OnDropProduct(int productId, BusinessSectorsTypes sector, int cellX, int cellY,
                       int productsLeftInTheWarehouse) override;
    void DebrisItemObtain(int productId, int count, int buildingId, int buildingLevel) override;
    void CardItemObtain(int productId, int count, int buildingId, int buildingLevel) override;
    void OrbSpawn(int orbId) override;
    void OrbReachFinalPosition(int orbId) override;
    void OrbCatch(int orbId, int buildingId, int buildingLevel) override;
    void OnBuiltFromShop() override;
    void OnBuildStageBuilding(int buildingStage) override;
    void OnPlaceOnTheMapRewardedBuilding() override;
    void TheEventStartInfo(const std::string& eventName, int day, int buildingStage) override;
    void OnBeforePing() override;
    void OnAfterPing(const std::string& serverName) override;
    void OnLoginFirebase(int days) override;
    void SendAcquisitionSource(const std::string& campaign, const std::string& channel) override;
    void OnPromptShown(int promptId, const std::string& name, bool recounting) override;
    void RateUsClicked(bool accepted) override;
    void OnConnectGPG(bool success) override;
    void OpenGameByLocalNotification(const std::string& title) override;
    void NotificationPermissionStatus(const std::string& status) override;
    void OnUiClick(const std::string& target) override;
    void SkipIntroVideo() override;
    void Dispose() override;

    // Heard on the game's signals (each listened to when its signal is bound).
    void OnLevelUp();
    void OnQuestCompleted(int questId, const std::string& name);
    void OnMergeCompleted(const IMapObject& building);
    void OnMapBuildingsUpgradeStarted(const IMapObject& building);
    void OnRepairBuildEvent(const IMapObject& building);
    void OnClaimReward(const IMapObject& mapObject, bool fullCollected);
    // "tutorialStepCompleted" {"tutorial_step_id", "tutorial_name"}: the step's name among the
    // opening tutorial's steps, or its number when it has none.
    void SendTutorialStepEvent(int stepId);
    void OnUserAchievementUnlocked(int balanceId);
    void OnCityNameChanged(const std::string& cityName);
    void OnSettingsLanguageChanged(const std::string& languageName);
    void SendSocialConnectEvent(const AuthorizeResult& result);
    // The network's "..._connected" event, for a successful sign-in only.
    void OnSocialNetworkAuthorization(const AuthorizeResult& result);
    void OnRequestSendEvent(const RequestSendInfo& info);
    void OnRequestReceivedEvent(const RequestReceivedInfo& info);
    void OnInviteSentEvent(const InviteInfo& info);
    // "track_coming_back_source": "initialized_source".
    void OnNotificationInitSignal(bool fromNotification);

    // The full route; a null record is ignored.
    void SendCustomEvent(CustomEventData* eventData);
    // "loadStep" {"loadStepName": step}, unless a facade of this process has been disposed.
    void SendCurrentLoadStep(const std::string& step);
    // "user_created" {"is_new_user", "player_id"}, unless a facade of this process has been
    // disposed. The login announces the player's id here: the device id is its credential and is
    // never reported.
    void OnUserCreated(bool isCreated, const std::string& playerId);
    // "game_initialized", a bare name (no default parameters).
    void OnGameInitializedFirstTime();
    // Keeps the answer's duration among the last ten.
    void LogServerResponseTime(const std::shared_ptr<RequestData>& requestData);

    // Whether a facade of this process has been disposed (a reloaded game).
    bool IsGameReloaded() const { return jRunState != nullptr && jRunState->IsGameReloaded(); }

    IAnalyticsManager* jAnalyticsManager = nullptr;
    // The process's record of disposed facades (a facade made by hand without one counts as the
    // first of its process).
    AnalyticsRunState* jRunState = nullptr;
    IServerRequest* jServerRequest = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    HidePreloaderAfterGameLaunchSignal* jHidePreloaderAfterGameLaunchSignal = nullptr;
    SignalUserCreated* jSignalUserCreated = nullptr;
    SignalGameInitialized* jSignalGameInitialized = nullptr;
    AuthorizationStartedSignal* jAuthorizationStartedSignal = nullptr;
    AuthorizationSuccessSignal* jAuthorizationSuccessSignal = nullptr;
    BundlesLoadingFinishedSignal* jBundlesLoadingFinishedSignal = nullptr;
    SignalOnCityMapLoaded* jSignalOnCityMapLoaded = nullptr;
    GameDataLoadedSignal* jGameDataLoadedSignal = nullptr;
    // Optional: heard or read when bound.
    ioc::InjectionBinder* jInjectionBinder = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SignalOnQuestCompletedOnServer* jSignalOnQuestCompletedOnServer = nullptr;
    SignalMergeCompleted* jSignalMergeCompleted = nullptr;
    SignalOnMapBuildingsUpgradeStarted* jSignalOnMapBuildingsUpgradeStarted = nullptr;
    SignalOnRepairBuildingAction* jSignalOnRepairBuildingAction = nullptr;
    SignalOnClaimReward* jSignalOnClaimReward = nullptr;
    AnaliticsTutorialStepCompletedSignal* jAnaliticsTutorialStepCompletedSignal = nullptr;
    AnalyticsAchievementUnlock* jAnalyticsAchievementUnlock = nullptr;
    SignalOnCityNameChanged* jSignalOnCityNameChanged = nullptr;
    SignalOnSettingsLanguageChanged* jSignalOnSettingsLanguageChanged = nullptr;
    SignalOnSocialConnectAction* jSignalOnSocialConnectAction = nullptr;
    SignalOnAuthorizeSocialProfile* jSignalOnAuthorizeSocialProfile = nullptr;
    SignalOnRequestSendAction* jSignalOnRequestSendAction = nullptr;
    SignalOnRequestReceivedAction* jSignalOnRequestReceivedAction = nullptr;
    SignalOnInviteSentAction* jSignalOnInviteSentAction = nullptr;

private:
    template <typename T>
    T* Model(T*& member) const;
    void ListenToCatalogueSignals();
    // Firebase Analytics only, with the given text parameters.
    void SendFirebase(const std::string& name, std::vector<analytics::FirebaseParameter> parameters) const;
    std::string PlayerId() const;
    void LogSeaportOrderEvent(const std::string& name, const std::string& orderId);
    void OnLaunchCompleted();
    void StartPolicyPing();
    void SendPolicyEvent(const char* key, const char* value) const;

    // Read from the container at the first event that needs them.
    mutable IPlayerResources* m_playerResources = nullptr;
    mutable IPlayerExperience* m_playerExperience = nullptr;
    std::vector<float> m_serverResponsesTimeList;
    signals::ConnectionGroup m_connections;
    signals::ScopedConnection m_launchConnection;
    // The latest ping routine; earlier ones run on until they see the confirmation.
    std::shared_ptr<rx::Disposable> m_policyPing;
    std::vector<std::shared_ptr<rx::Disposable>> m_policyPingRoutines;
    bool m_policyConfirmed = false;
};

}  // namespace fd
