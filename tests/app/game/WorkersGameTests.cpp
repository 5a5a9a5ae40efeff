#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/WorkerRecords.h"
#include "contracts/ui/hud/IBalancePanelModel.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/HeldClock.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace workers_game_tests {

using fd::testing::HeldClock;
using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 4000;

// The whole start against the local server, whose player has a limited worker created at 1000
// for 3600 s, at the server time 4000.
struct LimitedWorkerGame {
    LimitedWorkerGame() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<HeldClock>(game->Engine(), kServerTime);
        game->Server().SetServerTime(kServerTime);
        workersSet = game->Server().SetWorkersData(R"([{"created_at": 1000, "duration": 3600, "type": 1}])");
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<HeldClock> clock;
    bool workersSet = false;
};

// The index of the first request to `path` in the server's record; -1 when none went there.
int IndexOf(const std::vector<localserver::RecordedRequest>& requests, const std::string& path) {
    const auto it =
        std::find_if(requests.begin(), requests.end(),
                     [&path](const localserver::RecordedRequest& request) { return request.path == path; });
    return it == requests.end() ? -1 : static_cast<int>(it - requests.begin());
}

// The balance loading asks for the player's swaps, the timers, the building instance tables, the
// workers shop and then the workers balance, as its steps go, and for the clouds once the start
// city is loaded; none of these steps is skipped. The service keeps the sample shop's two lots and
// the worker-bound timer configuration of the sample timers.
TEST(WorkersGameTest, TheStartLoadsTheWorkersShopAndBalanceInItsOrder) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUntil([&game] { return game.Logged(WholeGame::kGameReadyLine); }))
        << game.LogText();

    const std::vector<localserver::RecordedRequest> requests = game.Requests();
    std::vector<int> order;
    for (const char* path :
         {"/v1/user/swap", "/v1/user/timers", "/v1/game/timers", "/v1/game/building-instances-unlock",
          "/v1/purchase/offer/workers", "/v1/game/workers"}) {
        SCOPED_TRACE(path);
        order.push_back(IndexOf(requests, path));
        EXPECT_GE(order.back(), 0);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // The store refreshes the shop's offers once the HUD is up; the list is empty while it does.
    ASSERT_TRUE(game.RunUntil([&game] {
        return game.RequestCount("/v1/purchase/offer/workers") == 2 &&
               !game.Context()->GetInjectionBinder().Get<IWorkersService>().Offers()->empty();
    })) << game.LogText();
    EXPECT_EQ(game.RequestCount("/v1/purchase/offer/workers"), 2u);
    EXPECT_EQ(game.RequestCount("/v1/game/workers"), 1u);
    // The clouds come after the start city's maps and their locked sectors.
    EXPECT_GT(IndexOf(requests, "/v1/user/cloud"), IndexOf(requests, "/v1/user/locked-sector/1"));
    EXPECT_GE(IndexOf(requests, "/v1/user/locked-sector/1"), 0);
    for (const char* step : {"InitSwapBuildingData", "StartTimersServiceCommand", "InitWorkersServiceCommand",
                             "CommandLoadClouds"}) {
        EXPECT_FALSE(game.Logged(std::string("Start-up skips ") + step)) << game.LogText();
    }

    IWorkersService& workers = game.Context()->GetInjectionBinder().Get<IWorkersService>();
    ASSERT_NE(workers.Offers(), nullptr);
    ASSERT_EQ(workers.Offers()->size(), 2u);
    ASSERT_EQ(workers.InAppPurchaseOffers().size(), 1u);
    EXPECT_EQ(workers.InAppPurchaseOffers()[0]->Id, 2);
    EXPECT_TRUE(workers.IsTimerNeedWorker(2)) << "the sample's merge timer holds a worker";
    EXPECT_FALSE(workers.IsTimerNeedWorker(1));
    // The sample player has no limited worker: no extra worker works, so its free lot is on offer.
    EXPECT_FALSE(workers.IsActiveExtraWorkerTimer());
}

// The HUD's workers plus buttons show while the workers shop has offers, and are off after a
// start whose shop has none (the game has no general tutorial to keep them off) until the shop is
// reloaded.
TEST(WorkersGameTest, TheWorkersPlusButtonsShowOnlyWithOffers) {
    for (const bool emptyShop : {false, true}) {
        SCOPED_TRACE(emptyShop ? "an empty shop" : "the sample shop");
        fd::testing::TempFolder data;
        std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), data.Path(),
                              std::filesystem::copy_options::recursive);
        if (emptyShop) {
            std::ofstream(data.Path() / "worker-offers.json", std::ios::trunc) << R"({"offers": []})";
        }
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.server.dataDir = data.Path().string();
        WholeGame game(options);
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUntil([&game] { return game.Logged(WholeGame::kGameReadyLine); }))
            << game.LogText();
        ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
        EXPECT_EQ(binder.Get<IBalancePanelModel>().WorkersPlusButtonsEnabled().Value(), !emptyShop);
        // The store's refresh at HUD ready loads the shop again; a reload of the shop, unlike the
        // start's load, leaves the buttons on even when it brings no offers.
        ASSERT_TRUE(game.RunUntil([&game] { return game.RequestCount("/v1/purchase/offer/workers") == 2; }));
        game.RunFrames(2);
        EXPECT_EQ(binder.Get<IWorkersService>().Offers()->empty(), emptyShop);
        EXPECT_TRUE(binder.Get<IBalancePanelModel>().WorkersPlusButtonsEnabled().Value());
    }
}

// A limited worker of 3600 s created at 1000 gives, at the server time 4000, one more worker and
// a timer of 600 s; when that runs out the worker goes again.
TEST(WorkersGameTest, ALimitedWorkerWithTimeLeftGivesOneWorkerForTheTimeLeft) {
    LimitedWorkerGame limited;
    WholeGame& game = *limited.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(limited.workersSet);
    ASSERT_TRUE(game.StartUntil([&game] { return game.Logged(WholeGame::kGameReadyLine); }))
        << game.LogText();

    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
    IWorkersService& workers = binder.Get<IWorkersService>();
    IPlayerResources& resources = binder.Get<IPlayerResources>();
    EXPECT_EQ(binder.Get<ITimerManager>().CurrentTime(), kServerTime);
    EXPECT_EQ(resources.MaxWorkers(), 4) << "the profile's three and the extra one";
    EXPECT_EQ(resources.AvailableWorkers(), 4);
    ASSERT_TRUE(workers.IsActiveExtraWorkerTimer());
    const std::shared_ptr<ITimer> timer = workers.WorkerExtraTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->TimeoutDuration(), 600.0f);

    limited.clock->Release();
    // The server's clock goes on with the game's, so that its time syncs do not set it back.
    for (int second = 1; second <= 605 && workers.IsActiveExtraWorkerTimer(); ++second) {
        game.Server().SetServerTime(kServerTime + second);
        game.Tick(1.0f);
    }
    ASSERT_FALSE(workers.IsActiveExtraWorkerTimer());
    EXPECT_GE(binder.Get<ITimerManager>().CurrentTime(), kServerTime + 600);
    EXPECT_EQ(resources.MaxWorkers(), 3);
    EXPECT_EQ(resources.AvailableWorkers(), 3);
    EXPECT_EQ(workers.WorkerExtraTimer(), nullptr);
}

}  // namespace workers_game_tests
}  // namespace fd::test
