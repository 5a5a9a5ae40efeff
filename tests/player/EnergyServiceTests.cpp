/*
 * Drives the energy service through its whole cycle: energy earned while closed, the running
 * period, changes of the wallet, new configurations, offers and shutdown. The fixture owns the
 * signals and doubles and wires them into the service, so a test acts by setting wallet or profile
 * values, dispatching a signal, answering a stored request or stepping frames. Values that Init
 * reads must be set before it, and no period starts until the configuration is answered. Results
 * are read from the wallet and from the lists that the fixture's listeners fill.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PlayerTestDoubles.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "player/EnergyService.h"
#include "player/EnergySignals.h"
#include "support/PlayerFakes.h"
#include "support/ScopedTimeZone.h"
#include "support/StubTimerManager.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace energy_service_tests {

// An arbitrary fixed time: the tests work with differences from it, never with the real clock.
constexpr std::int64_t kNow = 1'800'000'000;

// The energy service over a hand-stepped frame loop, a fixed server clock, a fake wallet and
// profile, and a store whose answers the test gives.
class EnergyServiceFixture : public ::testing::Test {
protected:
    // The channels are opened so that the service's messages reach the log capture, and the
    // listeners are attached before any Init so that the first tick and visibility change are
    // recorded too.
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        clock.now = kNow;
        Wire(service);
        connections += timerTick.AddListener([this](const std::string& text) { ticks.push_back(text); });
        connections += timerVisibility.AddListener([this](bool visible) { visibility.push_back(visible); });
        connections += capacityUpdate.AddListener([this] { ++capacityUpdates; });
        connections += populationUpdate.AddListener([this] { ++populationUpdates; });
    }
    // The channels are global state and would otherwise stay open for later tests.
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Fills the service's members with the fixture's doubles.
    void Wire(EnergyService& energy) {
        // Hands out addresses of fixture members, so a service wired here must not be used after
        // the fixture is gone.
        energy.jPlayerProfile = &profile;
        energy.jPlayerResources = &wallet;
        energy.jServerCommunicator = &store;
        energy.jTimerManager = &clock;
        energy.jFrameHooks = &hooks;
        energy.jSignalEnergyCapacityUpdate = &capacityUpdate;
        energy.jSignalEnergyCurrencyUpdate = &energyUpdate;
        energy.jSignalPopulationUpdate = &populationUpdate;
        energy.jUserLevelUpSignal = &levelUp;
        energy.jSignalReloadApplication = &reload;
        energy.jSignalOnEnergyTimerTick = &timerTick;
        energy.jSignalUpdateEnergyTimerVisibility = &timerVisibility;
    }

    // Init with `energy` in the wallet and the last update `closedSeconds` ago, then the first
    // configuration's answer.
    void Start(int energy, std::int64_t closedSeconds, EnergyConfig config) {
        wallet.energy = energy;
        // Set before Init together with the wallet, because the earned energy is worked out from
        // these two once the configuration arrives.
        profile.energy.LastUpdatedTime = clock.now - closedSeconds;
        service.Init();
        // Expects the first request of the test, so Start is to be called once per test.
        ASSERT_EQ(store.configs.size(), 1u);
        store.configs.back()(config);
    }
    // Seconds of one-second frames until the wallet's energy grows; none within `limit`.
    std::optional<int> SecondsUntilEnergy(int limit = 1000) {
        // Stops at the frame that raised the energy, so a second call measures the next period
        // from its beginning. The frames stay spent when nothing comes, too.
        const int before = wallet.energy;
        for (int second = 1; second <= limit; ++second) {
            hooks.Tick(1.0f);
            if (wallet.energy > before) {
                return second;
            }
        }
        return std::nullopt;
    }
    // Looks for a part of a line, so a test need not know the value or prefix printed around it.
    bool Logged(const std::string& text) const {
        for (const std::string& line : capture.PlainMessages()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::ScopedLogCapture capture;
    engine::ManualFrameHooks hooks;
    StubTimerManager clock;
    FakePlayerProfile profile;
    FakePlayerResources wallet;
    RecordingStore store;
    SignalEnergyCapacityUpdate capacityUpdate;
    SignalEnergyCurrencyUpdate energyUpdate;
    SignalPopulationUpdate populationUpdate;
    UserLevelUpSignal levelUp;
    SignalReloadApplication reload;
    SignalOnEnergyTimerTick timerTick;
    SignalUpdateEnergyTimerVisibility timerVisibility;
    signals::ConnectionGroup connections;
    std::vector<std::string> ticks;
    std::vector<bool> visibility;
    int capacityUpdates = 0;
    int populationUpdates = 0;
    // Declared last and so destroyed first, while the signals and doubles it points to still
    // exist.
    EnergyService service;
};

// The first configuration's answer: the energy earned while closed and the first period.
struct FirstConfigCase {
    const char* name;
    int frequency;
    int energy;  // in the wallet at start; the capacity is 30
    std::int64_t closedSeconds;
    // Whole periods within the time closed, cut to the room left below capacity.
    int added;
    // Seconds until the next energy, with the part of the period that passed while closed already
    // taken off.
    std::optional<int> firstPeriod;  // none: no period starts
    bool logsConfigurationError;
};

class EnergyFirstConfigTest : public EnergyServiceFixture,
                              public ::testing::WithParamInterface<FirstConfigCase> {};

TEST_P(EnergyFirstConfigTest, AddsWhatWasEarnedAndStartsTheRestOfTheBegunPeriod) {
    const FirstConfigCase& row = GetParam();
    // With 1000 seconds closed and a period of 300, three periods are complete and 100 seconds of
    // a fourth are gone, so 3 energy is added and 200 seconds remain.
    Start(row.energy, row.closedSeconds, {30, row.frequency});
    EXPECT_EQ(wallet.energy, row.energy + row.added);
    EXPECT_EQ(service.Capacity(), 30);
    EXPECT_EQ(capacityUpdates, 1);
    EXPECT_EQ(service.TimerIsActive(), row.firstPeriod.has_value());
    // The default limit of 1000 seconds is well beyond the longest period of 300, so no value
    // means that no period runs, not that the wait was too short.
    EXPECT_EQ(SecondsUntilEnergy(), row.firstPeriod);
    EXPECT_EQ(Logged("Configuration error: the energy frequency is"), row.logsConfigurationError);
}

// The rows vary the time closed around whole periods, then the room in the store, then the
// frequency. From 28 only two of three earned fit, and 35 is neither raised nor cut to 30. A
// frequency of zero or less adds nothing, starts nothing and logs the error.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyFirstConfigTest,
    ::testing::Values(FirstConfigCase{"ThreeAndAThirdPeriods", 300, 0, 1000, 3, 200, false},
                      FirstConfigCase{"ExactlyTwoPeriods", 300, 0, 600, 2, 300, false},
                      FirstConfigCase{"LessThanOnePeriod", 300, 0, 100, 0, 200, false},
                      FirstConfigCase{"RoomForTwoOnly", 300, 28, 1000, 2, std::nullopt, false},
                      FirstConfigCase{"AlreadyFull", 300, 30, 1000, 0, std::nullopt, false},
                      FirstConfigCase{"AboveCapacity", 300, 35, 1000, 0, std::nullopt, false},
                      FirstConfigCase{"FrequencyZero", 0, 0, 1000, 0, std::nullopt, true},
                      FirstConfigCase{"FrequencyNegative", -300, 0, 1000, 0, std::nullopt, true}),
    [](const auto& row) { return std::string(row.param.name); });

// The time closed is the server clock's difference, whatever the device's zone does in between.
TEST_F(EnergyServiceFixture, ADaylightSavingChangeWhileClosedDoesNotChangeTheEnergyEarned) {
    struct Zone {
        const char* tz;
        // The clocks change 600 seconds after it, inside the 1000 seconds that count as closed.
        std::int64_t lastUpdate;  // 10 minutes before the zone's clocks change
    };
    for (const Zone& zone :
         {Zone{"CET-1CEST,M3.5.0,M10.5.0/3", 1774745400}, Zone{"CET-1CEST,M3.5.0,M10.5.0/3", 1792889400},
          Zone{"EST5EDT,M3.2.0,M11.1.0", 1772952600}}) {
        SCOPED_TRACE(std::string(zone.tz) + " from " + std::to_string(zone.lastUpdate));
        const ScopedTimeZone tz(zone.tz);
        // Guards the test itself: without a change of daylight saving between the two times the
        // checks below would pass for no reason.
        ASSERT_NE(ScopedTimeZone::IsDaylightSaving(zone.lastUpdate),
                  ScopedTimeZone::IsDaylightSaving(zone.lastUpdate + 1000))
            << "the change lies between the two times";
        // A service of its own for each zone, since every pass needs a fresh Init with that zone
        // in force.
        EnergyService energy;
        Wire(energy);
        wallet.energy = 0;
        clock.now = zone.lastUpdate + 1000;
        profile.energy.LastUpdatedTime = zone.lastUpdate;
        energy.Init();
        store.configs.back()({30, 300});
        // The same 3 energy and 200 seconds as for 1000 seconds without a change; an hour gained
        // or lost in local time would shift both.
        EXPECT_EQ(wallet.energy, 3);
        EXPECT_EQ(SecondsUntilEnergy(), 200);
        // Ends this pass's period before the next pass uses the same wallet, hooks and signals.
        energy.Dispose();
    }
}

TEST_F(EnergyServiceFixture, APeriodCountsDownOnceASecondAndAddsOneEnergyAtItsEnd) {
    // A period of 3 shows 2 at once, then 1 and 0, and adds its energy at the third second. The
    // display thus runs one below the seconds that remain.
    Start(0, 0, {30, 3});
    EXPECT_EQ(visibility, std::vector<bool>{true});
    EXPECT_EQ(ticks, std::vector<std::string>{UiUtilities::GetFormattedTimeFromSecondsShorted(2)})
        << "the first tick comes at once";
    hooks.Tick(1.0f);
    hooks.Tick(1.0f);
    EXPECT_EQ(wallet.energy, 0);
    EXPECT_EQ(ticks.back(), UiUtilities::GetFormattedTimeFromSecondsShorted(0));
    // Two half-second frames make up the third second; the energy must come with the second of
    // them.
    hooks.Tick(0.5f);
    EXPECT_EQ(wallet.energy, 0) << "frames of game time, not whole frames, make the seconds";
    hooks.Tick(0.5f);
    EXPECT_EQ(wallet.energy, 1);
    EXPECT_EQ(ticks.back(), UiUtilities::GetFormattedTimeFromSecondsShorted(2)) << "the next period";
    EXPECT_EQ(SecondsUntilEnergy(), 3);
    hooks.SetTimeScale(0.0f);
    EXPECT_EQ(SecondsUntilEnergy(10), std::nullopt) << "game time stands still";
}

TEST_F(EnergyServiceFixture, TheEnergyChangeStepStopsAtCapacityAndStartsAFullPeriodBelowIt) {
    Start(30, 1000, {30, 300});
    ASSERT_FALSE(service.TimerIsActive());
    int amountUpdates = 0;
    // Connected after Start, so the count below leaves out whatever the start itself signalled.
    const signals::ScopedConnection counting =
        service.EnergyAmountUpdated().AddListener([&amountUpdates] { ++amountUpdates; });

    wallet.energy = 35;  // a reward overfilled the store
    energyUpdate.Dispatch();
    EXPECT_FALSE(service.TimerIsActive());
    EXPECT_EQ(visibility.back(), false);

    wallet.energy = 29;  // spent below capacity
    energyUpdate.Dispatch();
    EXPECT_TRUE(service.TimerIsActive());
    EXPECT_EQ(visibility.back(), true);
    hooks.Tick(1.0f);
    energyUpdate.Dispatch();  // a change while a period runs leaves it running
    // One second of the 300 went by before the extra dispatch. A restart by that dispatch would
    // give 300 here.
    EXPECT_EQ(SecondsUntilEnergy(), 299) << "one full period from the spending";
    EXPECT_FALSE(service.TimerIsActive()) << "full again";
    // Three dispatches by hand, and one for the energy that the period's end adds.
    EXPECT_EQ(amountUpdates, 4);

    wallet.energy = 20;
    energyUpdate.Dispatch();
    hooks.Tick(1.0f);
    // Filling the store must also stop the period already running, or its end would push the
    // wallet to 31.
    wallet.energy = 30;  // filled by a purchase mid-period
    energyUpdate.Dispatch();
    EXPECT_FALSE(service.TimerIsActive());
    EXPECT_EQ(SecondsUntilEnergy(600), std::nullopt) << "the period was cancelled";
}

TEST_F(EnergyServiceFixture, EnergyAddedUpToCapacityWhileClosedLeavesNoShortFirstPeriodBehind) {
    Start(28, 1000, {30, 300});  // room for 2 of the 3 earned; the begun period is dropped
    wallet.energy = 29;
    energyUpdate.Dispatch();
    // The begun period had 200 seconds left when the store filled up. The spending starts a fresh
    // one of 300 instead of taking up that rest.
    EXPECT_EQ(SecondsUntilEnergy(), 300);
}

TEST_F(EnergyServiceFixture, StartingAPeriodCancelsTheRunningOne) {
    Start(0, 0, {30, 10});
    for (int second = 0; second < 5; ++second) {
        hooks.Tick(1.0f);
    }
    // Five of ten seconds are gone. If the first period survived, its energy would come after 5
    // more seconds and not after 10.
    service.StartTimer();
    EXPECT_EQ(SecondsUntilEnergy(), 10) << "the first period's end is gone";
    EXPECT_EQ(wallet.energy, 1);
}

TEST_F(EnergyServiceFixture, ALevelUpRefreshesTheConfigAndTheRunningPeriodKeepsItsLength) {
    // Added on top of the configured capacity, giving 35 at first and 40 + 5 = 45 after the
    // level-up.
    profile.energy.BonusCapacity = 5;
    Start(0, 0, {30, 10});
    for (int second = 0; second < 4; ++second) {
        hooks.Tick(1.0f);
    }
    // Only asks for a configuration: until the answer below, the service reports that it is
    // updating and keeps its old values.
    levelUp.Dispatch();
    EXPECT_TRUE(service.ConfigIsUpdating());
    ASSERT_EQ(store.configs.size(), 2u);
    store.configs.back()({40, 20});
    EXPECT_FALSE(service.ConfigIsUpdating());
    EXPECT_EQ(service.Capacity(), 45);
    EXPECT_EQ(capacityUpdates, 2);
    // Four of the ten seconds have passed, so 6 remain although the frequency is now 20.
    EXPECT_EQ(SecondsUntilEnergy(), 6) << "the running period ends as it was started";
    EXPECT_EQ(SecondsUntilEnergy(), 20) << "the new frequency from the next period";
}

TEST_F(EnergyServiceFixture, ALevelUpConfigStartsThePeriodWhenNoneRuns) {
    // A configuration without capacity or frequency leaves no period running, so the one seen
    // later can only come from the level-up's answer.
    Start(0, 0, {0, 0});
    ASSERT_FALSE(service.TimerIsActive());
    levelUp.Dispatch();
    store.configs.back()({30, 15});
    EXPECT_TRUE(service.TimerIsActive());
    EXPECT_EQ(SecondsUntilEnergy(), 15);
}

TEST_F(EnergyServiceFixture, DisposeAndReloadCancelThePeriodAndLateAnswersChangeNothing) {
    // Both ways of stopping go through the same checks, each with a new service.
    for (const bool byReload : {false, true}) {
        SCOPED_TRACE(byReload ? "reload" : "Dispose");
        EnergyService energy;
        Wire(energy);
        wallet.energy = 0;
        profile.energy.LastUpdatedTime = clock.now;
        energy.Init();
        // Copies of the callbacks are kept so that they can still be called once the service has
        // stopped, as a slow server would.
        const auto offers = store.offers.back();
        store.configs.back()({30, 5});
        levelUp.Dispatch();
        const auto levelConfig = store.configs.back();
        ASSERT_TRUE(energy.TimerIsActive());
        if (byReload) {
            reload.Dispatch();
        } else {
            energy.Dispose();
        }
        // Four times the period of 5 seconds, so a period left running would show.
        EXPECT_EQ(SecondsUntilEnergy(20), std::nullopt);
        // A frequency of 1 would add energy at the very next second if this late answer were
        // taken.
        levelConfig({30, 1});
        offers({{EnergyLotData{}}});
        // The wallet is below capacity, which in a live service would start a period.
        energyUpdate.Dispatch();
        EXPECT_EQ(SecondsUntilEnergy(20), std::nullopt);
        EXPECT_TRUE(energy.Offers().empty());
    }
}

TEST_F(EnergyServiceFixture, TheTimeToFullCountsWholePeriodsOfTheMissingEnergy) {
    Start(25, 0, {30, 300});
    for (int second = 0; second < 100; ++second) {
        hooks.Tick(1.0f);
    }
    // Five energy are missing and 5 * 300 = 1500. The 100 seconds already spent in the current
    // period are not taken off.
    EXPECT_EQ(service.CalculateFullCapacityRemainTime(), 1500);
    // One above capacity must give 0 and not a negative time.
    wallet.energy = 31;
    EXPECT_EQ(service.CalculateFullCapacityRemainTime(), 0);
}

TEST_F(EnergyServiceFixture, OffersAreKeptAndTheRealMoneyOnesAreThoseWithAStoreId) {
    Start(30, 0, {30, 300});
    EXPECT_TRUE(service.Offers().empty());
    EnergyShopData shop;
    // Ids run from 1 in this order, so the two lots with a real store id are 2 and 4. The others
    // carry a dash, which is not empty text and has to be left out all the same.
    for (const char* storeId : {"-", "store.energy.small", "-", "store.energy.large"}) {
        EnergyLotData lot;
        lot.StoreId = storeId;
        lot.Id = static_cast<int>(shop.Products.size()) + 1;
        shop.Products.push_back(lot);
    }
    ASSERT_EQ(store.offers.size(), 1u);
    store.offers.back()(shop);
    EXPECT_EQ(service.Offers().size(), 4u);
    const std::vector<EnergyLotData> inApp = service.InAppPurchaseOffers();
    ASSERT_EQ(inApp.size(), 2u);
    EXPECT_EQ(inApp[0].Id, 2);
    EXPECT_EQ(inApp[1].Id, 4);

    int called = 0;
    service.UpdateEnergyOffers([&called] { ++called; });
    // Old offers are not shown while the new ones are on their way.
    EXPECT_TRUE(service.Offers().empty()) << "emptied until the answer";
    ASSERT_EQ(store.offers.size(), 2u);
    store.offers.back()(shop);
    // Answers the first request a second time, after the newer one. The caller's callback must not
    // run again, and the list stays at 4 offers instead of growing to 8.
    store.offers.front()(shop);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(service.Offers().size(), 4u);
}

TEST_F(EnergyServiceFixture, InitTakesTheProfilesRecordAndAsksForConfigAndOffers) {
    profile.energy.BonusCapacity = 7;
    // Neither request is answered in this test, so what follows is the state that Init alone
    // leaves.
    service.Init();
    EXPECT_EQ(populationUpdates, 1);
    EXPECT_EQ(service.BonusCapacity(), 7);
    EXPECT_EQ(service.Capacity(), 7) << "no base capacity before the config";
    EXPECT_EQ(store.configs.size(), 1u);
    EXPECT_EQ(store.offers.size(), 1u);
    // The overload with an argument writes the value; a caller that wants the capacity display
    // refreshed cannot rely on it for that.
    service.BonusCapacity(9);
    EXPECT_EQ(capacityUpdates, 0) << "writing the bonus signals nothing";
    EXPECT_FALSE(service.TimerIsActive());
}

}  // namespace energy_service_tests
}  // namespace fd::test
