#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/achievements/Achievement.h"
#include "quests/achievements/AchievementModels.h"
#include "quests/achievements/AchievementServices.h"
#include "quests/achievements/AchievementSignals.h"
#include "quests/conditions/BuildingConditionKinds.h"
#include "server/ServerEndpointStubs.h"
#include "support/LogCounts.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace achievement_claim_tests {

// Keeps the claims and answers them when the test says.
class ClaimEndpoints final : public QuestEndpointsStub<> {
public:
    void TakeAchievementAward(int id, std::function<void(AwardActionList)> callback) override {
        claims.push_back(id);
        answer = std::move(callback);
    }
    std::vector<int> claims;
    std::function<void(AwardActionList)> answer;
};

// Records what it is asked to grant.
class RecordingRewards final : public FakeRewardService {
public:
    void AddAwards(const std::vector<std::shared_ptr<IAwardAction>>& awards, AwardSourcePlace source,
                   PlacedCallback) override {
        granted.insert(granted.end(), awards.begin(), awards.end());
        sources.push_back(source);
    }
    std::vector<std::shared_ptr<IAwardAction>> granted;
    std::vector<AwardSourcePlace> sources;
};

// An award whose parameters do not read.
class UnreadableAward final : public FakeAwardAction {
public:
    void InitServerData() override {
        throw std::runtime_error("the award parameter \"value_1\" is no number");
    }
};

class AchievementClaimTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& binder = context.GetInjectionBinder();
        binder.Bind<AchievementServices>().ToValue(std::make_shared<AchievementServices>(binder));
        binder.Bind<IQuestEndpoints>().ToValue(static_cast<IQuestEndpoints&>(server));
        binder.Bind<IRewardService>().ToValue(static_cast<IRewardService&>(rewards));
        binder.Bind<SignalOnAwardTaken>().ToSingleton();
        entry = std::make_shared<UserAchievement>();
        entry->jAchievementServices = &binder.Get<AchievementServices>();
        entry->BalanceID(7);
        entry->IsEarned(true);
        auto achievement = std::make_shared<Achievement>();
        achievement->AchievementID = 7;
        entry->InitWithProgress(achievement);
    }

    ioc::Context context;
    ClaimEndpoints server;
    RecordingRewards rewards;
    std::shared_ptr<UserAchievement> entry;
};

// The server has recorded the claim once it answers: an award whose parameters do not read is
// logged and left out, the others are granted through the reward service as achievement rewards.
TEST_F(AchievementClaimTest, AnUnreadableReplyAwardCostsOnlyItself) {
    ASSERT_TRUE(entry->TakeAward());
    EXPECT_TRUE(entry->IsCompleted()) << "taken at once";
    ASSERT_EQ(server.claims, std::vector<int>{7});
    auto good = std::make_shared<FakeAwardAction>();
    good->count = 50;
    auto other = std::make_shared<FakeAwardAction>();
    server.answer(
        std::vector<std::shared_ptr<IAwardAction>>{std::make_shared<UnreadableAward>(), good, other});
    ASSERT_EQ(rewards.granted.size(), 2u);
    EXPECT_EQ(rewards.granted[0], good);
    EXPECT_EQ(rewards.granted[1], other);
    EXPECT_EQ(rewards.sources, std::vector<AwardSourcePlace>{AwardSourcePlace::AchievementReward});
}

// A reply that is no list grants nothing; a second claim fails and sends nothing.
TEST_F(AchievementClaimTest, ASecondClaimFailsWithoutARequest) {
    ASSERT_TRUE(entry->TakeAward());
    server.answer(std::nullopt);
    EXPECT_TRUE(rewards.granted.empty());
    bool failed = false;
    EXPECT_FALSE(entry->TakeAward({}, [&] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_EQ(server.claims.size(), 1u);
}

// Nothing in the game reports a building unlocked: an achievement with that kind says so once, when
// its balance is read, naming the achievement.
TEST(AchievementBalanceTest, AnUnlockedBuildingConditionIsNamedOnceAsNeverReached) {
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::SetChannels(LoggingChannel::All);
    engine::ScopedLogCapture log;
    Achievement achievement;
    achievement.AchievementID = 31;
    achievement.AchiveConditions.push_back(std::make_shared<MBuildingUnlockedCondition>());
    achievement.InitServerData();
    EXPECT_EQ(CountLogged(log, "Achievement 31 has a BuildingUnlocked condition"), 1);
    Logging::SetChannels(saved);
}

}  // namespace achievement_claim_tests
}  // namespace fd::test
