/*
 * Checks when the open-chest condition counts a claimed reward, reports progress and becomes
 * achieved. The parameterised test reads a condition from balance values, starts it and dispatches
 * a list of claims; the second test restores one from saved values and needs no claim at all. In
 * both, the Heard listener is attached before StartEvaluateCondition, because the goal may already
 * be met at that moment.
 */
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/MMapObject.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/RewardSignals.h"
#include "quests/HeardCondition.h"
#include "quests/ProgressKindContext.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/IncomeConditions.h"
#include "quests/conditions/MGoldGainedCondition.h"
#include "quests/conditions/OpenChestCondition.h"
#include "quests/conditions/ProductsProducedCondition.h"
#include "quests/conditions/QuestCountConditions.h"
#include "quests/conditions/QuestStateConditions.h"
#include "support/PlayerFakes.h"
#include "support/QuestDoubles.h"

#include <gtest/gtest.h>

namespace fd::test::open_chest_condition_tests {

using progress_kind_context::Counts;
using progress_kind_context::ExpectRequirement;
using progress_kind_context::kChest;
using progress_kind_context::KindContext;
using progress_kind_context::kOpenChest;
using progress_kind_context::RowName;

// --- Chests -------------------------------------------------------------------------------------

struct Claim {
    MapObjectintTypes kind;
    int buildingId;
    int level;
    bool allCollected;
};

struct ChestCase {
    std::string name;
    std::vector<std::string> values;  // IdChest, Level, RequiredCount
    std::vector<Claim> claims;
    bool achieved;
    // Progress reports short of the goal; the claim that reaches the goal raises the achieved
    // signal instead.
    int updates;
    // Id, needed count and current count: {5, 2, 1} means chest type 5, goal 2 and one claim
    // counted.
    Counts requirement;
};

class OpenChestConditionTest : public ::testing::TestWithParam<ChestCase> {};

// A claim counts for a chest whose rewards were all collected, of the kind's building type and
// level where these are not 0.
TEST_P(OpenChestConditionTest, CountsFullyCollectedChests) {
    const ChestCase& row = GetParam();
    KindContext context;
    const auto condition = context.Read(KindContext::Record(kOpenChest, row.values));
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const Claim& claim : row.claims) {
        auto object = std::make_shared<MMapObject>();
        object->MapObjectType(claim.kind);
        object->ObjectTypeID(Id_IMapObjectType(claim.buildingId));
        object->Level(claim.level);
        context.Binder().Get<SignalOnClaimReward>().Dispatch(object, claim.allCollected);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*condition, row.requirement);
}

// In AnyChest the first claim is not fully collected and the second is debris, so both are
// skipped; the third makes 1 of 2 and gives the single update, the fourth reaches 2, and the fifth
// no longer raises the count. In OneTypeAndLevel the first claim has the wrong type and the second
// the wrong level, which leaves 1 of 2. With a goal of 0 the condition is achieved without an
// update, and its claim leaves the count at 0.
INSTANTIATE_TEST_SUITE_P(
    Claims, OpenChestConditionTest,
    ::testing::Values(ChestCase{"AnyChest",
                                {"0", "0", "2"},
                                {{kChest, 5, 1, false},
                                 {MapObjectintTypes::Debris, 5, 1, true},
                                 {kChest, 5, 1, true},
                                 {kChest, 6, 3, true},
                                 {kChest, 6, 3, true}},
                                true,
                                1,
                                {0, 2, 2}},
                      ChestCase{"OneTypeAndLevel",
                                {"5", "2", "2"},
                                {{kChest, 6, 2, true}, {kChest, 5, 1, true}, {kChest, 5, 2, true}},
                                false,
                                1,
                                {5, 2, 1}},
                      ChestCase{
                          "GoalZeroAtStart", {"0", "0", "0"}, {{kChest, 5, 1, true}}, true, 0, {0, 0, 0}}),
    RowName<ChestCase>);

// The saved state carries the same three values, the third as the count; a restored count at the
// goal is achieved when the condition starts. A "value_2" that does not parse keeps the level.
TEST(OpenChestConditionTest, RestoresItsValues) {
    KindContext context;
    auto record = KindContext::Record(kOpenChest, {"5", "x", "3"});
    record["level"] = 2;
    auto saved = context.Read(record);
    saved->InitServerStatesData();
    EXPECT_EQ(saved->Level(), 2);
    EXPECT_EQ(dynamic_cast<IOpenChestCondition&>(*saved).IdChest(), 5);
    // The restored 3 is the count, so the goal is set by hand; 3 of 3 is then complete. The
    // reference cast throws if the record became a class without this interface.
    dynamic_cast<IOpenChestCondition&>(*saved).RequiredCount(3);
    Heard heard(*saved, context.Binder().Get<AchievementConditionUpdateSignal>());
    // No claim is dispatched, so the achievement can only come from the start.
    saved->StartEvaluateCondition();
    EXPECT_TRUE(saved->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
}

}  // namespace fd::test::open_chest_condition_tests
