/*
 * Checks that the reward pools are loaded during start-up early enough for the game services that
 * run PostInit. The test swaps the pool service for a wrapper that passes calls on and notes the
 * number of entries when PostInit arrives, then asks the same service for rewards.
 */
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/player/IRandomRewardService.h"
#include "localserver/LocalServer.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RandomRewardService.h"
#include "player/SelectRewardData.h"
#include "support/WholeGame.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace random_rewards_game_tests {

using fd::testing::WholeGame;

// The game's own service, with a note of how many pool entries it held when the game services'
// PostInit reached it.
class WatchedPools final : public IRandomRewardService, public IGameService {
public:
    // The inner service is a plain member that the binder doesn't create, so its injections have
    // to be filled in here before the first call is passed on.
    explicit WatchedPools(ioc::InjectionBinder& binder) { binder.InjectInto(m_pools); }

    std::optional<BuildingRewardEntries> GetAllRewardsByBuilding(int id, int level) override {
        return m_pools.GetAllRewardsByBuilding(id, level);
    }
    std::optional<RewardPoolPick> GetRandomizerReward(int id, int level) override {
        return m_pools.GetRandomizerReward(id, level);
    }
    std::optional<RewardFromPoolData> GetRandomRewards(int id, int level) override {
        return m_pools.GetRandomRewards(id, level);
    }
    void UpdateData(std::function<void()> callback) override { m_pools.UpdateData(std::move(callback)); }
    void AddOnceOnInitialized(std::function<void()> callback) override {
        m_pools.AddOnceOnInitialized(std::move(callback));
    }
    void Init() override { m_pools.Init(); }
    void PostInit() override {
        // Counted before the call is passed on, so nothing the inner PostInit does can add to the
        // number.
        entriesAtPostInit = m_pools.Entries().size();
        m_pools.PostInit();
    }
    void Dispose() override { m_pools.Dispose(); }

    // Empty until PostInit arrives, which keeps "never reached" apart from "reached with 0
    // entries".
    std::optional<std::size_t> entriesAtPostInit;

private:
    RandomRewardService m_pools;
};

// The start asks for the pools once and has them before the game services' PostInit; the sample
// pools then answer for the debris, gem and box types of the sample data.
TEST(RandomRewardsGameTest, TheStartLoadsThePoolsBeforeTheServicesPostInit) {
    std::shared_ptr<WatchedPools> watched;
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    // The hook makes the wrapper with the context's own binder and binds it in place of the usual
    // service. `watched` is captured by reference, so the test shares ownership and can read the
    // note afterwards.
    options.rebind = [&watched](FarrowdaleGameContext& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        watched = std::make_shared<WatchedPools>(binder);
        binder.Bind<IRandomRewardService>().ToValue(watched);
    };
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    EXPECT_FALSE(game.Logged("Start-up skips LoadBuildingRewardsCommand"));
    EXPECT_EQ(game.RequestCount("/v1/game/building/reward"), 1u);
    ASSERT_NE(watched, nullptr);
    ASSERT_TRUE(watched->entriesAtPostInit.has_value()) << "PostInit did not reach the pools";
    EXPECT_GT(*watched->entriesAtPostInit, 0u) << "the pools came after the services' PostInit";

    IRandomRewardService& pools = *game.Get<IRandomRewardService>();
    // Level 1 of each type must give a list that isn't empty as well as a single pick, as the two
    // come from separate calls.
    for (const int type : {18, 19, 23, 24}) {
        SCOPED_TRACE(type);
        const auto rewards = pools.GetRandomRewards(type, 1);
        ASSERT_TRUE(rewards.has_value());
        EXPECT_FALSE(rewards->Rewards.empty());
        EXPECT_TRUE(pools.GetRandomizerReward(type, 1).has_value());
    }
}

}  // namespace random_rewards_game_tests
}  // namespace fd::test
