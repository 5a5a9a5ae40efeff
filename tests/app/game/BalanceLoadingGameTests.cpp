#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/LoadGameBalanceCommand.h"
#include "app/startup/LoadGameDataCommand.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/localdata/ILocalDataManager.h"
#include "localserver/LocalServer.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/Disposable.h"
#include "server/LocalReuqestDataKeeper.h"
#include "support/WholeGame.h"
#include "ui/popups/NetworkErrorPopup.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace balance_loading_game_tests {

using fd::testing::WholeGame;

// The balance paths the game keeps in its cache and the local server serves.
const std::vector<std::string> kCachedPaths = {"/v1/game/config",   "/v1/game/level", "/v1/game/product",
                                               "/v1/game/building", "/v1/game/area",  "/v1/game/swap",
                                               "/v1/game/orders",   "/v1/game/cliffs"};

std::vector<std::string> Paths(const WholeGame& game) {
    std::vector<std::string> paths;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        paths.push_back(request.path);
    }
    return paths;
}

// Runs a new data load to its end; false when it did not end.
bool RunDataLoad(WholeGame& game) {
    auto load = MakeLoadingStep<LoadGameDataCommand>(game.Context()->GetInjectionBinder());
    bool done = false;
    rx::Disposable subscription =
        load->GetObservableExecute().Subscribe([&done](const rx::Unit&) { done = true; });
    return game.RunUntil([&done] { return done; });
}

std::string HeaderOf(const localserver::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

std::size_t Count(const std::vector<std::string>& paths, const std::string& path) {
    return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
}

// The balance command of the running game against the local server: the ETag exchange goes first,
// then every data set; the command releases. A second data load in the same data folder reads the
// cache from AppData.bin, sends the exchange and no request for a cached data set.
TEST(BalanceLoadingGameTest, TheBalanceLoadsAfterTheExchangeAndASecondRunIsServedFromTheCache) {
    WholeGame game(WholeGame::Options{});
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    game.Server().ClearRequests();
    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();

    auto command = std::make_shared<LoadGameBalanceCommand>();
    binder.InjectInto(*command);
    command->Execute();
    ASSERT_TRUE(game.RunUntil([&command] { return command->IsFinished(); })) << game.LogText();

    const std::vector<std::string> first = Paths(game);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "/v1/game/cache");
    EXPECT_EQ(Count(first, "/v1/game/cache"), 1u);
    for (const std::string& path : kCachedPaths) {
        EXPECT_EQ(Count(first, path), 1u) << path;
    }
    EXPECT_EQ(Count(first, "/v1/notification/reward"), 1u);
    EXPECT_EQ(Count(first, "/v1/game/factory-slots"), 1u);
    EXPECT_EQ(Count(first, "/v1/game/building-instances-unlock"), 1u);
    EXPECT_TRUE(game.Logged("Server ETags:"));
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / LoadGameDataCommand::kLocalDataFileName));

    game.Server().ClearRequests();
    auto again = MakeLoadingStep<LoadGameDataCommand>(binder);
    bool done = false;
    rx::Disposable subscription =
        again->GetObservableExecute().Subscribe([&done](const rx::Unit&) { done = true; });
    ASSERT_TRUE(game.RunUntil([&done] { return done; })) << game.LogText();
    const std::vector<std::string> second = Paths(game);
    // The story quests, the maintenance notice and the slot configuration are not kept in the cache.
    EXPECT_EQ(second, (std::vector<std::string>{"/v1/game/cache", "/v1/game/quest/story",
                                                "/v1/notification/reward", "/v1/game/factory-slots"}));
    const auto cache = game.Get<ILocalDataManager>()->GetData<LocalReuqestDataKeeper>();
    ASSERT_NE(cache, nullptr);
    for (const std::string& path : kCachedPaths) {
        const auto record = cache->GetLocalRequestData(path);
        ASSERT_NE(record, nullptr) << path;
        EXPECT_TRUE(record->IsCurrent()) << path;
        EXPECT_EQ(record->PreloadedHash.find('"'), std::string::npos) << path;
    }
    const auto uncached = cache->GetLocalRequestData("/v1/notification/reward");
    EXPECT_TRUE(uncached == nullptr || uncached->Answer.empty());
}

// After a cached run: a record whose answer was edited without its hash is fetched whole again
// (no "If-None-Match"), and a data set whose ETag changed on the server is asked with the cached
// ETag, unquoted; both come back current.
TEST(BalanceLoadingGameTest, DamagedAndStaleRecordsAreAskedForAgain) {
    WholeGame game(WholeGame::Options{});
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(RunDataLoad(game)) << game.LogText();
    const auto cache = game.Get<ILocalDataManager>()->GetData<LocalReuqestDataKeeper>();
    ASSERT_NE(cache, nullptr);
    const auto swap = cache->GetLocalRequestData("/v1/game/swap");
    const auto levels = cache->GetLocalRequestData("/v1/game/level");
    ASSERT_TRUE(swap != nullptr && levels != nullptr);
    ASSERT_TRUE(levels->IsCurrent());
    const std::string oldLevelEtag = levels->Hash;
    swap->Answer += " ";
    game.Get<ILocalDataManager>()->SaveData();
    game.Server().SetBalance("/v1/game/level", levels->Answer + " ");
    game.Server().ClearRequests();

    ASSERT_TRUE(RunDataLoad(game)) << game.LogText();
    std::vector<std::string> asked = Paths(game);
    std::sort(asked.begin() + 1, asked.end());
    EXPECT_EQ(asked,
              (std::vector<std::string>{"/v1/game/cache", "/v1/game/factory-slots", "/v1/game/level",
                                        "/v1/game/quest/story", "/v1/game/swap", "/v1/notification/reward"}));
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/game/level") {
            EXPECT_EQ(HeaderOf(request, "If-None-Match"), oldLevelEtag);
            EXPECT_EQ(oldLevelEtag.find('"'), std::string::npos);
        }
        if (request.path == "/v1/game/swap") {
            EXPECT_EQ(HeaderOf(request, "If-None-Match"), "");
        }
    }
    const auto reread = game.Get<ILocalDataManager>()->GetData<LocalReuqestDataKeeper>();
    EXPECT_TRUE(reread->GetLocalRequestData("/v1/game/swap")->IsCurrent());
    EXPECT_TRUE(reread->GetLocalRequestData("/v1/game/level")->IsCurrent());
    EXPECT_NE(reread->GetLocalRequestData("/v1/game/level")->Hash, oldLevelEtag);
}

// An area answer that cannot be read fails its request through the network error handling: the
// error popup comes, the areas are not handed back as loaded.
TEST(BalanceLoadingGameTest, AnUnreadableAreaAnswerEndsInTheNetworkErrorPopup) {
    WholeGame game(WholeGame::Options{});
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_EQ(game.Find<NetworkErrorPopup>(), nullptr);
    game.Server().SetBalance("/v1/game/area", R"({"areas": {"id": 1}, "sectors": []})");
    bool loaded = false;
    game.Get<ICityAreaData>()->LoadData(*game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(),
                                        [&loaded](IGameBalanceData&) { loaded = true; });
    ASSERT_TRUE(game.RunUntil([&game] { return game.Find<NetworkErrorPopup>() != nullptr; }))
        << game.LogText();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(game.Logged("Could not deserialize ICityAreaData!"));
}

}  // namespace balance_loading_game_tests
}  // namespace fd::test
