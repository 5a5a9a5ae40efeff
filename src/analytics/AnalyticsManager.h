#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsConsent.h"
#include "analytics/IAnalyticsManager.h"
#include "analytics/IAnalyticsProvider.h"

namespace fd {

namespace analytics {
class IFirebaseAnalytics;
class IVantorAnalyticsService;
}  // namespace analytics
namespace ioc {
class Injector;
}  // namespace ioc

class IAppsFlyerAnalyticsService;
class IBuildSettings;
class IGamePrefs;
class IQueltAnalytics;
class IServerRequest;
class ITimerManager;

// The analytics gate (see IAnalyticsManager).
//
// Consent: an event of either route goes out only while the player's data-collection answer
// (the global engine preference "CollectingDataFlagKey") is 1; the main route additionally needs
// the consent read at the last InitAnalyticManager and a build with live analytics. A withdrawn
// answer stops both routes at once. Nothing is kept for later.
//
// Before anything is logged or handed to a back end, the device id is removed from the
// parameters and address-like values lose their query string (AnalyticsPrivacy).
//
// A back end that throws is logged on the Analytics channel and skipped; the others still get
// the event.
class AnalyticsManager final : public IAnalyticsManager {
public:
    static constexpr std::string_view kCollectingDataFlagKey = AnalyticsConsent::kCollectingDataFlagKey;

    void Inject(ioc::Injector& in);
    // Creates the Firebase adapter, which serves the Firebase-only route from then on.
    void PostConstruct();

    bool PermissionsGranted() const override;
    void InitAnalyticManager(const std::string& playerId) override;
    std::string PlayerId() const override { return m_playerId; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName,
                  const analytics::Value& paramValue) override;
    void LogEvent(CustomEventData& customEventData, bool includeAdditionalParams) override;
    void LogEventFirebase(CustomEventData& customEventData) override;
    void LogEventFirebase(const std::string& name) override;

    // Initialises the attribution hook, then (in a build with live analytics) builds the
    // provider list and reads the player's consent.
    void Init() override;
    void PostInit() override {}
    // Drops the provider list and disposes the facade.
    void Dispose() override;

    // The main route's providers in fan-out order; empty before Init and after Dispose.
    const std::vector<std::shared_ptr<IAnalyticsProvider>>& Providers() const { return m_analyticsProviders; }

    IBuildSettings* jBuildSettings = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IServerRequest* jServerRequest = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    std::shared_ptr<IAppsFlyerAnalyticsService> jAppsFlyerAnalyticsService;
    analytics::IFirebaseAnalytics* jFirebaseAnalytics = nullptr;
    analytics::IVantorAnalyticsService* jVantorAnalyticsService = nullptr;

private:
    bool MainRouteOpen() const;
    bool FirebaseRouteOpen() const;
    std::string DeviceId() const;
    void AddDefaultParameters(analytics::ParameterMap& parameters) const;
    std::vector<analytics::FirebaseParameter> GetDefaultParameters() const;
    // Runs `send` for every provider of the main route, containing each provider's failure.
    template <typename Send>
    void FanOut(std::string_view eventName, const Send& send);
    template <typename Send>
    void SendToProvider(IAnalyticsProvider& provider, std::string_view eventName, const Send& send);

    std::vector<std::shared_ptr<IAnalyticsProvider>> m_analyticsProviders;
    bool m_hasProviderList = false;
    std::shared_ptr<IAnalyticsProvider> m_firebaseProvider;
    std::string m_playerId;
    bool m_userGaveConsent = false;
};

}  // namespace fd
