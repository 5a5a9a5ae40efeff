#pragma once

#include <memory>
#include <string>

namespace fd::vendor {

// How a shown video ended.
enum class AdShowResult { Failed, Skipped, Finished };

// What the ad network reports. It calls on a thread of its own: a listener hands each call to the
// main thread before it does anything.
class IAdServiceListener {
public:
    IAdServiceListener() = default;
    IAdServiceListener(const IAdServiceListener&) = delete;
    IAdServiceListener& operator=(const IAdServiceListener&) = delete;
    virtual ~IAdServiceListener() = default;

    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, AdShowResult result) = 0;
};

// The engine vendor's rewarded-video network. Main thread only, but for the callbacks.
class IAdService {
public:
    IAdService() = default;
    IAdService(const IAdService&) = delete;
    IAdService& operator=(const IAdService&) = delete;
    virtual ~IAdService() = default;

    // One entry of a metadata record ("gdpr", "consent" -> "True").
    virtual void SetMetaData(const std::string& category, const std::string& key,
                             const std::string& value) = 0;
    virtual void SetDebugMode(bool debug) = 0;
    virtual void Load(const std::string& placementId) = 0;
    virtual void Show(const std::string& placementId) = 0;
    // The listener is held weakly; a listener gone hears nothing.
    virtual void SetListener(std::weak_ptr<IAdServiceListener> listener) = 0;
};

}  // namespace fd::vendor
