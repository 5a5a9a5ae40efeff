/*
 * Turns the callbacks of two ad networks into events on the main thread. Each callback posts a job
 * to the dispatcher, and the job first checks that its wrapper still exists, since the wrapper may
 * be destroyed between the posting and the run. The Vantor wrapper does this through a separate
 * listener object handed to the network, the Google wrapper through a weak reference to a token it
 * owns.
 */
#include "store/ads/AdsWrappers.h"

#include "core/logging/Logging.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/vendor/IAdService.h"

namespace fd {

namespace {

constexpr LoggingChannel kAdsWrapperChannel = LoggingChannel::Ads;

class VantorAdsWrapper final : public IAdsWrapper {
public:
    // The listener is given this while the wrapper is still being built; it only stores the
    // pointer, and the posted jobs are what follow it.
    VantorAdsWrapper(vendor::IAdService& network, rx::MainThreadDispatcher& dispatcher, bool useTestAds,
                     std::string placementId, std::string gameId, bool debugAds, bool consent)
        : m_network(network),
          m_placementId(std::move(placementId)),
          m_gameId(std::move(gameId)),
          m_useTestAds(useTestAds),
          m_listener(std::make_shared<Listener>(this, dispatcher)) {
        m_network.SetMetaData("gdpr", "consent", consent ? "True" : "False");
        m_network.SetDebugMode(debugAds);
        m_network.SetListener(m_listener);
    }
    // Has to run on the main thread: Detach clears a pointer that the posted jobs read there
    // without a lock.
    ~VantorAdsWrapper() override { m_listener->Detach(); }

    bool IsVideoLoaded() const override { return false; }
    void Initialize() override {}
    void Dispose() override {}
    // Asks the network without checking that a video is loaded; the outcome comes back through the
    // listener.
    void ShowVideo() override { m_network.Show(m_placementId); }
    void LoadVideo() override {
        FD_LOG(kAdsWrapperChannel, "LoadVideo _vantorAdsPlacementId : " + m_placementId + "  IsVideoLoaded False");
        m_network.Load(m_placementId);
    }

private:
    // Heard on the network's thread; everything else happens on the main thread, while the wrapper
    // still lives.
    class Listener final : public vendor::IAdServiceListener {
    public:
        // The wrapper's address sits in a shared cell that every posted job also holds. Clearing
        // the cell once therefore reaches all the queued jobs, and the cell outlives both the
        // wrapper and the listener for as long as a job needs it.
        Listener(VantorAdsWrapper* wrapper, rx::MainThreadDispatcher& dispatcher)
            : m_wrapper(std::make_shared<VantorAdsWrapper*>(wrapper)), m_dispatcher(dispatcher) {}
        // Main thread.
        void Detach() { *m_wrapper = nullptr; }

        void OnAdsReady(const std::string& placementId) override {
            // The id is copied into the job, because the reference is only good during the
            // callback and the job runs later.
            Later([placementId](VantorAdsWrapper& wrapper) {
                FD_LOG(kAdsWrapperChannel, "OnVantorAdsReady placementId : " + placementId);
                wrapper.m_loaded.Dispatch();
            });
        }
        // An error is logged and raises no event.
        void OnAdsDidError(const std::string& message) override {
            Later([message](VantorAdsWrapper& /*wrapper*/) {
                FD_LOG_ERROR(kAdsWrapperChannel, "VantorAds watch error. Message: " + message);
            });
        }
        void OnAdsDidStart(const std::string& placementId) override {
            Later([placementId](VantorAdsWrapper& wrapper) {
                FD_LOG(kAdsWrapperChannel, "OnVantorAdsDidStart placementId : " + placementId);
                wrapper.m_started.Dispatch();
            });
        }
        // Skipped and Finished each raise their event. Failed is only logged, so whoever waits for
        // the end of the video hears neither.
        void OnAdsDidFinish(const std::string& /*placementId*/, vendor::AdShowResult result) override {
            Later([result](VantorAdsWrapper& wrapper) {
                switch (result) {
                    case vendor::AdShowResult::Failed:
                        FD_LOG_ERROR(kAdsWrapperChannel, "VantorAds finish watching error.");
                        break;
                    case vendor::AdShowResult::Skipped: wrapper.m_skipped.Dispatch(); break;
                    case vendor::AdShowResult::Finished: wrapper.m_watched.Dispatch(); break;
                }
            });
        }

    private:
        template <typename F>
        void Later(F work) {
            // Captures the cell and not the listener, so a queued job does not depend on the
            // listener's life. The check is made when the job runs, not when it is posted: if an
            // ad becomes ready and the wrapper is destroyed before the next drain, the job finds
            // null and does nothing.
            m_dispatcher.Post([wrapper = m_wrapper, work = std::move(work)] {
                if (*wrapper != nullptr) {
                    work(**wrapper);
                }
            });
        }

        // Read on the main thread only.
        std::shared_ptr<VantorAdsWrapper*> m_wrapper;
        rx::MainThreadDispatcher& m_dispatcher;
    };

    // Held by reference and not owned, so the network must outlive the wrapper.
    vendor::IAdService& m_network;
    std::string m_placementId;
    std::string m_gameId;
    bool m_useTestAds;
    std::shared_ptr<Listener> m_listener;
};

}  // namespace

std::unique_ptr<IAdsWrapper> MakeVantorAdsWrapper(vendor::IAdService& network,
                                                  rx::MainThreadDispatcher& dispatcher, bool useTestAds,
                                                  std::string placementId, std::string gameId, bool debugAds,
                                                  bool consent) {
    return std::make_unique<VantorAdsWrapper>(network, dispatcher, useTestAds, std::move(placementId),
                                              std::move(gameId), debugAds, consent);
}

GoogleAdsWrapper::GoogleAdsWrapper(rx::MainThreadDispatcher& dispatcher, std::string unitId,
                                   std::vector<std::string> deviceIds)
    : m_dispatcher(dispatcher), m_unitId(std::move(unitId)), m_deviceIds(std::move(deviceIds)) {}

// Releases m_alive, the only lasting strong reference to the token, which expires the weak
// pointers in the jobs still queued.
GoogleAdsWrapper::~GoogleAdsWrapper() = default;

// The job holds a bare this, so it must test the token before it touches a member. The test does
// not keep the wrapper alive, so the wrapper must be destroyed on the main thread, where the jobs
// run.
void GoogleAdsWrapper::OnAdOpening() {
    m_dispatcher.Post([this, alive = std::weak_ptr<int>(m_alive)] {
        if (!alive.expired()) {
            FD_LOG(kAdsWrapperChannel, "Google ad opened");
            m_started.Dispatch();
        }
    });
}

void GoogleAdsWrapper::OnAdClosed() {
    m_dispatcher.Post([this, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.expired()) {
            return;
        }
        FD_LOG(kAdsWrapperChannel,
               std::string("Google ad closed. Is reward earned: ") + (m_rewardIsEarned ? "True" : "False"));
        // A close without a reward counts as a skip; a close with the flag set raises no event
        // here.
        if (!m_rewardIsEarned) {
            m_skipped.Dispatch();
        }
        // Cleared after the check, so that the next close is judged on its own.
        m_rewardIsEarned = false;
    });
}

void GoogleAdsWrapper::OnAdLoaded() {
    m_dispatcher.Post([this, alive = std::weak_ptr<int>(m_alive)] {
        if (!alive.expired()) {
            FD_LOG(kAdsWrapperChannel, "Google ad loaded");
            m_loaded.Dispatch();
        }
    });
}

}  // namespace fd
