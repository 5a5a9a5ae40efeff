#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/signals/Signal.h"

namespace fd::vendor {

// The attribution service's answers about the install and app opens; every argument is the data
// as JSON text (or the error's text).
class IConversionDataReceiver {
public:
    IConversionDataReceiver() = default;
    IConversionDataReceiver(const IConversionDataReceiver&) = delete;
    IConversionDataReceiver& operator=(const IConversionDataReceiver&) = delete;
    virtual ~IConversionDataReceiver() = default;

    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class DeepLinkStatus { FOUND, NOT_FOUND, ERROR };

// A deep link the attribution service resolved.
struct DeepLinkEvent {
    DeepLinkStatus Status = DeepLinkStatus::NOT_FOUND;
    bool IsDeferred = false;
    std::map<std::string, std::string> Entries;
};

// The install-attribution service. Main thread only.
class IAppsFlyer {
public:
    IAppsFlyer() = default;
    IAppsFlyer(const IAppsFlyer&) = delete;
    IAppsFlyer& operator=(const IAppsFlyer&) = delete;
    virtual ~IAppsFlyer() = default;

    virtual void SetIsDebug(bool debug) = 0;
    // `receiver` (may be null) gets the conversion data until it is removed.
    virtual void InitSDK(const std::string& devKey, const std::string& appId,
                         IConversionDataReceiver* receiver) = 0;
    virtual void RemoveConversionDataReceiver(const IConversionDataReceiver* receiver) = 0;
    virtual signals::Signal<const DeepLinkEvent&>& OnDeepLinkReceived() = 0;
    virtual void StartSDK() = 0;
    // The service's own log.
    virtual void AFLog(const std::string& methodName, const std::string& text) = 0;
    // A callback's JSON text as a map of name to value text; none when it is no JSON object.
    virtual std::optional<std::map<std::string, std::string>> CallbackStringToDictionary(
        const std::string& text) = 0;
};

}  // namespace fd::vendor
