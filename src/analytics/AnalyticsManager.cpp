/*
 * Decides whether an event may leave, cleans its parameters and hands it to the back ends. Init
 * builds the main route's provider list; the Firebase-only route uses the adapter made in
 * PostConstruct, which has to run before Init for that adapter to join the list too. Log calls
 * keep one order: test the route, add defaults where they apply, remove private data, write the
 * log line, send. Both routes send through SendToProvider, so a failing back end is handled in one
 * place.
 */
#include "analytics/AnalyticsManager.h"

#include <exception>
#include <utility>

#include "analytics/AnalyticsPrivacy.h"
#include "analytics/CustomEventData.h"
#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/IAppsFlyerAnalyticsService.h"
#include "analytics/ServerResponseAnalytic.h"
#include "analytics/VantorAnalyticsServiceProvider.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/server/IServerRequest.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

namespace {

constexpr LoggingChannel kChannel = LoggingChannel::Analytics;

// A comma and a space follow each pair, the last one too, so a filled map ends in ", ]" and an
// empty one gives "[]".
std::string ParameterLog(const analytics::ParameterMap& parameters) {
    std::string text = "[";
    for (const auto& [key, value] : parameters) {
        text += key + ": " + analytics::ValueText(value) + ", ";
    }
    return text + "]";
}

}  // namespace

void AnalyticsManager::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jQueltAnalytics)(jServerRequest)(jTimerManager)(jGamePrefs)(jFirebaseAnalytics)(jVantorAnalyticsService);
    // No attribution service in a build without one.
    in(jAppsFlyerAnalyticsService);
}

void AnalyticsManager::PostConstruct() {
    if (jFirebaseAnalytics == nullptr) {
        FD_LOG_ERROR(kChannel, "[Analytics] No Firebase Analytics back end: Firebase events are dropped.");
        return;
    }
    m_firebaseProvider = std::make_shared<FirebaseAnalyticsProvider>(*jFirebaseAnalytics);
}

// Reads the stored answer now, not the one kept by Init. A player who refused before Init and
// accepts later gets true here, yet the main route stays closed until Init runs again.
bool AnalyticsManager::PermissionsGranted() const {
    return AnalyticsConsent::PlayerAcceptedDataCollection();
}

// The flag is kept apart from the list's size: if Init finds no back end, the list is empty but
// the route still counts as open, and FanOut loops over nothing.
bool AnalyticsManager::MainRouteOpen() const {
    return m_userGaveConsent && m_hasProviderList && AnalyticsConsent::PlayerAcceptedDataCollection();
}

// Depends on neither Init nor Dispose: the route can open from PostConstruct on and stays usable
// after Dispose, which leaves the adapter in place.
bool AnalyticsManager::FirebaseRouteOpen() const {
    return m_firebaseProvider != nullptr && AnalyticsConsent::PlayerAcceptedDataCollection();
}

// An empty id turns off the search for it in values; a parameter named as the device id is still
// dropped by its name.
std::string AnalyticsManager::DeviceId() const {
    return jGamePrefs != nullptr ? jGamePrefs->DeviceId() : std::string();
}

void AnalyticsManager::InitAnalyticManager(const std::string& playerId) {
    // Stored before Init, which passes it to the engine vendor's provider.
    m_playerId = playerId;
    Init();
    if (jQueltAnalytics != nullptr) {
        jQueltAnalytics->SendServerInfo();
    }
}

void AnalyticsManager::Init() {
    jAppsFlyerAnalyticsService->Initialize();
    if (jBuildSettings == nullptr || !jBuildSettings->EnableLiveAnalytics()) {
        FD_LOG(kChannel, "Analytics are disabled is build settings.");
        return;
    }
    std::vector<std::shared_ptr<IAnalyticsProvider>> providers;
    if (jVantorAnalyticsService != nullptr) {
        auto vendor = std::make_shared<VantorAnalyticsServiceProvider>(*jVantorAnalyticsService);
        vendor->Initialize(m_playerId, false);
        providers.push_back(std::move(vendor));
    } else {
        FD_LOG_ERROR(kChannel, "[Analytics] No engine vendor analytics back end: it gets no events.");
    }
    if (m_firebaseProvider) {
        providers.push_back(m_firebaseProvider);
    }
    // Built aside and moved in whole, so a repeated Init replaces the providers instead of adding
    // a second set.
    m_analyticsProviders = std::move(providers);
    m_hasProviderList = true;
    m_userGaveConsent = AnalyticsConsent::PlayerAcceptedDataCollection();
    if (m_userGaveConsent) {
        FD_LOG(kChannel, "AnalyticsManager initialized");
    } else {
        FD_LOG(kChannel, "Analytics are disabled is user consent.");
    }
}

// m_userGaveConsent keeps its value, so it is the cleared flag that closes the main route. A later
// Init can build the list anew.
void AnalyticsManager::Dispose() {
    m_analyticsProviders.clear();
    m_hasProviderList = false;
    if (jQueltAnalytics != nullptr) {
        jQueltAnalytics->Dispose();
    }
}

// Catches std::exception and what derives from it; anything else thrown passes on to the caller
// and ends the loop in FanOut.
template <typename Send>
void AnalyticsManager::SendToProvider(IAnalyticsProvider& provider, std::string_view eventName,
                                      const Send& send) {
    try {
        send(provider);
    } catch (const std::exception& error) {
        FD_LOG_ERROR(kChannel,
                     "[Analytics] A back end failed on \"" + std::string(eventName) + "\": " + error.what());
    }
}

// The sends run one after another and are done on return, which is why callers' lambdas may
// capture their arguments by reference.
template <typename Send>
void AnalyticsManager::FanOut(std::string_view eventName, const Send& send) {
    // A copy: a provider's call may end in Dispose, which clears the list.
    const auto providers = m_analyticsProviders;
    for (const auto& provider : providers) {
        SendToProvider(*provider, eventName, send);
    }
}

void AnalyticsManager::LogEvent(const std::string& name) {
    if (!MainRouteOpen()) {
        return;
    }
    FD_LOG(kChannel, name);
    FanOut(name, [&name](IAnalyticsProvider& provider) { provider.LogEvent(name); });
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& paramName,
                                const analytics::Value& paramValue) {
    if (!MainRouteOpen()) {
        return;
    }
    // A copy, because SanitizeOne may shorten a text in place and the caller's value is const.
    analytics::Value value = paramValue;
    if (!AnalyticsPrivacy::SanitizeOne(paramName, value, DeviceId())) {
        FD_LOG_WARNING(kChannel, "[Analytics] \"" + name + "\": the parameter \"" + paramName +
                                     "\" holds the device id and is not sent.");
        // A refused parameter does not cost the event: its name alone is still logged and sent.
        FD_LOG(kChannel, name);
        FanOut(name, [&name](IAnalyticsProvider& provider) { provider.LogEvent(name); });
        return;
    }
    FD_LOG(kChannel, name + ": [" + paramName + ": " + analytics::ValueText(value) + "]");
    FanOut(name, [&](IAnalyticsProvider& provider) { provider.LogEvent(name, paramName, value); });
}

void AnalyticsManager::LogEvent(CustomEventData& customEventData, bool includeAdditionalParams) {
    if (!MainRouteOpen()) {
        return;
    }
    // Without Params the event goes out by name alone, through the overload that tests the route
    // itself; customEventData.Parameters plays no part then.
    if (!customEventData.Params) {
        LogEvent(customEventData.EventName);
        return;
    }
    if (includeAdditionalParams) {
        AddDefaultParameters(*customEventData.Params);
    }
    // Runs after the defaults are added, so that they are cleaned too: a request id of "/a?b=1"
    // would go out as "/a". Additions and removals happen in the caller's object.
    int removed = AnalyticsPrivacy::Sanitize(*customEventData.Params, DeviceId());
    if (customEventData.Parameters) {
        removed += AnalyticsPrivacy::Sanitize(*customEventData.Parameters, DeviceId());
    }
    if (removed > 0) {
        FD_LOG_WARNING(kChannel, "[Analytics] \"" + customEventData.EventName +
                                     "\": parameters holding the device id are not sent.");
    }
    FD_LOG(kChannel, customEventData.EventName + ": " + ParameterLog(*customEventData.Params));
    FanOut(customEventData.EventName,
           [&customEventData](IAnalyticsProvider& provider) { provider.LogEvent(customEventData); });
}

void AnalyticsManager::LogEventFirebase(CustomEventData& customEventData) {
    if (!FirebaseRouteOpen()) {
        return;
    }
    // Moved out here and put back after cleaning, so the caller's event holds the defaults when
    // the call returns. Sending the same object again would append them a second time. A closed
    // route returns earlier and leaves the event untouched.
    std::vector<analytics::FirebaseParameter> parameters = customEventData.Parameters
                                                               ? std::move(*customEventData.Parameters)
                                                               : std::vector<analytics::FirebaseParameter>{};
    for (auto& parameter : GetDefaultParameters()) {
        parameters.push_back(std::move(parameter));
    }
    if (AnalyticsPrivacy::Sanitize(parameters, DeviceId()) > 0) {
        FD_LOG_WARNING(kChannel, "[Analytics] \"" + customEventData.EventName +
                                     "\": parameters holding the device id are not sent.");
    }
    customEventData.Parameters = std::move(parameters);
    FD_LOG(kChannel, "Firebase  " + customEventData.EventName);
    SendToProvider(*m_firebaseProvider, customEventData.EventName,
                   [&customEventData](IAnalyticsProvider& provider) { provider.LogEvent(customEventData); });
}

void AnalyticsManager::LogEventFirebase(const std::string& name) {
    if (!FirebaseRouteOpen()) {
        return;
    }
    FD_LOG(kChannel, "Firebase  " + name);
    FD_LOG(kChannel, name);
    SendToProvider(*m_firebaseProvider, name,
                   [&name](IAnalyticsProvider& provider) { provider.LogEvent(name); });
}

// Sets the same seven names that GetDefaultParameters lists, so a change to one concerns the
// other. A missing service gives an empty text or zero; the name is still set. The response times
// are fetched once, so all three come from one reading.
void AnalyticsManager::AddDefaultParameters(analytics::ParameterMap& parameters) const {
    const ServerResponseAnalytic times =
        jQueltAnalytics != nullptr ? jQueltAnalytics->GetServerResponseTime() : ServerResponseAnalytic{};
    using analytics::Value;
    parameters.Set("current_server_name",
                   Value(jServerRequest != nullptr ? jServerRequest->CurrentServerName() : std::string()));
    parameters.Set("last_server_request_id",
                   Value(jServerRequest != nullptr ? jServerRequest->LastRequestId() : std::string()));
    parameters.Set("userLevel", Value(std::int32_t{jGamePrefs != nullptr ? jGamePrefs->PlayerLevel() : 0}));
    parameters.Set("session_length", Value(jTimerManager != nullptr ? jTimerManager->SessionLength() : 0.0));
    parameters.Set("response_time_quart1", Value(times.Response_time_quart1));
    parameters.Set("response_time_median", Value(times.Response_time_median));
    parameters.Set("response_time_quart3", Value(times.Response_time_quart3));
}

// The defaults in the Firebase-only route's form, with the level as a 64-bit integer and the
// response times widened to double.
std::vector<analytics::FirebaseParameter> AnalyticsManager::GetDefaultParameters() const {
    const ServerResponseAnalytic times =
        jQueltAnalytics != nullptr ? jQueltAnalytics->GetServerResponseTime() : ServerResponseAnalytic{};
    using analytics::FirebaseParameter;
    return {
        FirebaseParameter("current_server_name",
                          jServerRequest != nullptr ? jServerRequest->CurrentServerName() : std::string()),
        FirebaseParameter("last_server_request_id",
                          jServerRequest != nullptr ? jServerRequest->LastRequestId() : std::string()),
        FirebaseParameter("userLevel", std::int64_t{jGamePrefs != nullptr ? jGamePrefs->PlayerLevel() : 0}),
        FirebaseParameter("session_length", jTimerManager != nullptr ? jTimerManager->SessionLength() : 0.0),
        FirebaseParameter("response_time_quart1", static_cast<double>(times.Response_time_quart1)),
        FirebaseParameter("response_time_median", static_cast<double>(times.Response_time_median)),
        FirebaseParameter("response_time_quart3", static_cast<double>(times.Response_time_quart3)),
    };
}

}  // namespace fd
