#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/player/IRandomRewardService.h"
#include "core/logging/Logging.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/random/Random.h"
#include "player/IRewardRandomSource.h"
#include "player/PlayerSubsystem.h"
#include "player/SelectRewardData.h"
#include "player/SelectRewardDataJson.h"
#include "server/ServerEndpointStubs.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace random_reward_service_tests {

using Entries = std::vector<std::shared_ptr<SelectRewardData>>;

// Keeps the pool requests; the test answers them.
class PoolEndpoints final : public CityLifeEndpointsStub<> {
public:
    std::vector<std::function<void(Entries)>> requests;
    void GetRandomReward(std::function<void(Entries)> callback) override {
        requests.push_back(std::move(callback));
    }
};

// Answers the values a test queues, in order; the lower bound once none is left. Records every
// range asked for.
class ScriptedRandom final : public IRewardRandomSource {
public:
    std::deque<int> values;
    std::vector<std::pair<int, int>> asked;
    int Range(int minInclusive, int maxExclusive) override {
        asked.emplace_back(minInclusive, maxExclusive);
        if (values.empty()) {
            return minInclusive;
        }
        const int value = values.front();
        values.pop_front();
        return value;
    }
};

class Discoveries final : public IDiscoveryService {
public:
    std::set<int> types;
    bool initialized = true;
    bool IsDiscovered(Id_IMapObjectType buildingId, int /*level*/) const override {
        return types.contains(buildingId.Value());
    }
    bool IsDiscovered(Id_IMapObjectType buildingId) const override {
        return types.contains(buildingId.Value());
    }
    bool IsInitialized() const override { return initialized; }
};

class SwapRules final : public FakeBuildingService {
public:
    std::map<int, int> swaps;
    int GetSwapRuleByWorthId(int buildingId) const override {
        const auto found = swaps.find(buildingId);
        return found != swaps.end() ? found->second : -1;
    }
};

class LastLevels final : public StubMapObjectsData {
public:
    std::map<int, int> last;
    int GetLastLevelByBuildingId(int buildingId) override {
        const auto found = last.find(buildingId);
        return found != last.end() ? found->second : 10;
    }
};

nlohmann::json Worth(int type, int id, int amount, int level = 0) {
    return {{"type", type}, {"id", id}, {"amount", amount}, {"level", level}};
}

nlohmann::json Pool(int id, int building, int level, int kind, int weight,
                    std::vector<nlohmann::json> rewards, std::vector<nlohmann::json> groups = {},
                    int from = 1, int to = 10) {
    return {{"id", id},
            {"building_id", building},
            {"level", level},
            {"player_level_from", from},
            {"player_level_to", to},
            {"reward_type", kind},
            {"weight", weight},
            {"reward", nlohmann::json(std::move(rewards))},
            {"building_reward", nlohmann::json(std::move(groups))}};
}

nlohmann::json Group(int id, int building, int level, int group, int weight, bool discovery, int minRange,
                     int maxRange, int from = 1, int to = 10) {
    return {{"id", id},
            {"building_id", building},
            {"building_level", level},
            {"level_from", from},
            {"level_to", to},
            {"group_id", group},
            {"weight", weight},
            {"on_discovery", discovery},
            {"min_range", minRange},
            {"max_range", maxRange}};
}

std::vector<int> IdsOf(const std::vector<RewardPoolPick>& picks) {
    std::vector<int> ids;
    for (const RewardPoolPick& pick : picks) {
        ids.push_back(pick.EntryId);
    }
    return ids;
}

// The service as the player subsystem binds it, over doubles of what it reads.
class RandomRewardServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        profile->experience.level = 5;
        Bind(context);
    }

    // The player subsystem's bindings, then the doubles.
    void Bind(ioc::Context& target) {
        PlayerSubsystem().bind(target);
        ioc::InjectionBinder& binder = target.GetInjectionBinder();
        binder.Bind<ICityLifeEndpoints>().ToValue(endpoints);
        binder.Bind<IDiscoveryService>().ToValue(discoveries);
        binder.Bind<IPlayerProfile>().ToValue(profile);
        binder.Bind<IBuildingService>().ToValue(swaps);
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IRewardRandomSource>().ToValue(random);
        binder.Bind<engine::IFrameHooks>().ToValue(frames);
    }

    IRandomRewardService& Service() {
        if (m_service == nullptr) {
            m_service = &context.GetInjectionBinder().Get<IRandomRewardService>();
        }
        return *m_service;
    }

    // Loads the pools from their wire form, as the server's answer reaches the service.
    void Load(const std::vector<nlohmann::json>& pools) {
        const Result<Entries> read = DeserializeObject<Entries>(nlohmann::json(pools).dump());
        ASSERT_TRUE(read.Ok()) << read.Error().message;
        const std::size_t before = endpoints->requests.size();
        bool done = false;
        Service().UpdateData([&done] { done = true; });
        ASSERT_EQ(endpoints->requests.size(), before + 1);
        endpoints->requests.back()(read.Value());
        ASSERT_TRUE(done);
    }

    bool Logged(const std::string& text) const {
        const auto messages = log.Messages();
        return std::any_of(messages.begin(), messages.end(), [&text](const std::string& message) {
            return message.find(text) != std::string::npos;
        });
    }

    engine::ScopedLogCapture log;
    ioc::Context context;
    std::shared_ptr<PoolEndpoints> endpoints = std::make_shared<PoolEndpoints>();
    std::shared_ptr<FakePlayerProfile> profile = std::make_shared<FakePlayerProfile>();
    std::shared_ptr<SwapRules> swaps = std::make_shared<SwapRules>();
    std::shared_ptr<LastLevels> catalogue = std::make_shared<LastLevels>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<engine::ManualFrameHooks> frames = std::make_shared<engine::ManualFrameHooks>();
    std::shared_ptr<Discoveries> discoveries = std::make_shared<Discoveries>();

private:
    IRandomRewardService* m_service = nullptr;
};

// Every value r of the draw's range is tried once. The range starts at the lightest weight w1 and
// ends before the weight sum W (no number is drawn when W is w1), and the first candidate in
// ascending order of weight (ties in stored order) whose running sum reaches r wins: the lightest
// for one value, a middle one for its weight, the heaviest for its weight less one.
TEST_F(RandomRewardServiceTest, TheWeightedDrawStartsAtTheLightestWeight) {
    struct Case {
        const char* name;
        std::vector<int> weights;                  // of entries 1, 2, ... in stored order
        std::optional<std::pair<int, int>> range;  // the range asked for, none when nothing is drawn
        std::vector<int> wins;                     // of entries 1, 2, ... over the range (1 draw without one)
    };
    const std::vector<Case> cases = {
        {"two of weight 1 always give the first", {1, 1}, std::pair{1, 2}, {1, 0}},
        {"five and one give the light one a fifth of the time", {5, 1}, std::pair{1, 6}, {4, 1}},
        {"one and five, the same", {1, 5}, std::pair{1, 6}, {1, 4}},
        {"a single entry without a draw", {7}, std::nullopt, {1}},
        {"three of weight 1 never give the last", {1, 1, 1}, std::pair{1, 3}, {1, 1, 0}},
        {"a weight of 0 is the lightest and wins on r = 0", {2, 0, 3}, std::pair{0, 5}, {2, 1, 2}},
        {"equal weights keep their stored order", {4, 1, 4, 2}, std::pair{1, 11}, {4, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<nlohmann::json> pools;
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            pools.push_back(Pool(static_cast<int>(i) + 1, 40, 1, 1, c.weights[i], {Worth(20, 0, 10)}));
        }
        Load(pools);
        std::vector<int> draws;
        if (c.range.has_value()) {
            for (int r = c.range->first; r < c.range->second; ++r) {
                draws.push_back(r);
            }
        } else {
            draws.push_back(0);
        }
        std::map<int, int> chosen;
        for (const int r : draws) {
            random->asked.clear();
            random->values = {r};
            const auto pick = Service().GetRandomizerReward(40, 1);
            ASSERT_TRUE(pick.has_value());
            ++chosen[pick->EntryId];
            if (c.range.has_value()) {
                EXPECT_EQ(random->asked, (std::vector<std::pair<int, int>>{*c.range})) << "r = " << r;
            } else {
                EXPECT_TRUE(random->asked.empty());
            }
        }
        for (std::size_t i = 0; i < c.wins.size(); ++i) {
            EXPECT_EQ(chosen[static_cast<int>(i) + 1], c.wins[i]) << "entry " << i + 1;
        }
    }
}

// The game's own source, the engine's shared one, seeded: the odds above hold for the numbers it
// really draws.
TEST_F(RandomRewardServiceTest, TheEngineSourceDrawsTheSameOdds) {
    ioc::Context game;
    Bind(game);
    game.GetInjectionBinder().Bind<IRewardRandomSource>().To<EngineRewardRandomSource>().ToSingleton();
    IRandomRewardService& service = game.GetInjectionBinder().Get<IRandomRewardService>();
    struct Case {
        const char* name;
        std::vector<int> weights;
        int draws;
        double lightShareFrom;  // the share of entry 2, the light one
        double lightShareTo;
    };
    for (const Case& c :
         {Case{"two of weight 1", {1, 1}, 1000, 0.0, 0.0}, Case{"five and one", {5, 1}, 6000, 0.18, 0.22}}) {
        SCOPED_TRACE(c.name);
        random::Random::InitState(11);
        bool loaded = false;
        service.UpdateData([&loaded] { loaded = true; });
        std::vector<nlohmann::json> pools;
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            pools.push_back(Pool(static_cast<int>(i) + 1, 40, 1, 1, c.weights[i], {Worth(20, 0, 10)}));
        }
        const Result<Entries> read = DeserializeObject<Entries>(nlohmann::json(pools).dump());
        ASSERT_TRUE(read.Ok()) << read.Error().message;
        endpoints->requests.back()(read.Value());
        ASSERT_TRUE(loaded);
        int light = 0;
        for (int i = 0; i < c.draws; ++i) {
            const auto pick = service.GetRandomizerReward(40, 1);
            ASSERT_TRUE(pick.has_value());
            light += pick->EntryId == 2 ? 1 : 0;
        }
        const double share = static_cast<double>(light) / c.draws;
        EXPECT_GE(share, c.lightShareFrom);
        EXPECT_LE(share, c.lightShareTo);
    }
}

// Entries whose weights are all 0 leave nothing to weigh: the first stored one is given, and no
// number is drawn for the choice.
TEST_F(RandomRewardServiceTest, EntriesOfWeightZeroOnlyGiveTheFirst) {
    Load({Pool(1, 40, 1, 1, 0, {Worth(20, 0, 10)}), Pool(2, 40, 1, 1, 0, {Worth(20, 0, 20)})});
    const auto pick = Service().GetRandomizerReward(40, 1);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->EntryId, 1);
    EXPECT_TRUE(random->asked.empty());
}

// The level windows include both bounds; a group entry that needs its building discovered is a
// candidate only once it is, one without the flag always.
TEST_F(RandomRewardServiceTest, LevelWindowsAndDiscoveriesChooseTheCandidates) {
    discoveries->types = {31};
    Load({Pool(1, 40, 1, 1, 1, {Worth(20, 0, 10)}, {}, 3, 5),
          Pool(2, 40, 1, 1, 1, {Worth(20, 0, 10)}, {}, 5, 9),
          Pool(3, 40, 1, 1, 1, {Worth(20, 0, 10)}, {}, 6, 9),
          Pool(10, 41, 1, 2, 1, {},
               {Group(101, 30, 1, 1, 1, true, 1, 1), Group(102, 31, 1, 2, 1, true, 1, 1),
                Group(103, 32, 1, 3, 1, false, 1, 1), Group(104, 33, 1, 4, 1, false, 1, 1, 1, 5),
                Group(105, 34, 1, 5, 1, false, 1, 1, 5, 7), Group(106, 35, 1, 6, 1, false, 1, 1, 6, 7)})});
    struct Case {
        const char* name;
        int building;
        std::vector<int> ids;
    };
    for (const Case& c :
         {Case{"pool entries at their bounds", 40, {1, 2}},
          Case{"group entries discovered, unflagged and at their bounds", 41, {102, 103, 104, 105}}}) {
        SCOPED_TRACE(c.name);
        const auto rewards = Service().GetRandomRewards(c.building, 1);
        ASSERT_TRUE(rewards.has_value());
        EXPECT_EQ(IdsOf(rewards->PotentialRewards), c.ids);
        EXPECT_EQ(IdsOf(rewards->Rewards), c.ids);
    }
    const auto all = Service().GetAllRewardsByBuilding(40, 1);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->WeightSum, 2);
    ASSERT_EQ(all->Entries.size(), 2u);
    EXPECT_EQ(all->Entries[0]->Id, 1);
    EXPECT_EQ(all->Entries[1]->Id, 2);
}

// With nothing discovered, a group that needs a discovery is never a candidate.
TEST_F(RandomRewardServiceTest, WithNothingDiscoveredFlaggedGroupsAreNeverCandidates) {
    discoveries->types.clear();
    Load({Pool(10, 41, 1, 2, 1, {},
               {Group(101, 30, 1, 1, 1, true, 1, 1), Group(103, 32, 1, 3, 1, false, 1, 1)})});
    const auto rewards = Service().GetRandomRewards(41, 1);
    ASSERT_TRUE(rewards.has_value());
    EXPECT_EQ(IdsOf(rewards->PotentialRewards), std::vector<int>{103});
}

// Groups: one entry per group id, chosen uniformly, with a building count drawn in its range; the
// potential rewards list every eligible entry at its most; an entry that can give nothing is only
// a potential reward, with an empty list.
TEST_F(RandomRewardServiceTest, GroupEntriesGiveOnePerGroupAndTheirMostAsPotential) {
    Load({Pool(10, 41, 2, 2, 1, {},
               {Group(101, 30, 3, 7, 1, false, 1, 3), Group(102, 31, 2, 8, 1, false, 0, 0),
                Group(103, 32, 1, 7, 1, false, 2, 2)}),
          // A later entry of another kind does not change the kind of the match.
          Pool(11, 41, 2, 1, 1, {Worth(20, 0, 10)})});
    // Group 7 picks its second entry (103), whose count is 2.
    random->values = {1, 2};
    const auto rewards = Service().GetRandomRewards(41, 2);
    ASSERT_TRUE(rewards.has_value());
    EXPECT_EQ(random->asked, (std::vector<std::pair<int, int>>{{0, 2}, {2, 3}}));
    ASSERT_EQ(IdsOf(rewards->Rewards), std::vector<int>{103});
    ASSERT_EQ(rewards->Rewards[0].Rewards->size(), 2u);
    for (const auto& record : *rewards->Rewards[0].Rewards) {
        EXPECT_EQ(record->Type, WorthType::Building);
        EXPECT_EQ(record->Id, 32);
        EXPECT_EQ(record->Amount, 1);
        EXPECT_EQ(record->Level, 1);
    }
    ASSERT_EQ(IdsOf(rewards->PotentialRewards), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(rewards->PotentialRewards[0].Rewards->size(), 3u);
    EXPECT_TRUE(rewards->PotentialRewards[1].Rewards->empty());
    EXPECT_EQ(rewards->PotentialRewards[2].Rewards->size(), 2u);

    // The weighted draw over the same groups: the picks first, then r, then the count. Of the
    // weights 1 and 1 the first group's entry always wins.
    random->asked.clear();
    random->values = {1, 1, 2};
    const auto pick = Service().GetRandomizerReward(41, 2);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(random->asked, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 3}}));
    EXPECT_EQ(pick->EntryId, 103);
    EXPECT_EQ(pick->Rewards->size(), 2u);
}

// A "rewards" entry hands out its stored list: the swap rules rewrite it for good, a replaced
// building names its target at no more than the target's last level, a removed one is gone from
// the stored pool too. Rewards that are no buildings keep their ids even when a building of that id
// is swapped.
TEST_F(RandomRewardServiceTest, SwapRulesRewriteTheStoredListOfARewardsEntry) {
    swaps->swaps = {{30, 0}, {31, 35}, {32, 36}};
    catalogue->last = {{35, 2}, {36, 9}};
    Load({Pool(1, 40, 1, 1, 1,
               {Worth(25, 30, 1, 1), Worth(25, 31, 1, 4), Worth(25, 32, 1, 3), Worth(22, 30, 5),
                Worth(25, 33, 1, 1)})});
    const auto first = Service().GetRandomizerReward(40, 1);
    ASSERT_TRUE(first.has_value());
    struct Expected {
        WorthType type;
        int id;
        int level;
    };
    const std::vector<Expected> expected = {{WorthType::Building, 35, 2},
                                            {WorthType::Building, 36, 3},
                                            {WorthType::Products, 30, 0},
                                            {WorthType::Building, 33, 1}};
    ASSERT_EQ(first->Rewards->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*first->Rewards)[i]->Type, expected[i].type);
        EXPECT_EQ((*first->Rewards)[i]->Id, expected[i].id);
        EXPECT_EQ((*first->Rewards)[i]->Level, expected[i].level);
    }
    const auto stored = Service().GetAllRewardsByBuilding(40, 1);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->Entries.size(), 1u);
    EXPECT_EQ(stored->Entries[0]->RewardCollectable, first->Rewards) << "the stored list itself";
    EXPECT_EQ(stored->Entries[0]->RewardCollectable->size(), expected.size());

    // The Rewards and PotentialRewards of such an entry are the same lists.
    const auto all = Service().GetRandomRewards(40, 1);
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->Rewards.size(), 1u);
    ASSERT_EQ(all->PotentialRewards.size(), 1u);
    EXPECT_EQ(all->Rewards[0].Rewards, all->PotentialRewards[0].Rewards);
    EXPECT_EQ(all->Rewards[0].Rewards, first->Rewards);
}

// A group entry's lists are made for each call: a building its swap removes is missing from that
// answer only, and the next answer is made from the entry as it was loaded.
TEST_F(RandomRewardServiceTest, SwapRulesLeaveNoTraceOnAGroupEntry) {
    Load({Pool(10, 41, 1, 2, 1, {}, {Group(101, 30, 1, 1, 1, false, 2, 2)})});
    swaps->swaps = {{30, 0}};
    const auto removed = Service().GetRandomRewards(41, 1);
    ASSERT_TRUE(removed.has_value());
    ASSERT_EQ(removed->Rewards.size(), 1u);
    EXPECT_TRUE(removed->Rewards[0].Rewards->empty());
    EXPECT_TRUE(removed->PotentialRewards[0].Rewards->empty());

    swaps->swaps.clear();
    const auto again = Service().GetRandomizerReward(41, 1);
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(again->Rewards->size(), 2u);
    EXPECT_EQ((*again->Rewards)[0]->Id, 30);
}

// Each question without an answer logs why and gives nothing.
TEST_F(RandomRewardServiceTest, QuestionsWithoutAnAnswerLogWhyAndGiveNothing) {
    EXPECT_FALSE(Service().GetRandomizerReward(40, 1).has_value());
    EXPECT_FALSE(Service().GetRandomRewards(40, 1).has_value());
    EXPECT_FALSE(Service().GetAllRewardsByBuilding(40, 1).has_value());
    EXPECT_TRUE(Logged("Trying to retrieve random data but it has no entries!"));
    EXPECT_TRUE(Logged("[RandomRewardService] Trying to retrieve random data but it has no entries!"));

    Load({Pool(1, 40, 1, 1, 1, {Worth(20, 0, 10)}, {}, 7, 9)});
    log.Clear();
    EXPECT_FALSE(Service().GetRandomizerReward(40, 2).has_value());
    EXPECT_TRUE(Logged("No random data for 40 and level 2!"));
    EXPECT_FALSE(Service().GetRandomRewards(41, 1).has_value());
    EXPECT_TRUE(Logged("[RandomRewardService] No random data for building 41!"));
    EXPECT_FALSE(Service().GetRandomizerReward(40, 1).has_value())
        << "the player's level 5 is below the window";
    EXPECT_TRUE(Logged("Could not find any reward pair for id:40 and level: 1!"));
    const auto empty = Service().GetRandomRewards(40, 1);
    ASSERT_TRUE(empty.has_value()) << "an empty filter result is an answer of empty lists";
    EXPECT_TRUE(empty->Rewards.empty());
    EXPECT_TRUE(empty->PotentialRewards.empty());
}

// Entries the pools cannot use are logged as errors and left out; the rest of the answer stays.
TEST_F(RandomRewardServiceTest, UnusableEntriesAreLoggedAndLeftOut) {
    Load({Pool(1, 40, 1, 1, -2, {Worth(20, 0, 10)}), Pool(2, 40, 1, 1, 3, {Worth(20, 0, 20)}),
          Pool(3, 40, 1, 7, 1, {Worth(20, 0, 30)}),
          Pool(10, 41, 1, 2, 1, {},
               {Group(101, 30, 1, 1, 1, false, 3, 2), Group(102, 31, 1, 2, -1, false, 1, 1),
                Group(103, 32, 1, 3, 1, false, 1, 1), Group(104, 33, 1, 4, 1, false, 1, 2'000'000'000)})});
    EXPECT_TRUE(Logged("Pool entry 1 of building 40 level 1 has the negative weight -2"));
    EXPECT_TRUE(Logged(
        "Group entry 104 of Pool entry 10 of building 41 level 1 has max_range 2000000000 above 1000"));
    EXPECT_TRUE(Logged("Pool entry 3 of building 40 level 1 has the unknown reward type 7"));
    EXPECT_TRUE(
        Logged("Group entry 101 of Pool entry 10 of building 41 level 1 has min_range 3 above max_range 2"));
    EXPECT_TRUE(Logged("Group entry 102 of Pool entry 10 of building 41 level 1 has the negative weight -1"));
    const auto pool = Service().GetAllRewardsByBuilding(40, 1);
    ASSERT_TRUE(pool.has_value());
    ASSERT_EQ(pool->Entries.size(), 1u);
    EXPECT_EQ(pool->Entries[0]->Id, 2);
    const auto groups = Service().GetRandomRewards(41, 1);
    ASSERT_TRUE(groups.has_value());
    EXPECT_EQ(IdsOf(groups->PotentialRewards), std::vector<int>{103});
}

// The wire form: every member read under its name; a member of the wrong kind fails the answer.
TEST_F(RandomRewardServiceTest, PoolEntriesAreReadFromTheirWireForm) {
    const Result<Entries> read = DeserializeObject<Entries>(
        nlohmann::json::array(
            {Pool(4, 18, 2, 2, 6, {Worth(25, 45, 2, 3)}, {Group(7, 45, 2, 9, 3, true, 1, 4, 2, 8)}, 1, 20)})
            .dump());
    ASSERT_TRUE(read.Ok()) << read.Error().message;
    ASSERT_EQ(read.Value().size(), 1u);
    const SelectRewardData& entry = *read.Value()[0];
    EXPECT_EQ(entry.Id, 4);
    EXPECT_EQ(entry.BuildingId, 18);
    EXPECT_EQ(entry.BuildingLevel, 2);
    EXPECT_EQ(entry.RewardType, SelectRewardType::Groups);
    EXPECT_EQ(entry.Weight, 6);
    EXPECT_EQ(entry.PlayerLevelFrom, 1);
    EXPECT_EQ(entry.PlayerLevelTo, 20);
    ASSERT_EQ(entry.RewardCollectable->size(), 1u);
    EXPECT_EQ((*entry.RewardCollectable)[0]->Id, 45);
    EXPECT_EQ((*entry.RewardCollectable)[0]->Amount, 2);
    ASSERT_EQ(entry.RewardGroups.size(), 1u);
    const SelectGroupData& group = *entry.RewardGroups[0];
    EXPECT_EQ(group.Id, 7);
    EXPECT_EQ(group.BuildingId, 45);
    EXPECT_EQ(group.Level, 2);
    EXPECT_EQ(group.GroupId, 9);
    EXPECT_EQ(group.Weight, 3);
    EXPECT_TRUE(group.OnDiscovery);
    EXPECT_EQ(group.MinRange, 1);
    EXPECT_EQ(group.MaxRange, 4);
    EXPECT_EQ(group.LevelRewardUnlockedFrom, 2);
    EXPECT_EQ(group.LevelRewardUnlockedTo, 8);
    EXPECT_EQ(group.RewardGroupId(), 9);
    EXPECT_EQ(entry.RewardGroupId(), 0);

    EXPECT_FALSE(DeserializeObject<Entries>(R"([{"id": 1, "weight": "heavy"}])").Ok());
    EXPECT_FALSE(DeserializeObject<Entries>(R"([{"id": 1, "building_reward": {}}])").Ok());
}

// Every answer replaces all pools.
TEST_F(RandomRewardServiceTest, AnUpdateReplacesEveryPool) {
    Load({Pool(1, 40, 1, 1, 1, {Worth(20, 0, 10)})});
    Load({Pool(2, 41, 1, 1, 1, {Worth(20, 0, 10)})});
    EXPECT_FALSE(Service().GetRandomizerReward(40, 1).has_value());
    const auto pick = Service().GetRandomizerReward(41, 1);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->EntryId, 2);
}

// The discovery wait calls back once, in the first frame in which the discoveries are known. Once
// nothing waits, the service stops watching the frames, and a later wait watches them again.
TEST_F(RandomRewardServiceTest, TheDiscoveryWaitCallsBackOnceWhenTheDiscoveriesAreKnown) {
    ioc::Context fresh;
    Bind(fresh);
    discoveries->initialized = false;
    IRandomRewardService& service = fresh.GetInjectionBinder().Get<IRandomRewardService>();
    const auto watchers = [this] { return frames->OnPhase(engine::FramePhase::Update).ListenerCount(); };
    const std::size_t before = watchers();
    int calls = 0;
    service.AddOnceOnInitialized([&calls] { ++calls; });
    EXPECT_EQ(calls, 0) << "not before a frame";
    EXPECT_EQ(watchers(), before + 1);
    frames->Tick(0.1f);
    EXPECT_EQ(calls, 0);
    discoveries->initialized = true;
    frames->Tick(0.1f);
    EXPECT_EQ(calls, 1);
    frames->Tick(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(watchers(), before) << "nothing waits";
    service.AddOnceOnInitialized([&calls] { ++calls; });
    frames->Tick(0.1f);
    EXPECT_EQ(calls, 2);
}

}  // namespace random_reward_service_tests
}  // namespace fd::test
