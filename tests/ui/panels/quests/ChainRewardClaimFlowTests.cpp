/*
 * Follows the claim of a quest chain reward from the click to the server's answer. A claim turns
 * the step's rewards into awards and asks them whether they can be granted; once all agree, the
 * step becomes Claimed, the awards are granted, the index is presented and the claim goes to the
 * server. When buildings are among the rewards, the server call waits until they are placed. The
 * fakes store the callbacks they receive, so a test chooses when an answer arrives and can look at
 * the state in between.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "player/IRewardService.h"
#include "quests/ChainRewardsState.h"
#include "quests/IPeriodQuestsData.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsData.h"
#include "server/ServerEndpointStubs.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "ui/panels/quests/ChainRewardClaimFlow.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace chain_reward_claim_flow_tests {

using C = QuestChainRewardState;

// A chain of the test's steps and states.
class ChainData final : public IPeriodQuestsData {
public:
    const std::string& DataHash() const override { return hash; }
    void DataHash(std::string value) override { hash = std::move(value); }
    // Loads nothing and never runs the callback; the tests write the chain states directly.
    void LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback) override {}
    const QuestsData& Data() const override { return data; }
    fd::ChainRewardsState& ChainRewardsState() override { return chain; }
    const std::map<int, std::shared_ptr<IQuest>>& Quests() const override { return quests; }
    // An observable that neither emits nor completes, so nothing can wait on this fake for data.
    rx::Observable<rx::Unit> LoadData() override { return rx::Never<rx::Unit>(); }

    std::string hash;
    QuestsData data;
    fd::ChainRewardsState chain;
    std::map<int, std::shared_ptr<IQuest>> quests;
};

// An award whose test answer the test gives later.
class HeldAward final : public FakeAwardAction {
public:
    // Only stores the question. The claim stays open until the test calls the stored function with
    // yes or no.
    void CanExecute(std::function<void(bool)> onResult) override { answers.push_back(std::move(onResult)); }
    std::vector<std::function<void(bool)>> answers;
};

// Converts each record to the award the test prepared for its type; grants record their awards and
// building grants call back with the buildings the test placed.
class ChainRewards final : public FakeRewardService {
public:
    // The awards returned to the flow are also kept in made, in the order of the records, so a
    // test can answer them one by one.
    std::vector<std::shared_ptr<IAwardAction>> ConvertListRewardsDataToAwardActions(
        const std::vector<WorthData>& rewards, const StartPositions*) override {
        std::vector<std::shared_ptr<IAwardAction>> converted;
        for (const WorthData& reward : rewards) {
            auto award = std::make_shared<HeldAward>();
            // Two kinds are enough here: a building record becomes a building award, and anything
            // else counts as soft currency.
            award->type = reward.Type == WorthType::Building ? AwardActionTypes::Buildings
                                                             : AwardActionTypes::SoftCurrency;
            award->count = reward.Amount;
            made.push_back(award);
            converted.push_back(award);
        }
        return converted;
    }
    void AddAwards(const std::vector<std::shared_ptr<IAwardAction>>& awards, AwardSourcePlace source,
                   PlacedCallback callback) override {
        granted.push_back(awards.size());
        sources.push_back(source);
        // A grant without a callback leaves an earlier stored one in place. Storing it instead of
        // calling it holds the claim at the point where buildings are still to be placed.
        if (callback) {
            placedCallback = std::move(callback);
        }
    }
    std::vector<std::shared_ptr<HeldAward>> made;
    std::vector<std::size_t> granted;
    std::vector<AwardSourcePlace> sources;
    PlacedCallback placedCallback;
};

// One recorded server call. Its callback is kept so that the test can play the server and answer
// when it likes, even more than once.
struct Claim {
    int index;
    QuestChainRewardType kind;
    std::vector<UsedReward> used;
    std::function<void(std::vector<MapObjectData>)> callback;
};

class ClaimRecordingEndpoints final : public QuestEndpointsStub<> {
public:
    void ClaimQuestChainReward(int index, QuestChainRewardType kind, const std::vector<UsedReward>& used,
                               std::function<void(std::vector<MapObjectData>)> callback) override {
        claims.push_back({index, kind, used, std::move(callback)});
    }
    std::vector<Claim> claims;
};

// Keeps only the sizes of what it is given. Both start at zero, so a zero after an answer means no
// records were synced.
class SyncRecordingBuildings final : public FakeBuildingService {
public:
    void SyncBuildings(const SpawnedBuildings& spawned, const std::vector<MapObjectData>& answer) override {
        syncedCells = spawned.size();
        syncedRecords = answer.size();
    }
    std::size_t syncedCells = 0;
    std::size_t syncedRecords = 0;
};

// A building with a fixed type, level and position, the three values a used reward is made from.
// The using declarations keep the stub's other functions of these names visible beside the
// overrides.
class PlacedHouse final : public StubMapBuilding {
public:
    PlacedHouse(int typeId, int level, Vector2F position)
        : m_typeId(typeId), m_level(level), m_position(position) {}
    using StubMapBuilding::Level;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::ObjectTypeID;
    Id_IMapObjectType ObjectTypeID() const override { return m_typeId; }
    int Level() const override { return m_level; }
    Vector2F MapPosition() const override { return m_position; }

private:
    int m_typeId, m_level;
    Vector2F m_position;
};

class ChainRewardClaimFlowTest : public ::testing::Test {
protected:
    ChainRewardClaimFlowTest() {
        // Step 0 is already claimed and step 1 is available, so the tests claim step 1.
        data.chain.ChainStates = {{0, C::Claimed}, {1, C::Available}};
        heard = claimedSignal.AddListener([this] { ++claimedHeard; });
    }
    static ChainReward Step(int index, std::vector<WorthData> rewards) {
        ChainReward step;
        step.Index = index;
        for (const WorthData& reward : rewards) {
            step.Reward.push_back(std::make_shared<WorthData>(reward));
        }
        return step;
    }
    // Returns what the flow returns, true when a claim has started. The callback at the end
    // records the index the flow asks to have shown.
    bool ClaimStep(const ChainReward& step) {
        return flow.Claim(services, data, step, step.Index, QuestChainRewardType::Daily, false,
                          [this](int index) { presented.push_back(index); });
    }
    void AnswerAll(bool ok) {
        for (const auto& award : rewards.made) {
            for (auto& answer : award->answers) {
                answer(ok);
            }
            // Emptied after use, so a later call does not give the same answer twice.
            award->answers.clear();
        }
    }

    ChainData data;
    ChainRewards rewards;
    ClaimRecordingEndpoints server;
    SyncRecordingBuildings buildings;
    SignalOnQuestRewardClaimed claimedSignal;
    // Holds the addresses of the members above, which therefore have to be declared before it and
    // live as long as the flow uses them.
    ChainRewardClaimFlow::Services services{&rewards, &server, &buildings, &claimedSignal};
    ChainRewardClaimFlow flow;
    std::vector<int> presented;
    int claimedHeard = 0;
    signals::ScopedConnection heard;
};

TEST_F(ChainRewardClaimFlowTest, AStepClickedTwiceIsClaimedOnceWithNoUsedRewards) {
    const ChainReward step = Step(1, {WorthData(WorthType::Soft, 0, 100)});
    EXPECT_TRUE(ClaimStep(step));
    // Two different guards refuse the repeated click: here the status is not yet Claimed and the
    // open claim blocks it, while after the answers the status itself does.
    EXPECT_FALSE(ClaimStep(step)) << "a claim waits for its answers";
    AnswerAll(true);
    EXPECT_FALSE(ClaimStep(step)) << "the step is Claimed";
    EXPECT_EQ(data.chain.ChainStates[1].Status, C::Claimed);
    ASSERT_EQ(server.claims.size(), 1u);
    EXPECT_EQ(server.claims[0].index, 1);
    EXPECT_EQ(server.claims[0].kind, QuestChainRewardType::Daily);
    // Soft currency has no place on the map, so the claim is sent without waiting for a placement
    // and with an empty list.
    EXPECT_TRUE(server.claims[0].used.empty());
    EXPECT_EQ(rewards.granted, std::vector<std::size_t>{1});
    EXPECT_EQ(rewards.sources, std::vector<AwardSourcePlace>{AwardSourcePlace::ChainReward});
    EXPECT_EQ(presented, std::vector<int>{1});
    EXPECT_EQ(claimedHeard, 1);
}

TEST_F(ChainRewardClaimFlowTest, AStepWhoseAwardsCannotAllBeGrantedStaysAvailable) {
    ClaimStep(Step(1, {WorthData(WorthType::Soft, 0, 100), WorthData(WorthType::Building, 1, 1, 1)}));
    ASSERT_EQ(rewards.made.size(), 2u);
    // One yes is not enough. The single no stops the whole claim, including the currency that
    // could have been granted alone.
    rewards.made[0]->answers.front()(true);
    rewards.made[1]->answers.front()(false);
    EXPECT_EQ(data.chain.ChainStates[1].Status, C::Available);
    EXPECT_TRUE(server.claims.empty());
    EXPECT_TRUE(rewards.granted.empty());
    // A refused claim must also stop counting as open, or this call would be turned away like the
    // second click in the test above.
    EXPECT_TRUE(ClaimStep(Step(1, {WorthData(WorthType::Soft, 0, 100)}))) << "it may be claimed again";
}

TEST_F(ChainRewardClaimFlowTest, BuildingRewardsAreReportedOncePlacedOneUsedRewardEach) {
    ClaimStep(Step(1, {WorthData(WorthType::Building, 7, 2, 1)}));
    AnswerAll(true);
    EXPECT_TRUE(server.claims.empty()) << "nothing sent before the buildings are placed";
    ASSERT_TRUE(rewards.placedCallback);
    // Positions lose their fraction: 3.6 becomes 3, where rounding would give 4, and 4.2 becomes
    // 4. Two houses from one reward record make two used rewards, in the order they were placed.
    rewards.placedCallback({std::make_shared<PlacedHouse>(7, 1, Vector2F(3.6f, 4.2f)),
                            std::make_shared<PlacedHouse>(7, 1, Vector2F(5.0f, 4.0f))});
    ASSERT_EQ(server.claims.size(), 1u);
    const std::vector<UsedReward>& used = server.claims[0].used;
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0].Id, 7);
    EXPECT_EQ(used[0].Level, 1);
    EXPECT_EQ(used[0].X, 3);
    EXPECT_EQ(used[0].Y, 4);
    EXPECT_EQ(used[0].Claimed, RewardPartitionState::Claimed);
    EXPECT_EQ(used[1].X, 5);
    // The stored callback is answered twice to compare both cases. The empty list syncs nothing;
    // the list of two records reaches the buildings together with two cells, one for each placed
    // house.
    server.claims[0].callback({});
    EXPECT_EQ(buildings.syncedRecords, 0u) << "an empty answer changes nothing";
    server.claims[0].callback(std::vector<MapObjectData>(2));
    EXPECT_EQ(buildings.syncedCells, 2u);
    EXPECT_EQ(buildings.syncedRecords, 2u);
}

// The page rebuilds while a claim waits (an achieved quest rebuilds it): the claim goes on with the
// step's index and state, and the rebuilt page is asked to show that index.
TEST_F(ChainRewardClaimFlowTest, AClaimOutlivesTheStepViewItStartedFrom) {
    {
        // The step lives only inside this block and is gone before the answers come, so the flow
        // has to copy what it needs from it when the claim starts.
        const ChainReward clicked = Step(1, {WorthData(WorthType::Soft, 0, 100)});
        ClaimStep(clicked);
    }
    // The page's states are rebuilt from the data meanwhile.
    data.chain.ChainStates = {{0, C::Claimed}, {1, C::Available}};
    AnswerAll(true);
    EXPECT_EQ(data.chain.ChainStates[1].Status, C::Claimed);
    EXPECT_EQ(presented, std::vector<int>{1});
    ASSERT_EQ(server.claims.size(), 1u);
    EXPECT_EQ(rewards.granted, std::vector<std::size_t>{1});
}

}  // namespace chain_reward_claim_flow_tests
}  // namespace fd::test
