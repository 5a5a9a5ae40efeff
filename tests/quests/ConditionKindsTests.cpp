/*
 * Runs the player-level condition (type 1) and the resource-stock condition (type 68) through the
 * JSON converter and the quests bindings, with fakes standing in for the profile and the wallet. A
 * test sets the fake's starting value, reads a condition from a record, attaches counting
 * listeners, then calls InitServerBalanceData followed by StartEvaluateCondition. Later changes go
 * into the fake first and are then announced through a signal taken from the same binder.
 * Listeners are attached before the start because a goal that is already met is reported during
 * it.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/HeardCondition.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/HaveResourcesCondition.h"
#include "quests/conditions/UserLevelAchivedCondition.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace condition_kinds_tests {

// The quests group with a player profile and the level-up signal; conditions read from records.
class KindContext {
public:
    KindContext() {
        // All bindings are made before any Read, because the factory creates conditions from this
        // binder and they find their profile and signals there.
        QuestsBinds(context);
        Binder().Bind<IPlayerProfile>().ToValue(profile);
        // A singleton, so the signal LevelUpTo dispatches is the same object the condition listens
        // to.
        Binder().Bind<UserLevelUpSignal>().ToSingleton();
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    // ReadList works on arrays, so the record is wrapped in one. at(0) throws if the converter
    // yields no condition, which stops the test at the cause rather than at a later null pointer.
    std::shared_ptr<ICondition> Read(const nlohmann::json& record) {
        // The conversion keeps the address of this factory, so the factory is declared first and
        // outlives it. Both end with the call; the returned condition lives on.
        ModelFactory factory(Binder());
        ConversionContext conversion(&factory, true);
        std::vector<std::shared_ptr<ICondition>> conditions;
        ConditionConverter::ReadList(nlohmann::json::array({record}), conditions, conversion);
        return conditions.at(0);
    }

    // Parameter values are stored as text even when they are numbers, which lets a test pass a
    // target that cannot be parsed. Status 3 means not achieved and 4 means achieved.
    static nlohmann::json Record(int type, const std::string& value1, int status = 3) {
        return {{"condition_id", 1},
                {"condition_type", type},
                {"status", status},
                {"params", nlohmann::json::array({{{"attribute_name", "value_1"}, {"value", value1}}})}};
    }

    void LevelUpTo(int level) {
        // The signal carries no level. The profile must change before the dispatch, or a listener
        // reading it would see the old level.
        profile->experience.level = level;
        Binder().Get<UserLevelUpSignal>().Dispatch();
    }

    ioc::Context context;
    // Member initialisers run before the constructor body, so ToValue already receives a live
    // profile there.
    std::shared_ptr<FakePlayerProfile> profile = std::make_shared<FakePlayerProfile>();
};

struct LevelCase {
    const char* name;
    int target;
    int startLevel;
    std::vector<int> levelUps;
    bool achieved;
    int achievedDispatches;
    int updates;
    // Both figures are one above the level they stand for: target 5 gives needed 6, and player
    // level 4 gives current 5. Current is capped at needed, so level 7 against target 5 still
    // shows 6.
    int needed, current;
};

class UserLevelAchivedTest : public ::testing::TestWithParam<LevelCase> {};

// The player's level is tested at start and at every level-up; the count stops at the target.
TEST_P(UserLevelAchivedTest, FollowsThePlayersLevel) {
    const LevelCase& row = GetParam();
    KindContext context;
    context.profile->experience.level = row.startLevel;
    const auto condition = context.Read(KindContext::Record(1, std::to_string(row.target)));
    ASSERT_NE(dynamic_cast<UserLevelAchivedCondition*>(condition.get()), nullptr);
    // Declared after the condition, so it is destroyed first and its connections end while the
    // condition still exists.
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const int level : row.levelUps) {
        context.LevelUpTo(level);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achievedDispatches);
    EXPECT_EQ(heard.updateCount, row.updates);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, 0);
    EXPECT_EQ(requirement.NeededCount, row.needed);
    EXPECT_EQ(requirement.CurrentCount, row.current);
}

// In Below, the level-up to 4 sends no update, so the single update in ReachedByLevelUps does not
// come from its step to 4. Its final step to 6 adds no second achieved dispatch. With target 0, a
// player at level 0 is already there, giving needed 1 and current 1.
INSTANTIATE_TEST_SUITE_P(Levels, UserLevelAchivedTest,
                         ::testing::Values(LevelCase{"AboveAtStart", 5, 7, {8}, true, 1, 0, 6, 6},
                                           LevelCase{"ReachedByLevelUps", 5, 3, {4, 5, 6}, true, 1, 1, 6, 6},
                                           LevelCase{"Below", 5, 3, {4}, false, 0, 0, 6, 5},
                                           LevelCase{"UnreadableTarget", 0, 0, {}, true, 1, 0, 1, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// A saved "status" alone does not achieve it; only the level does, and a restored condition whose
// level is reached is achieved by its saved state and again when it starts.
TEST(UserLevelAchivedConditionTest, OnlyTheLevelAchievesIt) {
    KindContext context;
    context.profile->experience.level = 2;
    // Status 4 would restore other kinds as achieved. Here the player is at level 2 and the target
    // is 5, so the flag must stay false.
    const auto saved = context.Read(KindContext::Record(1, "5", 4));
    saved->InitServerBalanceData();
    saved->InitServerStatesData();
    EXPECT_FALSE(saved->IsAchived());

    context.profile->experience.level = 7;
    const auto restored = context.Read(KindContext::Record(1, "5"));
    Heard heard(*restored, context.Binder().Get<AchievementConditionUpdateSignal>());
    restored->InitServerBalanceData();
    restored->InitServerStatesData();
    restored->StartEvaluateCondition();
    // One dispatch comes from InitServerStatesData, since level 7 is past target 5, and a second
    // from StartEvaluateCondition.
    EXPECT_EQ(heard.achievedCount, 2);
}

// A disposed condition hears no more level-ups; disposing again is harmless.
TEST(UserLevelAchivedConditionTest, DisposeEndsTheListening) {
    KindContext context;
    context.profile->experience.level = 1;
    const auto condition = context.Read(KindContext::Record(1, "3"));
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    condition->Dispose();
    condition->Dispose();
    // Level 3 equals the target, so a listener still connected would achieve the condition here.
    context.LevelUpTo(3);
    EXPECT_FALSE(condition->IsAchived());
}

// The target travels from a balance prototype and into a clone.
TEST(UserLevelAchivedConditionTest, TheTargetIsCopied) {
    KindContext context;
    const auto balance = context.Read(KindContext::Record(1, "9"));
    balance->InitServerBalanceData();
    // Text that is not a number gives target 0 instead of an error, so the 9 seen later can only
    // have come from the prototype.
    const auto state = context.Read(KindContext::Record(1, "not a number"));
    state->InitServerBalanceData();
    EXPECT_EQ(dynamic_cast<IUserLevelAchievedCondition&>(*state).TargetUserLevel(), 0);
    state->InitFromPrototype(*balance);
    EXPECT_EQ(dynamic_cast<IUserLevelAchievedCondition&>(*state).TargetUserLevel(), 9);
    // The clone reports 9 without its own InitServerBalanceData call, so the parsed target itself
    // is carried over.
    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(dynamic_cast<IUserLevelAchievedCondition&>(*clone).TargetUserLevel(), 9);
}

// A wallet whose product 900 is coins and whose warehouse holds `stock` of every other product.
class StockWallet final : public FakePlayerResources {
public:
    // One number answers for all products, whatever id is asked for.
    int stock = 0;
    using FakePlayerResources::GetProductCount;
    int GetProductCount(Id<Product>) const override { return stock; }
    CurencyType GetCurrencyTypeByProductID(int productId) const override {
        return productId == 900 ? CurencyType::Coins : CurencyType::Unknown;
    }
};

struct ResourcesCase {
    const char* name;
    int productId;
    int stock;                 // warehouse stock, or coins for product 900
    std::vector<int> changes;  // later stocks, each announced by its signal
    bool achieved;
    int updates;
    // The count is not capped at the goal: a stock of 568 against 500 is reported as 568.
    int current;
};

class HaveResourcesTest : public ::testing::TestWithParam<ResourcesCase> {};

// The stock is read at start and at each change of the watched stock, against a goal of 500.
TEST_P(HaveResourcesTest, WatchesTheStock) {
    const ResourcesCase& row = GetParam();
    KindContext context;
    auto wallet = std::make_shared<StockWallet>();
    context.Binder().Bind<IPlayerResources>().ToValue(wallet);
    context.Binder().Bind<SignalOnProductsStateChanged>().ToSingleton();
    context.Binder().Bind<SignalOnSoftCurrencyStateChanged>().ToSingleton();
    // Picks the field the watched product is read from: soft for product 900, stock for the
    // others. The conditional yields a reference to the chosen field, so the assignment writes
    // into the wallet.
    const auto set = [&](int value) { (row.productId == 900 ? wallet->soft : wallet->stock) = value; };
    set(row.stock);

    nlohmann::json record = KindContext::Record(68, std::to_string(row.productId));
    record["params"].push_back({{"attribute_name", "value_2"}, {"value", "500"}});
    const auto condition = context.Read(record);
    ASSERT_NE(dynamic_cast<HaveResourcesCondition*>(condition.get()), nullptr);
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const int value : row.changes) {
        set(value);
        if (row.productId == 900) {
            context.Binder().Get<SignalOnSoftCurrencyStateChanged>().Dispatch(value);
        } else {
            context.Binder().Get<SignalOnProductsStateChanged>().Dispatch({{row.productId, value}});
        }
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, row.productId);
    EXPECT_EQ(requirement.NeededCount, 500);
    EXPECT_EQ(requirement.CurrentCount, row.current);
}

// ProductLater goes 100, 300, 520, 10. The 300 is below 500 and sends the one update, 520
// achieves, and the drop to 10 is no longer heard, so the count stays 520. ProductAtStart is
// achieved by the start itself and sends no update.
INSTANTIATE_TEST_SUITE_P(Stocks, HaveResourcesTest,
                         ::testing::Values(ResourcesCase{"ProductAtStart", 12, 568, {}, true, 0, 568},
                                           ResourcesCase{
                                               "ProductLater", 12, 100, {300, 520, 10}, true, 1, 520},
                                           ResourcesCase{"CoinsLater", 900, 200, {450, 600}, true, 1, 600},
                                           ResourcesCase{"CoinsBelow", 900, 200, {450}, false, 1, 450}),
                         [](const auto& row) { return std::string(row.param.name); });

// A change of another product leaves the count alone.
TEST(HaveResourcesConditionTest, OtherProductsAreIgnored) {
    KindContext context;
    auto wallet = std::make_shared<StockWallet>();
    context.Binder().Bind<IPlayerResources>().ToValue(wallet);
    context.Binder().Bind<SignalOnProductsStateChanged>().ToSingleton();
    nlohmann::json record = KindContext::Record(68, "12");
    record["params"].push_back({{"attribute_name", "value_2"}, {"value", "500"}});
    const auto condition = context.Read(record);
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    // The wallet reports 600 for product 12 as well, so a condition that reacted to the signal for
    // product 13 would read 600 and be achieved. A count of 0 shows that the product id in the
    // signal is compared first.
    wallet->stock = 600;
    context.Binder().Get<SignalOnProductsStateChanged>().Dispatch({{13, 600}});
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 0);
}

}  // namespace condition_kinds_tests
}  // namespace fd::test
