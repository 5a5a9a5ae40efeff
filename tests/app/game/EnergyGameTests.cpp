#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/GameServicesCommand.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerRecords.h"
#include "core/clock/ITimerManager.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IEnergyService.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IPlayerResources.h"
#include "support/ScopedTimeZone.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace energy_game_tests {

using fd::testing::WholeGame;

// Runs the game's own Init step of the game services in the running context: the start-up chain
// does not reach it yet.
class RunGameServicesInit : public signals::Signal<> {};

// Ten minutes before 01:00 UTC on 2026-03-29, when the clocks of central Europe go forward.
constexpr std::int64_t kBeforeDaylightSaving = 1774745400;

// The assembled game with the energy and booster services, the context's own profile and wallet,
// against the local server.
class EnergyGameTest : public ::testing::Test {
protected:
    EnergyGameTest() : game(Options()) {}

    WholeGame::Options Options() {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Mechanics;
        options.rebind = [](FarrowdaleGameContext& context) {
            context.GetCommandBinder().Bind<RunGameServicesInit>().To<InitGameServicesCommand>();
        };
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        // The server's clock stands 10 minutes past the change; the player's energy was last
        // updated 1000 s before the client's clock, so across it.
        game.Server().SetServerTime(kBeforeDaylightSaving + 1200);
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        energy = game.Get<IEnergyService>();
        boosters = game.Get<IGeneratorBoosterService>();
        ASSERT_NE(energy, nullptr);
        ASSERT_NE(boosters, nullptr);
        profile = game.Get<IPlayerProfile>();
        wallet = game.Get<IPlayerResources>();
        profile->CurrentLevel(1);
    }

    // The game services' Init with the player's energy last updated `closedSeconds` before the
    // game clock's now.
    void InitServices(int energyAmount, std::int64_t closedSeconds) {
        wallet->InitPlayerResources(0, 0, 0, 0, 0, energyAmount, 0, {}, {});
        fd::Energy record = profile->Energy();
        record.LastUpdatedTime = game.Get<ITimerManager>()->CurrentTime() - closedSeconds;
        profile->Energy(record);
        game.Get<RunGameServicesInit>()->Dispatch();
    }
    // Seconds of one-second frames until the wallet's energy grows; none within `limit`.
    std::optional<int> SecondsUntilEnergy(int limit) {
        const int before = wallet->EnergyCurrency();
        for (int second = 1; second <= limit; ++second) {
            game.Tick(1.0f);
            if (wallet->EnergyCurrency() > before) {
                return second;
            }
        }
        return std::nullopt;
    }
    // Runs frames of no game time until `done` holds: the answers arrive in wall time, and the
    // periods a test counts must not depend on how many frames a loaded machine ran meanwhile.
    ::testing::AssertionResult RunWithoutGameTimeUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            game.Tick(0.0f);
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            std::this_thread::yield();
        }
        return ::testing::AssertionFailure() << "the answers never came; the game's log:\n" << game.LogText();
    }
    void RunSeconds(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            game.Tick(1.0f);
        }
    }
    std::vector<localserver::RecordedRequest> RequestsTo(const std::string& path) const {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : game.Requests()) {
            if (request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    WholeGame game;
    std::shared_ptr<IPlayerProfile> profile;
    std::shared_ptr<IPlayerResources> wallet;
    std::shared_ptr<IEnergyService> energy;
    std::shared_ptr<IGeneratorBoosterService> boosters;
};

// "energy.json" gives frequency 300 and capacity 30.
TEST_F(EnergyGameTest, InitAsksForTheConfigAndOffersAndRegeneratesOnTheServerClockInAnyTimeZone) {
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::int64_t now = game.Get<ITimerManager>()->CurrentTime();
    ASSERT_NE(ScopedTimeZone::IsDaylightSaving(now - 1000), ScopedTimeZone::IsDaylightSaving(now))
        << "the clocks change while the game is closed";
    InitServices(0, 1000);
    ASSERT_TRUE(
        RunWithoutGameTimeUntil([&] { return wallet->EnergyCurrency() > 0 && !energy->Offers().empty(); }));
    EXPECT_EQ(game.Get<ITimerManager>()->CurrentTime(), now) << "no game time went by";
    EXPECT_EQ(wallet->EnergyCurrency(), 3) << "three whole periods of 300 s";
    EXPECT_EQ(energy->Capacity(), 30);
    EXPECT_TRUE(energy->TimerIsActive());
    EXPECT_EQ(RequestsTo("/v1/user/energy").size(), 1u);
    EXPECT_EQ(RequestsTo("/v1/purchase/offer/energy").size(), 1u);
    EXPECT_EQ(energy->Offers().size(), 2u);
    EXPECT_EQ(energy->InAppPurchaseOffers().size(), 1u);
    // 1000 s closed is three periods and 100 s of the fourth: 200 s are left of it.
    EXPECT_EQ(SecondsUntilEnergy(300), 200);
    EXPECT_EQ(SecondsUntilEnergy(400), 300) << "then whole periods";
}

TEST_F(EnergyGameTest, AConfigWithFrequencyZeroIsLoggedAndRegeneratesNothing) {
    game.Server().SetEnergyConfig(R"({"capacity":30,"frequency":0})");
    InitServices(0, 1000);
    ASSERT_TRUE(game.RunUntil([&] { return game.Logged("[Energy] Configuration error"); }));
    EXPECT_EQ(energy->Capacity(), 30);
    EXPECT_FALSE(energy->TimerIsActive());
    EXPECT_EQ(SecondsUntilEnergy(600), std::nullopt);
    EXPECT_EQ(wallet->EnergyCurrency(), 0);
}

TEST_F(EnergyGameTest, TheBoostersLoadAfterTheListsInitAndAUseGoesToTheServer) {
    InitServices(30, 0);
    ASSERT_TRUE(game.RunUntil([&] { return boosters->GetAllBoosters().size() == 2; }));
    EXPECT_EQ(RequestsTo("/v1/user/booster").size(), 1u);
    EXPECT_TRUE(boosters->BoosterAttentionIconCanBeShown(7));

    std::optional<std::int64_t> end;
    boosters->ApplyBooster(7, 1, [&end](std::int64_t value) { end = value; });
    EXPECT_TRUE(boosters->BoosterIsActive()) << "at once";
    ASSERT_TRUE(game.RunUntil([&] { return end.has_value(); }));
    const auto uses = RequestsTo("/v1/character/boost");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].status, 200);
    EXPECT_EQ(uses[0].parameters, (localserver::Parameters{{"booster_id", "1"}, {"character_id", "7"}}));
    EXPECT_EQ(*end, kBeforeDaylightSaving + 1200 + 600) << "the server's end of a 600 s boost";

    boosters->ApplyBooster(7, 99, {});
    game.RunFrames(10);
    EXPECT_TRUE(game.Logged("[Boosters] ApplyBooster: no booster 99 is loaded"));
    EXPECT_EQ(RequestsTo("/v1/character/boost").size(), 1u) << "nothing sent for it";
}

// The first boost's end does not clear the second, which started before it.
TEST_F(EnergyGameTest, ASecondBoostOutlastsTheEndOfTheFirst) {
    InitServices(30, 0);
    ASSERT_TRUE(game.RunUntil([&] { return boosters->GetAllBoosters().size() == 2; }));
    boosters->ApplyBooster(7, 1, {});
    RunSeconds(300);
    boosters->ApplyBooster(8, 1, {});
    RunSeconds(310);
    EXPECT_TRUE(boosters->BoosterIsActive()) << "600 s after the first, 310 s into the second";
    RunSeconds(300);
    EXPECT_FALSE(boosters->BoosterIsActive());
    // The server records a request when its socket delivers it, which frames alone do not wait for.
    EXPECT_TRUE(game.RunUntil([&] { return RequestsTo("/v1/character/boost").size() >= 2u; }));
    EXPECT_EQ(RequestsTo("/v1/character/boost").size(), 2u);
}

}  // namespace energy_game_tests
}  // namespace fd::test
