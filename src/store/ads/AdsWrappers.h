#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd::rx {
class MainThreadDispatcher;
}
namespace fd::vendor {
class IAdService;
enum class AdShowResult;
}  // namespace fd::vendor

namespace fd {

// One rewarded-video network behind a common face. A network calls back on a thread of its own;
// a wrapper hands each callback to the main thread before it logs or raises an event, so the
// events are heard on the main thread, at the dispatcher's next drain.
class IAdsWrapper {
public:
    IAdsWrapper() = default;
    IAdsWrapper(const IAdsWrapper&) = delete;
    IAdsWrapper& operator=(const IAdsWrapper&) = delete;
    virtual ~IAdsWrapper() = default;

    virtual bool IsVideoLoaded() const = 0;
    signals::Signal<>& VideoStarted() { return m_started; }
    signals::Signal<>& VideoLoaded() { return m_loaded; }
    signals::Signal<>& VideoWatched() { return m_watched; }
    signals::Signal<>& VideoSkipped() { return m_skipped; }
    virtual void Initialize() = 0;
    virtual void ShowVideo() = 0;
    virtual void LoadVideo() = 0;
    virtual void Dispose() = 0;

protected:
    signals::Signal<> m_started;
    signals::Signal<> m_loaded;
    signals::Signal<> m_watched;
    signals::Signal<> m_skipped;
};

// The engine vendor's network: at construction it tells the network the player's consent (the
// record "gdpr", entry "consent", "True" or "False") and the debug mode; it loads and shows its one
// placement. No video is ever reported loaded.
std::unique_ptr<IAdsWrapper> MakeVantorAdsWrapper(vendor::IAdService& network,
                                                  rx::MainThreadDispatcher& dispatcher, bool useTestAds,
                                                  std::string placementId, std::string gameId, bool debugAds,
                                                  bool consent);

// The second network, which the game does not call: it loads and shows nothing. Its callbacks
// (OnAdOpening, OnAdClosed, OnAdLoaded) are what it does when a network reports them.
class GoogleAdsWrapper final : public IAdsWrapper {
public:
    GoogleAdsWrapper(rx::MainThreadDispatcher& dispatcher, std::string unitId,
                     std::vector<std::string> deviceIds);
    ~GoogleAdsWrapper() override;

    bool IsVideoLoaded() const override { return false; }
    void Initialize() override {}
    void ShowVideo() override {}
    void LoadVideo() override {}
    void Dispose() override {}

    // Any thread.
    void OnAdOpening();
    void OnAdClosed();
    void OnAdLoaded();
    bool RewardIsEarned() const { return m_rewardIsEarned; }

private:
    rx::MainThreadDispatcher& m_dispatcher;
    std::string m_unitId;
    std::vector<std::string> m_deviceIds;
    bool m_rewardIsEarned = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
