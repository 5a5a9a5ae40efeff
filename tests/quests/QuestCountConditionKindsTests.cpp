/*
 * Checks the condition kinds that depend on other quests: how many story quests are completed, how
 * many quests of one type are achieved, and whether one certain quest is done. The first and last
 * look at the quests service, so the tests seed it and then use Complete, which changes the
 * quest's state and dispatches the signal. The count by type instead takes the quest that arrives
 * with its own signal. In each test the Heard listener is attached before the condition starts,
 * because some rows are achieved without any later signal.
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

namespace fd::test::quest_count_condition_kinds_tests {

using progress_kind_context::Complete;
using progress_kind_context::Counts;
using progress_kind_context::ExpectRequirement;
using progress_kind_context::kCertainQuestDone;
using progress_kind_context::kCompleteQuestByType;
using progress_kind_context::kDaily;
using progress_kind_context::KindContext;
using progress_kind_context::kQuestAchived;
using progress_kind_context::kQuestsDoneCount;
using progress_kind_context::kStory;
using progress_kind_context::QuestSeed;
using progress_kind_context::RowName;
using progress_kind_context::Seed;
using progress_kind_context::States;

// --- Quest progress -----------------------------------------------------------------------------

struct CompletedCountCase {
    std::string name;
    int type;
    std::string goal;
    // Put into the quests service before the condition is read, so the count at the start sees
    // them.
    std::vector<QuestSeed> quests;
    // Quest id and type, completed in this order after the start. An id that was not seeded is
    // added to the service as a completed quest.
    std::vector<std::pair<int, QuestType>> completions;
    // Separate from the final result, to tell a goal met by the seeded quests from one met by a
    // later completion.
    bool achievedAtStart;
    bool achieved;
    int updates;
    Counts requirement;
};

class QuestsCompletedConditionTest : public ::testing::TestWithParam<CompletedCountCase> {};

// Both values make the same kind, which counts the completed story quests at the start and at
// every completion of any quest.
TEST_P(QuestsCompletedConditionTest, CountsCompletedStoryQuests) {
    const CompletedCountCase& row = GetParam();
    KindContext context;
    Seed(context, row.quests);
    const auto condition = context.Read(KindContext::Record(row.type, {row.goal}));
    ASSERT_NE(dynamic_cast<MQuestsCompletedCondition*>(condition.get()), nullptr);
    // Attached before the start because the start itself can achieve the goal: the row with two
    // completed quests and a goal of 1 expects one achievement with no completion at all.
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    // Has to be checked before the loop, while the seeded quests are the only ones that count.
    EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
    for (const auto& [id, type] : row.completions) {
        Complete(context, id, type);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*condition, row.requirement);
}

// In the last row quest 1 gives a count of 1 at the start, since quest 2 is in progress and quest
// 3 is daily. Daily quest 4 leaves it at 1, story quest 2 raises it to 2 and achieves the goal,
// and story quest 5 no longer moves it. In the row already reached, two completed quests show as 1
// because the goal is 1.
INSTANTIATE_TEST_SUITE_P(
    Counts, QuestsCompletedConditionTest,
    ::testing::Values(
        CompletedCountCase{"GoalZeroAtStart", kQuestsDoneCount, "0", {}, {}, true, true, 0, {0, 0, 0}},
        CompletedCountCase{"AlreadyReached",
                           kQuestAchived,
                           "1",
                           {{1, kStory, States::Completed}, {2, kStory, States::Completed}},
                           {},
                           true,
                           true,
                           0,
                           {0, 1, 1}},
        CompletedCountCase{
            "OnlyStoryQuestsCount",
            kQuestsDoneCount,
            "2",
            {{1, kStory, States::Completed}, {2, kStory, States::InProgress}, {3, kDaily, States::Completed}},
            {{4, kDaily}, {2, kStory}, {5, kStory}},
            false,
            true,
            2,
            {0, 2, 2}}),
    RowName<CompletedCountCase>);

// A quest as it looks at the moment its signal is dispatched; the state decides whether it counts.
struct AchievedQuest {
    QuestType type;
    States state;
};

struct ByTypeCase {
    std::string name;
    std::vector<std::string> balance;  // QuestType, goal
    // The second value is a count here, not a goal; one that does not parse, such as "x", counts
    // as 0.
    std::vector<std::string> saved;    // QuestType, count
    std::vector<AchievedQuest> achievements;
    bool achieved;
    // The achievement that reaches the goal adds no update, so a row that needs one more quest
    // expects 0.
    int updates;
    Counts requirement;
};

class CompleteQuestByTypeConditionTest : public ::testing::TestWithParam<ByTypeCase> {};

// A saved state continues from its count; each achievement of a quest of the kind that is Achived
// when the signal arrives counts once.
TEST_P(CompleteQuestByTypeConditionTest, CountsAchievedQuestsOfItsKind) {
    const ByTypeCase& row = GetParam();
    KindContext context;
    auto balance = context.Read(KindContext::Record(kCompleteQuestByType, row.balance));
    balance->InitServerBalanceData();
    const auto saved = context.Read(KindContext::Record(kCompleteQuestByType, row.saved));
    // Attached ahead of the setup because a saved count at or above the goal is achieved there,
    // before any quest signal.
    Heard heard(*saved, context.Binder().Get<AchievementConditionUpdateSignal>());
    // The goal has to come from the prototype before the saved count is read and compared with it.
    saved->InitFromPrototype(*balance);
    saved->InitServerStatesData();
    saved->StartEvaluateCondition();
    int id = 1;
    for (const AchievedQuest& achieved : row.achievements) {
        // The stub goes straight into the signal and not through the quests service, so the type
        // and state it carries are all the condition can judge by. The running id keeps the quests
        // of a row distinct.
        context.Binder().Get<SignalOnQuestAchive>().Dispatch(
            std::make_shared<QuestStub>(id++, achieved.type, achieved.state));
    }
    EXPECT_EQ(saved->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, row.updates);
    ExpectRequirement(*saved, row.requirement);
}

// In the first row, of the three daily quests that are not in progress or weekly only, the
// Completed one is passed over and the two Achived ones count: 2 of 3, with two updates. A saved 1
// of 2 needs a single further quest, and the next one is ignored. A saved 5 with goal 2 is lowered
// to 2 and achieved with no signal. The "x" row starts from 0 and one story quest makes it 1 of 3.
INSTANTIATE_TEST_SUITE_P(
    Achievements, CompleteQuestByTypeConditionTest,
    ::testing::Values(ByTypeCase{"CountsAchivedQuestsOfItsKindOnly",
                                 {"1", "3"},
                                 {"1", "0"},
                                 {{kDaily, States::Completed},
                                  {kDaily, States::Achived},
                                  {QuestType::Weekly, States::Achived},
                                  {kDaily, States::InProgress},
                                  {kDaily, States::Achived}},
                                 false,
                                 2,
                                 {0, 3, 2}},
                      ByTypeCase{"StopsAtTheGoal",
                                 {"1", "2"},
                                 {"1", "1"},
                                 {{kDaily, States::Achived}, {kDaily, States::Achived}},
                                 true,
                                 0,
                                 {0, 2, 2}},
                      ByTypeCase{"ContinuesTheSavedCount",
                                 {"2", "3"},
                                 {"2", "2"},
                                 {{QuestType::Weekly, States::Achived}},
                                 true,
                                 0,
                                 {0, 3, 3}},
                      ByTypeCase{"RestoredAboveTheGoal", {"1", "2"}, {"1", "5"}, {}, true, 0, {0, 2, 2}},
                      ByTypeCase{
                          "Below", {"4", "3"}, {"4", "x"}, {{kStory, States::Achived}}, false, 1, {0, 3, 1}}),
    RowName<ByTypeCase>);

struct CertainQuestCase {
    std::string name;
    std::vector<QuestSeed> quests;
    bool localState;  // given its local state after it starts, as an unlock condition is
    std::vector<std::pair<int, QuestType>> completions;
    bool achieved;
    // Kept apart from the flag so that a repeated dispatch would be noticed.
    int achievedDispatches;
    // Here the check that achieves the condition is reported as well, so it adds to both counters.
    int updates;
};

class CertainQuestDoneConditionTest : public ::testing::TestWithParam<CertainQuestCase> {};

// Quest 5 is checked on the local state and at every completion, not at the start; each check
// sets the flag to its result and reports the progress.
TEST_P(CertainQuestDoneConditionTest, ChecksTheQuestsState) {
    const CertainQuestCase& row = GetParam();
    KindContext context;
    Seed(context, row.quests);
    const auto condition = context.Read(KindContext::Record(kCertainQuestDone, {"5"}));
    // Attached before the start so that a row without local state can prove that starting
    // dispatches nothing.
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    if (row.localState) {
        // Runs the first check. Without this call, and with no completions, a quest that is
        // already completed goes unnoticed.
        condition->InitLocalStateData();
    }
    for (const auto& [id, type] : row.completions) {
        Complete(context, id, type);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achievedDispatches);
    EXPECT_EQ(heard.updateCount, row.updates);
    // The id is that of the awaited quest and the goal is fixed at 1, so the count simply mirrors
    // the achieved flag.
    ExpectRequirement(*condition, {5, 1, row.achieved ? 1 : 0});
}

// In the row completed later, the local state and quest 6 each bring a check that finds quest 5
// unfinished, and its own completion brings the third, which achieves it: three updates, one
// achievement. When the local state already achieves the condition, the completion of quest 6 adds
// nothing. A quest that does not exist counts as not done, and both of its checks are still
// reported.
INSTANTIATE_TEST_SUITE_P(
    Checks, CertainQuestDoneConditionTest,
    ::testing::Values(
        CertainQuestCase{
            "CompletedAtTheLocalState", {{5, kStory, States::Completed}}, true, {{6, kStory}}, true, 1, 1},
        CertainQuestCase{"NotCheckedAtTheStart", {{5, kStory, States::Completed}}, false, {}, false, 0, 0},
        CertainQuestCase{"CompletedLater",
                         {{5, kStory, States::InProgress}},
                         true,
                         {{6, kStory}, {5, kStory}},
                         true,
                         1,
                         3},
        CertainQuestCase{"NoSuchQuest", {}, true, {{6, kDaily}}, false, 0, 2}),
    RowName<CertainQuestCase>);

}  // namespace fd::test::quest_count_condition_kinds_tests
