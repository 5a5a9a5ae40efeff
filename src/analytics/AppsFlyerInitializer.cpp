/*
 * Starts the attribution service with the scene and turns its callbacks into log lines and, for
 * conversion data, an analytics report. Start registers this object with the service as conversion
 * receiver (when that is switched on) and as deep link listener; OnDestroy takes both
 * registrations back. The callbacks use jAppsFlyer without a check, which holds because Start
 * registers them only after finding it non-null.
 */
#include "analytics/AppsFlyerInitializer.h"

#include "contracts/analytics/IQueltAnalytics.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void AppsFlyerInitializer::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jQueltAnalytics);
    // The service is optional: without a binding the pointer stays null, and Start and OnDestroy
    // test for that.
    in.IfBound(jAppsFlyer);
}

void AppsFlyerInitializer::Start() {
    if (jAppsFlyer == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Analytics,
                       "[Analytics] The attribution service is not started: nothing injected it.");
        return;
    }
    // Debug mode is set before InitSDK and the deep link listener is added before StartSDK, so the
    // service starts with both in place.
    jAppsFlyer->SetIsDebug(isDebug);
    jAppsFlyer->InitSDK(devKey, appID, getConversionData ? this : nullptr);
    m_deepLinks = jAppsFlyer->OnDeepLinkReceived().AddListener(
        [this](const vendor::DeepLinkEvent& event) { OnDeepLink(event); });
    jAppsFlyer->StartSDK();
}

void AppsFlyerInitializer::OnDestroy() {
    // The listener captures this, and the service was given a raw pointer to this as receiver, so
    // both are withdrawn before the base class teardown.
    m_deepLinks.Disconnect();
    if (jAppsFlyer != nullptr) {
        jAppsFlyer->RemoveConversionDataReceiver(this);
    }
    ioc::View::OnDestroy();
}

void AppsFlyerInitializer::OnDeepLink(const vendor::DeepLinkEvent& event) {
    switch (event.Status) {
        case vendor::DeepLinkStatus::NOT_FOUND:
            jAppsFlyer->AFLog("OnDeepLink", "Deep link not found");
            return;
        case vendor::DeepLinkStatus::ERROR: jAppsFlyer->AFLog("OnDeepLink", "Deep link error"); return;
        case vendor::DeepLinkStatus::FOUND: break;
    }
    jAppsFlyer->AFLog("OnDeepLink",
                      event.IsDeferred ? "This is a deferred deep link" : "This is a direct deep link");
    std::string entries;
    for (const auto& [name, value] : event.Entries) {
        // The line break goes before an entry unless it is the first, so entries a=1 and b=2 log
        // as "[a, 1]" and "[b, 2]" on two lines with no trailing break.
        entries += (entries.empty() ? "" : "\n") + ("[" + name + ", " + value + "]");
    }
    FD_LOG(LoggingChannel::Analytics, "OnDeepLink " + entries);
}

void AppsFlyerInitializer::onConversionDataSuccess(const std::string& conversionData) {
    jAppsFlyer->AFLog("didReceiveConversionData", conversionData);
    const auto data = jAppsFlyer->CallbackStringToDictionary(conversionData);
    FD_LOG(LoggingChannel::Analytics, "onConversionDataSuccess " + conversionData);
    if (!data) {
        FD_LOG_WARNING(LoggingChannel::Analytics,
                       "[Analytics] Conversion data is no JSON object; no acquisition source is reported.");
        return;
    }
    const auto status = data->find("af_status");
    // The channel's fallback is the status text, because it is taken before "compaign" replaces
    // the campaign. With af_status "Organic", compaign "spring" and no af_channel, the report is
    // campaign "spring", channel "Organic"; an empty dictionary gives "No status data" for both.
    std::string campaign = status != data->end() ? status->second : std::string(kNoStatus);
    const auto channelEntry = data->find("af_channel");
    const std::string channel = channelEntry != data->end() ? channelEntry->second : campaign;
    // The misspelt key is the one the attribution data carries for the campaign.
    if (const auto named = data->find("compaign"); named != data->end()) {
        campaign = named->second;
    }
    jQueltAnalytics->SendAcquisitionSource(campaign, channel);
}

void AppsFlyerInitializer::onConversionDataFail(const std::string& error) {
    jAppsFlyer->AFLog("didReceiveConversionDataWithError", error);
    FD_LOG(LoggingChannel::Analytics, "didReceiveConversionDataWithError " + error);
    engine::Log::Error("didReceiveConversionDataWithError " + error);
}

void AppsFlyerInitializer::onAppOpenAttribution(const std::string& attributionData) {
    jAppsFlyer->AFLog("onAppOpenAttribution", attributionData);
    static_cast<void>(jAppsFlyer->CallbackStringToDictionary(attributionData));
    FD_LOG(LoggingChannel::Analytics, "onAppOpenAttribution " + attributionData);
}

void AppsFlyerInitializer::onAppOpenAttributionFailure(const std::string& error) {
    jAppsFlyer->AFLog("onAppOpenAttributionFailure", error);
    FD_LOG(LoggingChannel::Analytics, "onAppOpenAttributionFailure " + error);
}

}  // namespace fd
