/*
 * Shows rewarded videos through two network wrappers, one of them current at a time. Init builds
 * both and relays their events into the service's own signals, so it has to run before a show or
 * load request can reach a network. ShowVideo remembers the place, and OnWatched later charges
 * that place, gives the turn to the other network and then tells the listeners. A skipped video
 * changes neither the counter nor the turn.
 */
#include "store/ads/AdsService.h"

#include <array>
#include <memory>
#include <string>

#include "contracts/analytics/IDataCollectionConsent.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/vendor/IAdService.h"
#include "store/ads/AdsWrappers.h"
#include "store/ads/IAdsService.h"

namespace fd {

namespace {

constexpr LoggingChannel kAdsChannel = LoggingChannel::Ads;

// Used only in the error messages. A value outside the listed cases leaves the switch and is
// printed as "Unknown".
const char* PlaceName(AdTypePanel place) {
    switch (place) {
        case AdTypePanel::None: return "None";
        case AdTypePanel::CreateNewOrder: return "CreateNewOrder";
        case AdTypePanel::FillOneOrder: return "FillOneOrder";
        case AdTypePanel::RemoveOrderInMarket: return "RemoveOrderInMarket";
        case AdTypePanel::RefreshOrdersInMarket: return "RefreshOrdersInMarket";
        case AdTypePanel::FillFoodSupply: return "FillFoodSupply";
        case AdTypePanel::RestaurantPlay: return "RestaurantPlay";
        case AdTypePanel::CasinoFreeSpin: return "CasinoFreeSpin";
        case AdTypePanel::Products: return "Products";
        case AdTypePanel::QueltCoins: return "QueltCoins";
        case AdTypePanel::BazaarShuffle: return "BazaarShuffle";
    }
    return "Unknown";
}

class AdsService final : public IAdsService {
public:
    void Inject(ioc::Injector& in) {
        in(jPlayerProfile)(jBuildSettings)(jDispatcher)(jAdService)(jAdsWatchFinishedSignal);
        in.IfBound(jConsent);
    }

    void Init() override {
        m_playing = AdTypePanel::None;
        // Read once and handed to the wrapper's constructor, so a later change of consent is not
        // passed on until Init runs again.
        const bool consent = jConsent != nullptr && jConsent->PermissionsGranted();
        // The slot numbers must match the AdsType values, Vantor 0 and Google 1, because Current
        // uses the enum value as the index.
        m_wrappers[0] = MakeVantorAdsWrapper(
            *jAdService, *jDispatcher, jBuildSettings->UseTestAds(), jBuildSettings->VantorAdsPlacementId(),
            jBuildSettings->VantorAdsAndroidId(), jBuildSettings->DebugAds(), consent);
        m_wrappers[1] =
            std::make_unique<GoogleAdsWrapper>(*jDispatcher, jBuildSettings->GoogleRewardedAdsAndroidId(),
                                               jBuildSettings->AndroidTestDeviceIds());
        for (const auto& wrapper : m_wrappers) {
            wrapper->Initialize();
            // Only the watched event goes through a method of its own, since it needs bookkeeping
            // first; the other three are passed straight on.
            m_connections += wrapper->VideoWatched().AddListener([this] { OnWatched(); });
            m_connections += wrapper->VideoLoaded().AddListener([this] { m_loaded.Dispatch(); });
            m_connections += wrapper->VideoSkipped().AddListener([this] { m_skipped.Dispatch(); });
            m_connections += wrapper->VideoStarted().AddListener([this] { m_started.Dispatch(); });
        }
    }

    void PostInit() override {}

    void Dispose() override {
        // The connections go first, so an event raised while a wrapper is being disposed no longer
        // arrives here. The wrappers stay in their slots.
        m_connections = signals::ConnectionGroup();
        for (const auto& wrapper : m_wrappers) {
            // The slots are empty if Dispose comes before Init.
            if (wrapper != nullptr) {
                wrapper->Dispose();
            }
        }
    }

    AdTypePanel PlayingAdType() const override { return m_playing; }
    bool IsVideoLoaded() const override { return Current() != nullptr && Current()->IsVideoLoaded(); }
    signals::Signal<>& VideoStarted() override { return m_started; }
    signals::Signal<>& VideoLoaded() override { return m_loaded; }
    signals::Signal<>& VideoSkipped() override { return m_skipped; }
    signals::Signal<>& VideoWatched() override { return m_watched; }
    AdsType CurrentNetwork() const override { return m_current; }

    bool HasAvailableAdsByPanelType(AdTypePanel place) const override {
        const auto& counters = jPlayerProfile->AdData();
        const auto found = counters.find(place);
        if (found == counters.end()) {
            FD_LOG_ERROR(kAdsChannel, std::string("PlayerProfile.AdData does not contain ad type: ") +
                                       PlaceName(place) + " ");
            return true;
        }
        // OnWatched lowers the counter with no lower bound, so this tests for above zero: 1 allows
        // another video, while 0 or -1 allows none.
        return found->second.AvailableAdsCount > 0;
    }

    void ShowVideo(AdTypePanel place) override {
        // Set before the wrapper is called, because the watched event carries no place and
        // OnWatched takes it from here. It is not cleared when a video ends.
        m_playing = place;
        if (IAdsWrapper* wrapper = Current()) {
            wrapper->ShowVideo();
        }
    }

    void LoadVideo() override {
        if (IAdsWrapper* wrapper = Current()) {
            wrapper->LoadVideo();
        }
    }

    IPlayerProfile* jPlayerProfile = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    rx::MainThreadDispatcher* jDispatcher = nullptr;
    vendor::IAdService* jAdService = nullptr;
    AdsWatchFinishedSignal* jAdsWatchFinishedSignal = nullptr;
    // Optional: without it the networks are told the player gave no consent.
    IDataCollectionConsent* jConsent = nullptr;

private:
    // Null until Init has filled the slots, which is why the callers check it.
    IAdsWrapper* Current() const { return m_wrappers[static_cast<std::size_t>(m_current)].get(); }

    // The counter and the turn change before either signal goes out, so a listener that asks for
    // availability or loads the next video sees the new state. With a count of 1 and Vantor
    // current, listeners find a count of 0 and Google current.
    void OnWatched() {
        auto& counters = jPlayerProfile->AdData();
        // Looked up with find so that an unlisted place is not added to the profile. Such a place
        // is logged, yet the turn still passes and both signals are still raised.
        if (const auto found = counters.find(m_playing); found != counters.end()) {
            --found->second.AvailableAdsCount;
        } else {
            FD_LOG_ERROR(kAdsChannel, std::string("PlayerProfile.AdData does not contain ad type: ") +
                                       PlaceName(m_playing) + " ");
        }
        m_current = m_current == AdsType::Vantor ? AdsType::Google : AdsType::Vantor;
        m_watched.Dispatch();
        jAdsWatchFinishedSignal->Dispatch(m_playing);
    }

    std::array<std::unique_ptr<IAdsWrapper>, 2> m_wrappers;
    AdsType m_current = AdsType::Vantor;
    AdTypePanel m_playing = AdTypePanel::None;
    signals::Signal<> m_started;
    signals::Signal<> m_loaded;
    signals::Signal<> m_skipped;
    signals::Signal<> m_watched;
    signals::ConnectionGroup m_connections;
};

}  // namespace

void BindAdsService(ioc::InjectionBinder& binder) {
    // One shared instance, so all users see the same playing place and the same network turn.
    binder.Bind<IAdsService>().To<AdsService>().ToSingleton();
}

}  // namespace fd
