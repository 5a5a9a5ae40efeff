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
    void SendEvent(const UserProfileEventData& /*eventData*/, AnalyticsType /*analyticsType*/) override {}
    ServerResponseAnalytic GetServerResponseTime() const override { return {}; }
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
    void StartTimer(const std::string& /*timerId*/) override {}
    void SendRequestError(const std::string& /*source*/, const std::shared_ptr<IErrorData>& /*errorData*/,
                          const std::string& /*msg*/) override {}
    void Dispose() override {}
};

}  // namespace fd::testing
