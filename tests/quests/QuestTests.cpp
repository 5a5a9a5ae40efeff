#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IQuest.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsBindings.h"
#include "quests/QuestsDataJson.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quest_tests {

using nlohmann::json;

bool Logged(const engine::ScopedLogCapture& log, const std::string& text) {
    for (const auto& entry : log.Entries()) {
        if (entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

json Condition(int id, int type, int status) {
    return {{"condition_id", id},
            {"condition_type", type},
            {"status", status},
            {"params", json::array({{{"attribute_name", "value_1"}, {"value", "5"}}})}};
}

// The quests group in a bare context, with a balance quest (7, one condition of id 1, of a kind
// without a class, whose saved status alone achieves it) and
// the player's record of it, read as the converter reads them on a worker.
class QuestContext {
public:
    QuestContext() {
        Logging::SetChannels(LoggingChannel::All);
        QuestsBinds(context);
    }
    ~QuestContext() { Logging::SetChannels(m_saved); }
    QuestContext(const QuestContext&) = delete;
    QuestContext& operator=(const QuestContext&) = delete;

    std::shared_ptr<IQuest> Read(const json& record) {
        ModelFactory factory(context.GetInjectionBinder());
        ConversionContext conversion(&factory, true);
        std::vector<std::shared_ptr<IQuest>> quests;
        ReadQuestList(json::array({record}), quests, conversion);
        return quests.front();
    }

    // The player's quest joined with the balance quest, restored with `state` as its saved state.
    std::shared_ptr<IQuest> Restore(int status, const json& states) {
        balance = Read({{"quest_id", 7},
                        {"title", "T"},
                        {"conditions_achieve", json::array({Condition(1, 70, 3)})},
                        {"award_actions", json::array()}});
        auto quest = Read({{"quest_id", 7}, {"status", status}, {"conditions_current_achieve", states}});
        quest->InitFromPrototype(*balance);
        quest->InitServerData();
        quest->InitUserQuest();
        return quest;
    }

    template <typename S>
    S& Signal() {
        return context.GetInjectionBinder().Get<S>();
    }

    ioc::Context context;
    std::shared_ptr<IQuest> balance;
    engine::ScopedLogCapture log;

private:
    LoggingChannel m_saved = Logging::ActiveChannels();
};

struct PairingCase {
    const char* name;
    json state;
    bool paired;
};

class QuestPairingTest : public ::testing::TestWithParam<PairingCase> {};

// Every saved state is checked against the balance before anything listens: a state whose id the
// balance lacks, or one of another kind, is a configuration fault that leaves the quest idle, so a
// later report of that state changes nothing; a paired achieved state is verified at restore.
TEST_P(QuestPairingTest, OnlyPairedStatesAreFollowed) {
    const PairingCase& row = GetParam();
    QuestContext quests;
    int achieved = 0;
    const signals::ScopedConnection heard = quests.Signal<SignalOnQuestAchive>().AddListener(
        [&achieved](const std::shared_ptr<IQuest>&) { ++achieved; });
    const auto quest =
        quests.Restore(static_cast<int>(UserQuestStates::InProgress), json::array({row.state}));

    ASSERT_EQ(quest->AchiveConditionsStates().size(), 1u);
    EXPECT_EQ(Logged(quests.log, "WRONG CONFIG! Quest T (id: 7)"), !row.paired);
    EXPECT_EQ(quest->QuestState(), row.paired ? UserQuestStates::Achived : UserQuestStates::InProgress);
    EXPECT_EQ(achieved, row.paired ? 1 : 0);

    quest->AchiveConditionsStates().front()->IsAchived(true);
    EXPECT_EQ(achieved, row.paired ? 1 : 0);
    EXPECT_EQ(Logged(quests.log, "7 is complete!"), row.paired);
}

INSTANTIATE_TEST_SUITE_P(States, QuestPairingTest,
                         ::testing::Values(PairingCase{"IdTheBalanceLacks", Condition(2, 70, 4), false},
                                           PairingCase{"AnotherKind", Condition(1, 6, 4), false},
                                           PairingCase{"Paired", Condition(1, 70, 4), true}),
                         [](const ::testing::TestParamInfo<PairingCase>& row) {
                             return std::string(row.param.name);
                         });

// A report of an achieve condition while the quest is in progress reaches every listener of the
// quest's own signal, each once, before the quest turns achieved.
TEST(QuestAchievedTest, EveryListenerHearsTheConditionReport) {
    QuestContext quests;
    const auto quest =
        quests.Restore(static_cast<int>(UserQuestStates::InProgress), json::array({Condition(1, 70, 3)}));
    ASSERT_EQ(quest->QuestState(), UserQuestStates::InProgress);
    std::vector<UserQuestStates> first;
    int second = 0;
    const signals::ScopedConnection one = quest->QuestAchieved().AddListener(
        [&first](const std::shared_ptr<IQuest>& heard) { first.push_back(heard->QuestState()); });
    const signals::ScopedConnection two =
        quest->QuestAchieved().AddListener([&second](const std::shared_ptr<IQuest>&) { ++second; });

    quest->AchiveConditionsStates().front()->IsAchived(true);
    EXPECT_EQ(first, std::vector<UserQuestStates>{UserQuestStates::InProgress});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(quest->QuestState(), UserQuestStates::Achived);
    quest->AchiveConditionsStates().front()->IsAchived(true);
    EXPECT_EQ(second, 1) << "an achieved quest reports nothing more";
}

class QuestCollectTest : public ::testing::TestWithParam<UserQuestStates> {};

// Only an achieved quest is collected: in any other state both collect forms log a warning, keep
// the state and dispatch nothing.
TEST_P(QuestCollectTest, AQuestThatIsNotAchievedIsNotCollected) {
    QuestContext quests;
    int completed = 0;
    const signals::ScopedConnection heard = quests.Signal<SignalOnQuestCompleted>().AddListener(
        [&completed](const std::shared_ptr<IQuest>&) { ++completed; });
    const auto quest = quests.Restore(static_cast<int>(UserQuestStates::None), json::array());
    quest->QuestState(GetParam());

    quest->Complete();
    quest->CollectAward();
    EXPECT_EQ(quest->QuestState(), GetParam());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(
        Logged(quests.log, "Complete of quest T (id: 7) ignored: only an achieved quest is collected."));
    EXPECT_TRUE(Logged(quests.log, "CollectAward of quest T (id: 7) ignored"));
}

INSTANTIATE_TEST_SUITE_P(States, QuestCollectTest,
                         ::testing::Values(UserQuestStates::Unavailable, UserQuestStates::Avaliable,
                                           UserQuestStates::InProgress, UserQuestStates::Completed,
                                           UserQuestStates::Failed));

}  // namespace quest_tests
}  // namespace fd::test
