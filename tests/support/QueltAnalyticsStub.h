/*
 * Lets code that reports analytics run in a test without sending anything: the reporting methods
 * have empty bodies and keep no record of their arguments. Since the class implements the
 * interface with harmless defaults, a derived test class needs to write just the methods it
 * watches, and the rest of the calls pass through silently. No state is held, so calls may come in
 * any order and one instance can serve several tests.
 */
#pragma once

#include <memory>
#include <string>

#include "analytics/CustomEventData.h"
#include "analytics/ServerResponseAnalytic.h"
#include "analytics/UserProfileEventData.h"
#include "contracts/analytics/IQueltAnalytics.h"

namespace fd::testing {

// An analytics facade that reports nothing; a test derives from it and overrides what it records.
class QueltAnalyticsStub : public IQueltAnalytics {
public:
    // SendEvent has two overloads. A derived class that overrides one hides the other by name when
    // called through the derived type, unless it adds a using declaration; calls through the
    // interface still reach both.
    void SendEvent(const UserProfileEventData& /*eventData*/, AnalyticsType /*analyticsType*/) override {}
    // A value-initialised result, with no measurement behind it.
    ServerResponseAnalytic GetServerResponseTime() const override { return {}; }
    // The event is passed as a mutable reference but is left unchanged, so the caller finds in it
    // exactly what it filled in.
    void SendEvent(CustomEventData& /*eventData*/, AnalyticsType /*analyticsType*/) override {}
    void SendServerInfo() override {}
    void Ping(const std::string& /*serverName*/, int /*ping*/) override {}
    void OnPlayerCurrenciesIncrease(CurencyType, int, AwardSourcePlace) override {}
    void OnExperienceUpdate(AwardSourcePlace, int) override {}
    void OnBuyCoffeeBooster(int, int) override {}
    void OnActivateCoffeeBooster(int, int) override {}
    void OnPolicyPopupShown() override {}
    void OnPolicyPopupConfirmed() override {}
    void OnPolicyPopupOpenLink(const std::string& /*url*/) override {}
    void OnPolicyPopupAcceptPrivacy() override {}
    void OnPolicyPopupAcceptTermsOfUse() override {}
    void OnPolicyPopupAcceptDataCollection() override {}
    // No timer is started or remembered under the id.
    void StartTimer(const std::string& /*timerId*/) override {}
    // The error data is not looked at, so a null pointer is accepted here.
    void SendRequestError(const std::string& /*source*/, const std::shared_ptr<IErrorData>& /*errorData*/,
                          const std::string& /*msg*/) override {}
    void OnInAppPurchaseFail(const std::string&, const std::string&) override {}
    void FoodSupplyCook(const std::string&, const std::string&) override {}
    void FoodSupplyFeed(int, int, float) override {}
    void UnlockSlotEvent(const std::string&, int, const std::string&) override {}
    void BuySoukSlot(const std::string&, int, const std::string&) override {}
    void SendSoftCurrencyBundleBoughtEvent(int, const std::string&, const std::string&) override {}
    void OnInAppPurchase(const std::string&, float) override {}
    void OnPurchaseQueltPass(const std::string&) override {}
    void OnAdsWatched(const std::string&) override {}
    void OnWatchedVideoAdSuccess(AdTypePanel) override {}
    void OnDailyBonusCollected(int) override {}
    void OnShuffle(const std::string&, const std::string&, const std::string&) override {}
    void OnOrderSent(const std::string&, int, const std::string&) override {}
    void OnCharacterOrderCompleted(int, bool) override {}
    void OnClaimMinePartition(int, int, const std::string&, const std::string&, int,
                              const std::string&) override {}
    void OnDropProduct(int, BusinessSectorsTypes, int, int, int) override {}
    void DebrisItemObtain(int, int, int, int) override {}
    void CardItemObtain(int, int, int, int) override {}
    void OrbSpawn(int) override {}
    void OrbReachFinalPosition(int) override {}
    void OrbCatch(int, int, int) override {}
    void OnBuiltFromShop() override {}
    void OnBuildStageBuilding(int) override {}
    void OnPlaceOnTheMapRewardedBuilding() override {}
    void TheEventStartInfo(const std::string&, int, int) override {}
    // The ping hooks measure nothing, and calling one without the other has no effect.
    void OnBeforePing() override {}
    void OnAfterPing(const std::string&) override {}
    void OnLoginFirebase(int) override {}
    void SendAcquisitionSource(const std::string&, const std::string&) override {}
    void OnPromptShown(int, const std::string&, bool) override {}
    void RateUsClicked(bool) override {}
    void OnConnectGPG(bool) override {}
    void OpenGameByLocalNotification(const std::string&) override {}
    void NotificationPermissionStatus(const std::string&) override {}
    void OnUiClick(const std::string&) override {}
    void SkipIntroVideo() override {}
    // There is nothing to release, so it may be called repeatedly and the object stays usable
    // afterwards.
    void Dispose() override {}
};

}  // namespace fd::testing
