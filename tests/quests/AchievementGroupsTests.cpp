#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "contracts/quests/conditions/IProgressConditionKinds.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/achievements/Achievement.h"
#include "quests/achievements/AchievementModels.h"
#include "quests/achievements/AchievementSignals.h"
#include "quests/achievements/AchievementsBinds.h"
#include "support/AchievementEntries.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/LogCounts.h"
#include "support/MapObjectStubs.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace achievement_groups_tests {

constexpr int kSeaport = 140;
constexpr int kSeaportLevel = 12;

// A level goal (kind 1) that never evaluates.
class LevelGoal final : public Condition, public IUserLevelAchievedCondition {
public:
    explicit LevelGoal(int target) : m_target(target) { ConditionType(static_cast<ConditionTypes>(1)); }
    int TargetUserLevel() const override { return m_target; }
    void TargetUserLevel(int value) override { m_target = value; }
    void InitServerBalanceData() override {}
    void InitLocalStateData() override {}
    void StartEvaluateCondition() override {}
    Requirement GetConditionRequirement() const override { return {0, m_target + 1, 1}; }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override { return nullptr; }

private:
    int m_target;
};

// A production goal (kind 4) of one product that never evaluates.
class ProductGoal final : public Condition, public IProductsProducedCondition {
public:
    explicit ProductGoal(int product) : m_product(product) { ConditionType(static_cast<ConditionTypes>(4)); }
    int ProductType() const override { return m_product; }
    void ProductType(int value) override { m_product = value; }
    int Amount() const override { return 10; }
    void Amount(int) override {}
    void InitServerBalanceData() override {}
    void InitLocalStateData() override {}
    void StartEvaluateCondition() override {}
    Requirement GetConditionRequirement() const override { return {0, 10, 0}; }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override { return nullptr; }

private:
    int m_product;
};

// A goal of any other kind with a fixed requirement.
std::shared_ptr<ICondition> KindGoal(int type) {
    auto goal = std::make_shared<FixedCondition>(0, 1);
    goal->ConditionType(static_cast<ConditionTypes>(type));
    return goal;
}

std::shared_ptr<Achievement> AchievementOf(int id, std::vector<std::shared_ptr<ICondition>> conditions) {
    auto achievement = std::make_shared<Achievement>();
    achievement->AchievementID = id;
    achievement->AchiveConditions = std::move(conditions);
    return achievement;
}

// The seaport unlocks at kSeaportLevel; the catalogue knows it.
class SeaportUnlocks final : public StubBuildingsUnlockService {
public:
    int GetBuildingUnlockLevel(int id) const override {
        return id == kSeaport ? kSeaportLevel : kNotValidLevel;
    }
};

// The achievements group as the game binds it, over a catalogue that holds the seaport.
class AchievementGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AchievementsBinds(context);
        auto& binder = context.GetInjectionBinder();
        catalogue.entries[{kSeaport, 1}] = nullptr;
        binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
        binder.Bind<IBuildingsUnlockService>().ToValue(static_cast<IBuildingsUnlockService&>(unlocks));
        // The balance as the start-up leaves it once read (reading it needs the serializer).
        binder.Bind<IAchievementsData>().ToValue(std::static_pointer_cast<IAchievementsData>(balance));
    }

    // Inits the player's entries over `achievements`, the saved record being `saved`.
    MUserAchievementsData& Init(std::vector<std::shared_ptr<Achievement>> achievements,
                                const nlohmann::json& saved = nlohmann::json::object()) {
        auto& binder = context.GetInjectionBinder();
        balance->SetAchievements(std::move(achievements));
        auto& data = dynamic_cast<MUserAchievementsData&>(*binder.GetInstance<IUserAchievementsData>());
        data.ReadRecord(saved);
        data.Init();
        return data;
    }

    static int KeyOf(const MUserAchievementsData& data, int id) {
        for (const auto& [key, entries] : data.UserAchievements()) {
            for (const auto& entry : entries) {
                if (entry->BalanceID() == id) {
                    EXPECT_EQ(entry->GroupKey(), key) << "achievement " << id << " sits in its own group";
                    return key;
                }
            }
        }
        return -1;
    }

    ioc::Context context;
    StubMapObjectsData catalogue;
    SeaportUnlocks unlocks;
    std::shared_ptr<MAchievementsData> balance = std::make_shared<MAchievementsData>();
};

// Production by product, population by tens of ids, the building-unlock levels one group each and
// every other level together, the rest by the kind.
TEST_F(AchievementGroupsTest, EachAchievementFallsInTheGroupOfItsFirstCondition) {
    struct Case {
        int id;
        std::shared_ptr<ICondition> condition;
        int key;
    };
    const std::vector<Case> cases = {
        {5, std::make_shared<ProductGoal>(57), 4057},
        {123, KindGoal(9), 120000},
        {129, KindGoal(9), 120000},
        {31, std::make_shared<LevelGoal>(kSeaportLevel), 1031},
        {32, std::make_shared<LevelGoal>(kSeaportLevel + 1), 1},
        {33, std::make_shared<LevelGoal>(3), 1},
        {40, KindGoal(3), 3},
    };
    std::vector<std::shared_ptr<Achievement>> achievements;
    for (const Case& c : cases) {
        achievements.push_back(AchievementOf(c.id, {c.condition}));
    }
    const MUserAchievementsData& data = Init(std::move(achievements));
    for (const Case& c : cases) {
        EXPECT_EQ(KeyOf(data, c.id), c.key) << "achievement " << c.id;
    }
    // Groups keep the order in which their keys first came.
    std::vector<int> keys;
    for (const auto& [key, entries] : data.UserAchievements()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<int>{4057, 120000, 1031, 1, 3}));
    EXPECT_EQ(data.UserAchievements()[1].second.size(), 2u) << "123 and 129 together";
}

// An achievement without a condition is logged and left out; one with two is logged, grouped by
// its first and earned only through the saved record; a saved entry that no balance achievement
// names is kept and used nowhere.
TEST_F(AchievementGroupsTest, BadAchievementsCostOnlyThemselves) {
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::SetChannels(LoggingChannel::All);
    engine::ScopedLogCapture log;
    auto twoGoals = AchievementOf(2, {KindGoal(3), std::make_shared<ProductGoal>(8)});
    auto savedTwoGoals = AchievementOf(3, {KindGoal(3), KindGoal(9)});
    const MUserAchievementsData& data =
        Init({AchievementOf(1, {}), twoGoals, savedTwoGoals, AchievementOf(4, {KindGoal(9)})},
             nlohmann::json{
                 {"completed", {{{"achieve_id", 3}, {"status", 0}}, {{"achieve_id", 99}, {"status", 0}}}}});
    Logging::SetChannels(saved);

    EXPECT_EQ(CountLogged(log, "No condition in achievement 1"), 1);
    EXPECT_EQ(CountLogged(log, "Achievement must contain only one condition"), 2);
    EXPECT_EQ(KeyOf(data, 1), -1) << "left out";
    EXPECT_EQ(KeyOf(data, 2), 3) << "grouped by its first condition";
    EXPECT_EQ(KeyOf(data, 3), 3);
    EXPECT_EQ(KeyOf(data, 4), 0);
    ASSERT_EQ(data.UserAchievements().size(), 2u);
    EXPECT_EQ(data.UserAchievements()[0].second.size(), 2u);

    EXPECT_EQ(data.EarnedAchievementsNumber(), 1) << "only the saved one of the two-condition entries";
    ASSERT_EQ(data.EarnedAchievements().size(), 2u) << "the unknown saved entry is kept";
    EXPECT_EQ(data.EarnedAchievements()[1]->BalanceID(), 99);
    EXPECT_EQ(data.EarnedAchievements()[1]->GetBalanceAchievementObject(), nullptr) << "and unused";
}

// A goal that is met as soon as it is evaluated.
class MetGoal final : public Condition {
public:
    MetGoal() { ConditionType(static_cast<ConditionTypes>(3)); }
    void InitServerBalanceData() override {}
    void InitLocalStateData() override {}
    void StartEvaluateCondition() override { IsAchived(true); }
    Requirement GetConditionRequirement() const override { return {0, 1, 1}; }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override { return nullptr; }
};

// A goal already met at the start is earned during Init: the entries' listeners of the init signal
// find it earned and counted.
TEST_F(AchievementGroupsTest, AGoalMetAtTheStartIsEarnedBeforeTheInitSignal) {
    auto& binder = context.GetInjectionBinder();
    int earnedAtTheSignal = -1;
    signals::ScopedConnection heard(binder.Get<SignalOnUserAchievmentsInit>().AddListener(
        [&] { earnedAtTheSignal = binder.Get<IUserAchievementsData>().EarnedAchievementsNumber(); }));
    const MUserAchievementsData& data =
        Init({AchievementOf(1, {std::make_shared<MetGoal>()}), AchievementOf(2, {KindGoal(3)})});
    EXPECT_EQ(earnedAtTheSignal, 1);
    EXPECT_EQ(data.EarnedAchievementsNumber(), 1);
}

// A saved "status" of 0 leaves the entry earned and counted, 1 (the award taken) completed and out
// of the count; an entry the record does not name is neither.
TEST_F(AchievementGroupsTest, TheSavedStatusMakesAnEntryEarnedOrCompleted) {
    const MUserAchievementsData& data = Init(
        {AchievementOf(1, {KindGoal(3)}), AchievementOf(2, {KindGoal(3)}), AchievementOf(3, {KindGoal(3)})},
        nlohmann::json{
            {"completed", {{{"achieve_id", 1}, {"status", 0}}, {{"achieve_id", 2}, {"status", 1}}}}});
    struct Case {
        int id;
        bool earned;
        bool completed;
    };
    const std::vector<Case> cases = {{1, true, false}, {2, true, true}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::shared_ptr<IUserAchievement> found;
        for (const auto& [key, entries] : data.UserAchievements()) {
            for (const auto& entry : entries) {
                found = entry->BalanceID() == c.id ? entry : found;
            }
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->IsEarned(), c.earned);
        EXPECT_EQ(found->IsCompleted(), c.completed);
    }
    EXPECT_EQ(data.EarnedAchievementsNumber(), 1);
}

}  // namespace achievement_groups_tests
}  // namespace fd::test
