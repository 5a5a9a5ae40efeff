/*
 * Checks conditions that depend on quests by reading them from JSON records and sending quest
 * signals through the context's binder. One parameterised test dispatches quest events and
 * compares what the condition announces through AchievementConditionUpdateSignal, as counted by
 * Heard. A second carries parameters from a balance condition into a saved one and a clone, then
 * disposes the balance condition and expects silence. The last compares description texts filled
 * from a translation table. Each test builds its own KindContext, and a condition gets
 * InitServerBalanceData before it is started, used as a prototype or described.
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

namespace fd::test::quest_event_condition_kinds_tests {

using progress_kind_context::ExpectRequirement;
using progress_kind_context::kCertainQuestDone;
using progress_kind_context::kCoinsGained;
using progress_kind_context::kCompleteQuestByType;
using progress_kind_context::kDaily;
using progress_kind_context::kFinishStartQuestAnimation;
using progress_kind_context::KindCase;
using progress_kind_context::KindContext;
using progress_kind_context::kQuestCompletedById;
using progress_kind_context::kQuestsDoneCount;
using progress_kind_context::kStory;
using progress_kind_context::QuestSeed;
using progress_kind_context::RowName;
using progress_kind_context::Seed;
using progress_kind_context::States;

enum class QuestEvent { Completed, AnimationEnded };

struct QuestEventCase {
    std::string name;
    int type;
    std::vector<QuestSeed> quests;
    std::vector<std::pair<QuestEvent, int>> events;  // about the quest with that id
    bool achievedAtStart;
    bool achieved;
};

class QuestEventKindsTest : public ::testing::TestWithParam<QuestEventCase> {};

// Quest 5 missing or past the event achieves the kind at the start; otherwise the event of quest 5
// does. No progress is reported, and the requirement carries the quest id as its goal.
TEST_P(QuestEventKindsTest, WaitForTheQuestsEvent) {
    const QuestEventCase& row = GetParam();
    KindContext context;
    Seed(context, row.quests);
    const auto condition = context.Read(KindContext::Record(row.type, {"5"}));
    // Attached before the condition starts, because a condition that is satisfied at its start
    // reports at once, and the count of 1 expected below includes that report.
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
    for (const auto& [event, id] : row.events) {
        // The event carries a fresh stub, not the seeded quest, so the condition has to recognise
        // the quest by the id in the event. The other data may differ: `CompletedLater` seeds
        // quest 5 as kDaily and sends it as kStory.
        auto quest = std::make_shared<QuestStub>(id, kStory, States::InProgress);
        if (event == QuestEvent::Completed) {
            quest->QuestState(States::Completed);
            context.Binder().Get<SignalOnQuestCompleted>().Dispatch(quest);
        } else {
            context.Binder().Get<SignalOnQuestStartAnimationEndeed>().Dispatch(quest);
        }
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    // A condition achieved at its start and one achieved by an event both report once; a row that
    // stays open reports nothing.
    EXPECT_EQ(heard.achievedCount, row.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, 0);
    // The values are id, needed count and current count. The current count stays 0 even in rows
    // that end achieved.
    ExpectRequirement(*condition, {0, 5, 0});
}

// In `CompletedLater` the animation event of quest 5 is the wrong signal and the completion of
// quest 6 the wrong quest, so only the third event counts. `AnimationPlayed` mirrors this with the
// two signals swapped.
INSTANTIATE_TEST_SUITE_P(
    Events, QuestEventKindsTest,
    ::testing::Values(
        QuestEventCase{"CompletedNoSuchQuest", kQuestCompletedById, {}, {}, true, true},
        QuestEventCase{
            "CompletedAlready", kQuestCompletedById, {{5, kDaily, States::Completed}}, {}, true, true},
        QuestEventCase{
            "CompletedLater",
            kQuestCompletedById,
            {{5, kDaily, States::InProgress}},
            {{QuestEvent::AnimationEnded, 5}, {QuestEvent::Completed, 6}, {QuestEvent::Completed, 5}},
            false,
            true},
        QuestEventCase{"CompletedNotYet",
                       kQuestCompletedById,
                       {{5, kDaily, States::Achived}},
                       {{QuestEvent::Completed, 6}},
                       false,
                       false},
        QuestEventCase{"AnimationNoSuchQuest", kFinishStartQuestAnimation, {}, {}, true, true},
        QuestEventCase{"AnimationQuestStarted",
                       kFinishStartQuestAnimation,
                       {{5, kStory, States::InProgress}},
                       {},
                       true,
                       true},
        QuestEventCase{
            "AnimationPlayed",
            kFinishStartQuestAnimation,
            {{5, kStory, States::Avaliable}},
            {{QuestEvent::Completed, 5}, {QuestEvent::AnimationEnded, 6}, {QuestEvent::AnimationEnded, 5}},
            false,
            true},
        QuestEventCase{"AnimationNotYet",
                       kFinishStartQuestAnimation,
                       {{5, kStory, States::Unavailable}},
                       {},
                       false,
                       false}),
    RowName<QuestEventCase>);

class QuestProgressKindsTest : public ::testing::TestWithParam<KindCase> {};

// The parameters travel from a balance prototype and into a clone; a prototype of another kind is
// skipped. A disposed condition hears no quest signal; disposing again is harmless.
TEST_P(QuestProgressKindsTest, ParametersTravelAndDisposeEndsTheListening) {
    const KindCase& row = GetParam();
    KindContext context;
    // Quest 5 must exist and be at an early state: a missing quest achieves kQuestCompletedById
    // and kFinishStartQuestAnimation at their start, which would break the IsAchived check at the
    // end.
    context.quests->Add(5, kDaily, States::Avaliable);
    auto balance = context.Read(KindContext::Record(row.type, row.values));
    balance->InitServerBalanceData();
    // Read without values, so the requirement checked below has to come from the prototype.
    auto saved = context.Read(KindContext::Record(row.type, {}));
    saved->InitFromPrototype(*balance);
    // The value 77 appears in no row, so a goal taken over from the wrong kind would show up in
    // the requirement.
    auto other = context.Read(KindContext::Record(kCoinsGained, {"77"}));
    other->InitServerBalanceData();
    saved->InitFromPrototype(*other);
    ExpectRequirement(*saved, row.requirement);
    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    // typeid on a reference to a polymorphic type gives the dynamic type, so this pair compares
    // the concrete classes behind the clone and the original, not ICondition with itself.
    const ICondition& made = *clone;
    const ICondition& original = *balance;
    EXPECT_EQ(typeid(made), typeid(original));
    ExpectRequirement(*clone, row.requirement);

    balance->StartEvaluateCondition();
    balance->Dispose();
    balance->Dispose();
    Heard heard(*balance, context.Binder().Get<AchievementConditionUpdateSignal>());
    const auto quest = context.quests->GetQuestById(5);
    // The state changes before the matching dispatch, so a condition that still listened would
    // find the quest really achieved or completed.
    quest->QuestState(States::Achived);
    context.Binder().Get<SignalOnQuestAchive>().Dispatch(quest);
    quest->QuestState(States::Completed);
    context.Binder().Get<SignalOnQuestCompleted>().Dispatch(quest);
    context.Binder().Get<SignalOnQuestStartAnimationEndeed>().Dispatch(quest);
    EXPECT_FALSE(balance->IsAchived());
    EXPECT_EQ(heard.achievedCount + heard.updateCount, 0);
}

// CertainQuestDone shows the quest id as the requirement's id and needs 1, while the two kinds
// next to it that wait for one quest's event show 5 as the needed count. For CompleteQuestByType
// the second value is the goal.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestProgressKindsTest,
    ::testing::Values(KindCase{"QuestsDoneCount", kQuestsDoneCount, {"3"}, {0, 3, 0}},
                      KindCase{"CertainQuestDone", kCertainQuestDone, {"5"}, {5, 1, 0}},
                      KindCase{"QuestCompletedById", kQuestCompletedById, {"5"}, {0, 5, 0}},
                      KindCase{"CompleteQuestByType", kCompleteQuestByType, {"1", "1"}, {0, 1, 0}},
                      KindCase{"FinishStartQuestAnimation", kFinishStartQuestAnimation, {"5"}, {0, 5, 0}}),
    RowName<KindCase>);

// The quest kinds' texts: counts over the goal, the quest id, or the quest's own text.
TEST(QuestProgressDescriptionTest, FillsTheKindsText) {
    KindContext context;
    auto table = std::make_shared<localization::TranslationTable>();
    table->AddLanguage("game", {"English", "en"},
                       {{"Quests/OBJECT_CONDITION_DSCR_129", "{0} of {1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_101", "Finish quest {0}"},
                        {"Quests/OBJECT_CONDITION_DSCR_8", "Story {0}/{1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_37", "Finish \"{0}\""},
                        {"Localization/OBJECT_QUEST_5", "The harbour"}});
    table->SetCurrentLanguage("en");
    context.Binder().Bind<localization::TranslationTable>().ToValue(table);
    // No condition here is started, so the counts read 0. For kCertainQuestDone the id 5 selects
    // the entry OBJECT_QUEST_5, whose text is then put into the kind's own pattern.
    const std::vector<std::pair<nlohmann::json, std::string>> rows = {
        {KindContext::Record(kCompleteQuestByType, {"1", "4"}), "0 of 4"},
        {KindContext::Record(kQuestCompletedById, {"42"}), "Finish quest 42"},
        {KindContext::Record(kQuestsDoneCount, {"3"}), "Story 0/3"},
        {KindContext::Record(kCertainQuestDone, {"5"}), "Finish \"The harbour\""},
    };
    for (const auto& [record, expected] : rows) {
        const auto condition = context.Read(record);
        condition->InitServerBalanceData();
        EXPECT_EQ(condition->Description(), expected) << record.dump();
    }
}

}  // namespace fd::test::quest_event_condition_kinds_tests
