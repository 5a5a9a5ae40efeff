#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/server/IBuildingEndpoints.h"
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
        entriesAtPostInit = m_pools.Entries().size();
        m_pools.PostInit();
    }
    void Dispose() override { m_pools.Dispose(); }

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
    for (const int type : {18, 19, 23, 24}) {
        SCOPED_TRACE(type);
        const auto rewards = pools.GetRandomRewards(type, 1);
        ASSERT_TRUE(rewards.has_value());
        EXPECT_FALSE(rewards->Rewards.empty());
        EXPECT_TRUE(pools.GetRandomizerReward(type, 1).has_value());
    }
}

// A claim of the reward box's rewards through the game's endpoint: the local server's answer is
// read into map objects of the claimed types with new map ids, and the box, with nothing left to
// claim, is gone from the server's Town.
TEST(RandomRewardsGameTest, AClaimIsAnsweredWithThePlacedBuildings) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IBuildingEndpoints> endpoints = game.Get<IBuildingEndpoints>();
    ASSERT_NE(endpoints, nullptr);
    UsedReward house;
    house.RewardId = 201;
    house.Id = 1;
    house.Level = 1;
    house.SectorId = 1;
    house.Claimed = RewardPartitionState::Claimed;
    house.X = 12;
    house.Y = 10;
    std::optional<std::vector<MapObjectData>> placed;
    endpoints->ClaimCollectable(140, 1, {12, 13}, 1, {house},
                                [&placed](std::vector<MapObjectData> answer) { placed = std::move(answer); },
                                {});
    ASSERT_TRUE(game.RunUntil([&placed] { return placed.has_value(); })) << game.LogText();
    ASSERT_EQ(placed->size(), 1u);
    const std::shared_ptr<IMapObject>& model = (*placed)[0].BuildingData;
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ObjectTypeID().Value(), 1);
    EXPECT_EQ(model->Level(), 1);
    EXPECT_GE(model->MapID().Value(), 1001);
    const nlohmann::json town = nlohmann::json::parse(game.Server().StoredMap(1));
    for (const nlohmann::json& building : town["map_buildings"]) {
        EXPECT_NE(building["building_map_id"], 140) << "the claimed box stays on the map";
    }
}

}  // namespace random_rewards_game_tests
}  // namespace fd::test
