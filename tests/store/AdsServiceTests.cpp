#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "contracts/analytics/IDataCollectionConsent.h"
#include "core/logging/Logging.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/vendor/StandInAdService.h"
#include "store/StoreBindings.h"
#include "store/ads/IAdsService.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd {
namespace ads_service_tests {

class FixedConsent final : public IDataCollectionConsent {
public:
    bool PermissionsGranted() const override { return granted; }
    bool granted = true;
};

// The ads service as the store binds it, over the stand-in network, a hand-drained dispatcher and
// a profile whose counters the test sets.
class AdsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::Ads);
        settings.VantorAdsPlacementId("rewarded");
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IPlayerProfile>().ToValue(profile);
        binder.Bind<IBuildSettings>().ToValue(settings);
        binder.Bind<rx::MainThreadDispatcher>().ToValue(dispatcher);
        binder.Bind<vendor::IAdService>().ToValue(network);
        binder.Bind<IDataCollectionConsent>().ToValue(consent);
        StoreBinds(context);
        ads = binder.GetInstance<IAdsService>();
        ads->Init();
        watched = ads->VideoWatched().AddListener([this] { ++watchedCount; });
        finished = context.GetInjectionBinder().GetInstance<AdsWatchFinishedSignal>()->AddListener(
            [this](AdTypePanel place) { places.push_back(place); });
    }
    void TearDown() override {
        ads->Dispose();
        Logging::ActiveChannels(m_channels);
    }

    bool LoggedMissing(const std::string& place) const {
        const std::string line = "PlayerProfile.AdData does not contain ad type: " + place;
        for (const auto& entry : log.Entries()) {
            if (entry.message.find(line) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    void Watch(AdTypePanel place) {
        ads->ShowVideo(place);
        network.FireFinish("rewarded", vendor::AdShowResult::Finished);
        dispatcher.Drain();
    }

    LoggingChannel m_channels = Logging::ActiveChannels();
    engine::ScopedLogCapture log;
    ioc::Context context;
    test::FakePlayerProfile profile;
    BuildSettings settings;
    rx::MainThreadDispatcher dispatcher;
    vendor::StandInAdService network;
    FixedConsent consent;
    std::shared_ptr<IAdsService> ads;
    signals::ScopedConnection watched;
    signals::ScopedConnection finished;
    int watchedCount = 0;
    std::vector<AdTypePanel> places;
};

TEST_F(AdsServiceTest, APlaceIsAvailableWhileItsCounterIsAboveZeroOrItIsNotListed) {
    profile.adData[AdTypePanel::QueltCoins] = {3, 0};
    profile.adData[AdTypePanel::Products] = {0, 0};
    profile.adData[AdTypePanel::FillOneOrder] = {-1, 0};
    struct Row {
        AdTypePanel place;
        bool available;
        bool logged;
    };
    const Row rows[] = {{AdTypePanel::QueltCoins, true, false},
                        {AdTypePanel::Products, false, false},
                        {AdTypePanel::FillOneOrder, false, false},
                        {AdTypePanel::BazaarShuffle, true, true}};
    for (const Row& row : rows) {
        log.Clear();
        EXPECT_EQ(ads->HasAvailableAdsByPanelType(row.place), row.available) << static_cast<int>(row.place);
        EXPECT_EQ(LoggedMissing("BazaarShuffle"), row.logged) << static_cast<int>(row.place);
    }
}

// A watched video lowers its place's counter and switches the network; the next video shows on the
// other network (which the game does not call), the one after on the vendor's again.
TEST_F(AdsServiceTest, WatchedVideosAlternateTheNetworksAndLowerTheirPlace) {
    profile.adData[AdTypePanel::QueltCoins] = {2, 0};
    Watch(AdTypePanel::QueltCoins);
    EXPECT_EQ(ads->CurrentNetwork(), AdsType::Google);
    EXPECT_EQ(profile.adData[AdTypePanel::QueltCoins].AvailableAdsCount, 1);
    ads->ShowVideo(AdTypePanel::QueltCoins);
    EXPECT_EQ(network.Calls(), (std::vector<std::string>{"Show rewarded"})) << "the second network shows it";
    // The second network's wrapper reports nothing here; the vendor's next report still counts.
    network.FireFinish("rewarded", vendor::AdShowResult::Finished);
    dispatcher.Drain();
    EXPECT_EQ(ads->CurrentNetwork(), AdsType::Vantor);
    EXPECT_EQ(profile.adData[AdTypePanel::QueltCoins].AvailableAdsCount, 0);
    EXPECT_EQ(places, (std::vector<AdTypePanel>{AdTypePanel::QueltCoins, AdTypePanel::QueltCoins}));
    EXPECT_FALSE(ads->IsVideoLoaded());
}

// Only a video watched to the end counts: a skipped or failed one leaves the counter and the
// network alone.
TEST_F(AdsServiceTest, OnlyAFinishedVideoCounts) {
    profile.adData[AdTypePanel::QueltCoins] = {2, 0};
    for (const vendor::AdShowResult result : {vendor::AdShowResult::Skipped, vendor::AdShowResult::Failed}) {
        ads->ShowVideo(AdTypePanel::QueltCoins);
        network.FireFinish("rewarded", result);
        dispatcher.Drain();
    }
    EXPECT_EQ(watchedCount, 0);
    EXPECT_EQ(ads->CurrentNetwork(), AdsType::Vantor);
    EXPECT_EQ(profile.adData[AdTypePanel::QueltCoins].AvailableAdsCount, 2);
}

TEST_F(AdsServiceTest, TheNetworkIsToldTheConsentAndNoPlaceBeforeAShow) {
    EXPECT_EQ(network.MetaData().at("gdpr.consent"), "True");
    // A report without a show belongs to no place: logged, counted nowhere, the network switched.
    network.FireFinish("rewarded", vendor::AdShowResult::Finished);
    dispatcher.Drain();
    EXPECT_TRUE(LoggedMissing("None"));
    EXPECT_EQ(places, std::vector<AdTypePanel>{AdTypePanel::None});
    EXPECT_EQ(ads->CurrentNetwork(), AdsType::Google);
}

// The network reports on a thread of its own: nothing happens until the main thread drains.
TEST_F(AdsServiceTest, ACallbackFromAnotherThreadRunsAtTheNextDrain) {
    profile.adData[AdTypePanel::QueltCoins] = {1, 0};
    ads->ShowVideo(AdTypePanel::QueltCoins);
    std::thread networkThread([this] { network.FireFinish("rewarded", vendor::AdShowResult::Finished); });
    networkThread.join();
    EXPECT_EQ(watchedCount, 0);
    EXPECT_EQ(profile.adData[AdTypePanel::QueltCoins].AvailableAdsCount, 1);
    dispatcher.Drain();
    EXPECT_EQ(watchedCount, 1);
    EXPECT_EQ(profile.adData[AdTypePanel::QueltCoins].AvailableAdsCount, 0);
}

}  // namespace ads_service_tests
}  // namespace fd
