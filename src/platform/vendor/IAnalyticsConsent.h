#pragma once

#include <functional>
#include <map>
#include <string>

namespace fd::vendor {

enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Denied, Granted };

// Firebase Analytics' consent switches, its collection switch and its instance id. Main thread only.
class IAnalyticsConsent {
public:
    using InstanceIdCallback = std::function<void(const std::string& instanceId)>;

    IAnalyticsConsent() = default;
    IAnalyticsConsent(const IAnalyticsConsent&) = delete;
    IAnalyticsConsent& operator=(const IAnalyticsConsent&) = delete;
    virtual ~IAnalyticsConsent() = default;

    // Sets the given consents; consents not named keep their state.
    virtual void SetConsent(const std::map<ConsentType, ConsentStatus>& consents) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Ends in exactly one call of `done`, on the main thread and never inside this call.
    virtual void GetAnalyticsInstanceId(InstanceIdCallback done) = 0;
};

}  // namespace fd::vendor
