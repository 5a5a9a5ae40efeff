#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsRunState.h"
#include "analytics/ServerResponseAnalytic.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class IFrameHooks;
}  // namespace engine
namespace ioc {
class Injector;
}  // namespace ioc

class AuthorizationStartedSignal;
class AuthorizationSuccessSignal;
class BundlesLoadingFinishedSignal;
class GameDataLoadedSignal;
class HidePreloaderAfterGameLaunchSignal;
class IAnalyticsManager;
class IServerRequest;
class NetworkSettings;
class RequestData;
class SignalGameInitialized;
class SignalOnCityMapLoaded;
class SignalUserCreated;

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
    void OnPlayerCurrenciesDecrease(CurencyType curencyType, int amount, CurrenciesSpendingPlace place,
                                    const std::string& target) override;
    void OnPlayerCurrenciesIncrease(CurencyType curencyType, int amount,
                                    AwardSourcePlace sourcePlace) override;
    void OnExperienceUpdate(AwardSourcePlace sourcePlace, int experience) override;
    void OnBuyCoffeeBooster(int coffeeBoosterId, int duration) override;
    void OrbSpawn(int orbId) override;
    void OrbReachFinalPosition(int orbId) override;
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
    void SendRequestError(const std::string& source, const std::shared_ptr<IErrorData>& errorData,
                          const std::string& msg) override;
    void OnBundleLoaded(int index, const std::string& bundleName, std::int64_t timeTaken,
                        const std::string& remotePath) override;
    void Dispose() override;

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

private:
    void LogSeaportOrderEvent(const std::string& name, const std::string& orderId);
    void OnLaunchCompleted();
    void StartPolicyPing();
    void SendPolicyEvent(const char* key, const char* value) const;

    std::vector<float> m_serverResponsesTimeList;
    signals::ConnectionGroup m_connections;
    signals::ScopedConnection m_launchConnection;
    // The latest ping routine; earlier ones run on until they see the confirmation.
    std::shared_ptr<rx::Disposable> m_policyPing;
    std::vector<std::shared_ptr<rx::Disposable>> m_policyPingRoutines;
    bool m_policyConfirmed = false;
};

}  // namespace fd
