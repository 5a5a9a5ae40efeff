#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/LoaderTestSupport.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/quests/conditions/ICondition.h"
#include "core/clock/ITimerManager.h"
#include "localserver/LocalServer.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "quests/ChainRewardsState.h"
#include "quests/IDailyQuestsData.h"
#include "quests/ILevelQuestsData.h"
#include "quests/IQuest.h"
#include "quests/IQuestBalanceData.h"
#include "quests/IUserQuestData.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsData.h"
#include "quests/QuestsService.h"
#include "quests/conditions/Condition.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quests_game_tests {

using fd::testing::WholeGame;
using nlohmann::json;

// What the quests told the game while it started: the quests achieved and, for each start, the
// server time at that moment.
struct QuestJournal {
    std::vector<int> achieved;
    std::vector<std::pair<int, std::int64_t>> started;
};

json State(int conditionId, int type, int status, const char* value) {
    return {{"condition_id", conditionId},
            {"condition_type", type},
            {"status", status},
            {"params", json::array({{{"attribute_name", "value_1"}, {"value", value}}})}};
}

json Record(int questId, int status, json states) {
    return {{"quest_id", questId},
            {"status", status},
            {"created_at", 1700000000},
            {"conditions_current_achieve", states}};
}

// The sample data with the player's quests below: daily 1001 in progress with its one condition
// saved achieved; daily 1002 available; weekly 2001 in progress with a saved state for a condition
// its balance does not have; story 4001 achieved; and level quest 3001 whose award lacks its amount.
json PlayerQuests() {
    return {{"available", json::array({Record(1001, 3, json::array({State(1, 76, 4, "3")})),
                                       Record(1002, 2, json::array()),
                                       Record(2001, 3, json::array({State(9, 6, 3, "120")})),
                                       Record(4001, 4, json::array({State(1, 55, 4, "2")}))})},
            {"part_available", json::array()}};
}

class QuestsGameTest : public ::testing::Test {
protected:
    QuestsGameTest() {
        std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), m_data.Path() / "data",
                              std::filesystem::copy_options::recursive);
        Write("quests/player-quest.json", PlayerQuests());
        json level = Read("quests/level.json");
        level["quests"][0]["quests"][0]["award_actions"] =
            json::array({{{"action_type", 2}, {"params", json::array()}}});
        Write("quests/level.json", level);
    }

    WholeGame::Options Options() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.server.dataDir = (m_data.Path() / "data").string();
        options.rebind = [sound = m_sound, journal = m_journal](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<ISoundManager>().ToValue(sound);
            ITimerManager* clock = &binder.Get<ITimerManager>();
            auto keep = std::make_shared<std::vector<std::shared_ptr<void>>>();
            keep->push_back(
                std::make_shared<signals::ScopedConnection>(binder.Get<SignalOnQuestAchive>().AddListener(
                    [journal](const std::shared_ptr<IQuest>& quest) {
                        journal->achieved.push_back(quest->QuestId());
                    })));
            keep->push_back(
                std::make_shared<signals::ScopedConnection>(binder.Get<SignalOnQuestStart>().AddListener(
                    [journal, clock](const std::shared_ptr<IQuest>& quest) {
                        journal->started.emplace_back(quest->QuestId(), clock->CurrentTime());
                    })));
            binder.Bind<std::vector<std::shared_ptr<void>>>().ToValue(keep).ToName(
                std::string("QuestsGameTest"));
        };
        return options;
    }

    static std::vector<localserver::RecordedRequest> RequestsTo(const WholeGame& game,
                                                                const std::string& method,
                                                                const std::string& path) {
        std::vector<localserver::RecordedRequest> found;
        for (const localserver::RecordedRequest& request : game.Requests()) {
            if (request.method == method && request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    static std::string ValueOf(const localserver::RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.parameters) {
            if (key == name) {
                return value;
            }
        }
        return "<absent>";
    }

    static std::string HeaderOf(const localserver::RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.headers) {
            if (key == name) {
                return value;
            }
        }
        return "<absent>";
    }

    json Read(const std::string& file) const {
        std::ifstream in(m_data.Path() / "data" / file);
        return json::parse(in);
    }
    void Write(const std::string& file, const json& value) const {
        std::ofstream(m_data.Path() / "data" / file) << value.dump(2);
    }

    fd::testing::TempFolder m_data;
    std::shared_ptr<SoundCallRecorder> m_sound = std::make_shared<SoundCallRecorder>();
    std::shared_ptr<QuestJournal> m_journal = std::make_shared<QuestJournal>();
};

std::vector<int> Ids(const std::vector<std::shared_ptr<IQuest>>& quests) {
    std::vector<int> ids;
    ids.reserve(quests.size());
    for (const auto& quest : quests) {
        ids.push_back(quest->QuestId());
    }
    return ids;
}

// The whole start loads the four balance sets and the player's quests from the local server: the
// quests are made through the context with their conditions and awards, the reset beyond 2038
// keeps its value, and no quest step is skipped.
TEST_F(QuestsGameTest, TheWholeStartLoadsTheQuestDataSets) {
    WholeGame game(Options());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    EXPECT_FALSE(game.Logged("Start-up skips LoadUserQuestDataCommand"));
    EXPECT_FALSE(game.Logged("Start-up skips LoadBalanceDataCommand"));
    EXPECT_FALSE(game.Logged("Start-up skips QuestBalanceData"));

    const auto daily = game.Get<IDailyQuestsData>();
    EXPECT_EQ(daily->Data().ResetTime, 4102444800LL);
    ASSERT_EQ(daily->Quests().size(), 6u) << "with the two house quests";
    const auto& merge = daily->Quests().at(1001);
    ASSERT_EQ(merge->AchiveConditions().size(), 1u);
    EXPECT_EQ(merge->AchiveConditions().front()->ConditionType(), static_cast<ConditionTypes>(76));
    ASSERT_NE(merge->AwardActions(), nullptr);
    EXPECT_EQ(merge->AwardActions()->size(), 1u);
    EXPECT_EQ(daily->Data().ChainRewards.size(), 2u);
    EXPECT_EQ(game.Get<IWeeklyQuestsData>()->ChainRewardsState().CurrentPoints, 10);
    EXPECT_EQ(game.Get<IWeeklyQuestsData>()->Quests().count(2001), 1u);
    EXPECT_EQ(game.Get<IWeeklyQuestsData>()->Quests().count(2002), 1u) << "the coffee quest";
    ASSERT_EQ(game.Get<ILevelQuestsData>()->Data().Levels.size(), 1u);
    EXPECT_EQ(Ids(game.Get<ILevelQuestsData>()->Data().Levels.front().Quests), (std::vector<int>{3001, 3002}))
        << "with the days-played quest";
    EXPECT_EQ(Ids(game.Get<IQuestBalanceData>()->StoryQuests()), (std::vector<int>{4001, 4002, 4003}));
    EXPECT_EQ(game.Get<IUserQuestData>()->AvailableQuestsData().size(), 4u);
    for (const char* path :
         {"/v1/game/quest/daily", "/v1/game/quest/weekly", "/v1/game/quest/level", "/v1/game/quest/story",
          "/v1/quest/player-quest", "/v1/quest/player-chain-rewards/daily",
          "/v1/quest/player-chain-rewards/weekly"}) {
        EXPECT_EQ(RequestsTo(game, "GET", path).size(), 1u) << path;
    }
}

// A quest whose condition is of a kind the game makes no class for (104) is read with an unknown
// condition and a warning; the other quests of the catalogue are read as they are.
TEST_F(QuestsGameTest, AnUnknownKindInTheCatalogueLeavesTheOtherQuestsIntact) {
    json daily = Read("quests/daily.json");
    json unknown = daily["quests"][1];
    unknown["quest_id"] = 1003;
    unknown["conditions_achieve"] = json::array({State(1, 104, 3, "1")});
    daily["quests"].push_back(unknown);
    Write("quests/daily.json", daily);

    WholeGame game(Options());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();

    const auto& quests = game.Get<IDailyQuestsData>()->Quests();
    ASSERT_EQ(quests.size(), 7u);
    EXPECT_EQ(quests.at(1001)->AchiveConditions().front()->ConditionType(), static_cast<ConditionTypes>(76));
    EXPECT_EQ(quests.at(1002)->AchiveConditions().front()->ConditionType(), static_cast<ConditionTypes>(110));
    ASSERT_EQ(quests.at(1003)->AchiveConditions().size(), 1u);
    EXPECT_NE(dynamic_cast<const UnknownCondition*>(quests.at(1003)->AchiveConditions().front().get()),
              nullptr);
    EXPECT_TRUE(game.Logged("типа кондишна CertainQuestAchieved"));
}

// After the post-loading actions the service initialises every quest against the local server:
// the quest restored in progress with its states achieved is verified at once; the available one
// posts its start with the server time of that moment; a saved state of a condition the balance
// lacks leaves its quest idle with a configuration error; a broken quest is logged and the others
// start; the achieved story quest is completed once, with its city as a header only.
TEST_F(QuestsGameTest, RestoredQuestsAreInitialisedWithTheServer) {
    WholeGame game(Options());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    // Until the server has answered (the status is recorded with the answer).
    ASSERT_TRUE(game.RunUntil([&] {
        const auto sent = RequestsTo(game, "PUT", "/v1/quest/player-award/4001");
        return !sent.empty() && sent.front().status != 0;
    })) << game.LogText();
    const auto service = game.Get<QuestsService>();
    ASSERT_EQ(Ids(service->DailyQuests()), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(Ids(service->WeeklyQuests()), std::vector<int>{2001});
    // Daily 1001 and 1002, weekly 2001, level 3001 and 3002, story 4001 to 4003: the sample's weekly
    // coffee quest has no record here, so it is not among the weekly quests.
    EXPECT_EQ(service->AllQuests().size(), 8u);

    // 1001: verified during the initialisation.
    EXPECT_EQ(service->GetQuestById(1001)->QuestState(), UserQuestStates::Achived);
    EXPECT_TRUE(game.Logged("1001 is complete!"));
    const auto verified = RequestsTo(game, "PUT", "/v1/quest/player-quest/1001");
    ASSERT_EQ(verified.size(), 1u);
    EXPECT_NE(ValueOf(verified.front(), "offset"), "<absent>");
    EXPECT_EQ(std::count(m_sound->calls.begin(), m_sound->calls.end(), "play 14 SoundFX"), 1)
        << "1001 verified, and none other";
    EXPECT_EQ(std::count(m_journal->achieved.begin(), m_journal->achieved.end(), 1001), 1);

    // 1002: started with the server time of the call.
    const auto started = RequestsTo(game, "POST", "/v1/quest/player-quest");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(ValueOf(started.front(), "quest_id"), "1002");
    ASSERT_EQ(m_journal->started.size(), 1u);
    EXPECT_EQ(m_journal->started.front().first, 1002);
    EXPECT_EQ(ValueOf(started.front(), "offset"), std::to_string(m_journal->started.front().second));
    EXPECT_EQ(service->GetQuestById(1002)->QuestState(), UserQuestStates::InProgress);

    // 2001: a saved state the balance does not have; idle, nothing sent.
    EXPECT_TRUE(game.Logged("WRONG CONFIG! Quest Gather coins (id: 2001): the saved condition 9"));
    EXPECT_EQ(service->GetQuestById(2001)->QuestState(), UserQuestStates::InProgress);
    EXPECT_TRUE(RequestsTo(game, "PUT", "/v1/quest/player-quest/2001").empty());

    // 3001: its award cannot be read; the quest is logged and the others went on.
    EXPECT_TRUE(game.Logged("Error while initialize Quest [3001]. Exception: "));

    // 4001: the achieved story quest was completed through the scheduler, once, its city a header.
    const auto collected = RequestsTo(game, "PUT", "/v1/quest/player-award/4001");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected.front().status, 200);
    EXPECT_EQ(ValueOf(collected.front(), "id"), "4001");
    EXPECT_EQ(ValueOf(collected.front(), "city-id"), "<absent>");
    EXPECT_NE(HeaderOf(collected.front(), "city-id"), "<absent>");
    const auto story = service->GetQuestById(4001);
    EXPECT_EQ(story->QuestState(), UserQuestStates::Completed);
    const int coins = game.Get<IPlayerResources>()->SoftCurrency();

    // A second collect of either form sends nothing and grants nothing.
    story->Complete();
    story->CollectAward();
    game.RunFrames(10);
    EXPECT_EQ(RequestsTo(game, "PUT", "/v1/quest/player-award/4001").size(), 1u);
    EXPECT_EQ(game.Get<IPlayerResources>()->SoftCurrency(), coins);
    EXPECT_EQ(game.LogCount("ignored: only an achieved quest is collected."), 2u);
}

// Collecting an achieved quest with the reward popup sends the collect once, with the city as a
// header, and grants its award through the reward service; a second collect sends nothing.
TEST_F(QuestsGameTest, CollectingAnAchievedQuestGrantsOnce) {
    WholeGame game(Options());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    const auto quest = game.Get<QuestsService>()->GetQuestById(1001);
    ASSERT_EQ(quest->QuestState(), UserQuestStates::Achived);
    const int coins = game.Get<IPlayerResources>()->SoftCurrency();

    quest->CollectAward();
    EXPECT_EQ(quest->QuestState(), UserQuestStates::Completed);
    EXPECT_EQ(game.Get<IPlayerResources>()->SoftCurrency(), coins + 100);
    // Until the server has answered the request (its status is recorded with the answer).
    ASSERT_TRUE(game.RunUntil([&] {
        const auto sent = RequestsTo(game, "PUT", "/v1/quest/player-award/1001");
        return !sent.empty() && sent.front().status != 0;
    }));
    quest->CollectAward();
    game.RunFrames(10);
    const auto collected = RequestsTo(game, "PUT", "/v1/quest/player-award/1001");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected.front().status, 200);
    EXPECT_EQ(ValueOf(collected.front(), "city-id"), "<absent>");
    EXPECT_NE(HeaderOf(collected.front(), "city-id"), "<absent>");
    EXPECT_EQ(game.Get<IPlayerResources>()->SoftCurrency(), coins + 100);
}

// The daily re-initialisation reloads the daily balance and the player's quests, disposes the old
// daily quests and drops an id the new player data lacks; a quest that cannot be initialised is
// logged, the others are initialised and the new daily quests are announced.
TEST_F(QuestsGameTest, TheDailyReInitialisationReplacesTheDailyQuests) {
    WholeGame game(Options());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    const auto service = game.Get<QuestsService>();
    const std::vector<std::shared_ptr<IQuest>> old = service->DailyQuests();
    ASSERT_EQ(Ids(old), (std::vector<int>{1001, 1002}));
    int announced = 0;
    const signals::ScopedConnection heard =
        game.Get<SignalOnDailyQuestInit>()->AddListener([&announced] { ++announced; });

    // The new day: 1001 is gone, 1002's award cannot be read, 1003 is new, available and the
    // player's first record.
    json daily = Read("quests/daily.json");
    json added = daily["quests"][1];
    added["quest_id"] = 1003;
    daily["quests"][1]["award_actions"] = json::array({{{"action_type", 2}, {"params", json::array()}}});
    daily["quests"].erase(0);
    daily["quests"].push_back(added);
    game.Server().SetBalance("/v1/game/quest/daily", daily.dump());
    json records = PlayerQuests();
    records["available"].erase(0);
    records["available"].insert(records["available"].begin(), Record(1003, 2, json::array()));
    game.Server().SetBalance("/v1/quest/player-quest", records.dump());
    // The start of 1002 at the first initialisation has reached the server.
    ASSERT_TRUE(game.RunUntil([&] { return !RequestsTo(game, "POST", "/v1/quest/player-quest").empty(); }));
    game.Server().ClearRequests();

    bool done = false;
    rx::Disposable reInit = service->ReInitDaily().Subscribe([&done](const rx::Unit&) { done = true; });
    ASSERT_TRUE(game.RunUntil([&done] { return done; })) << game.LogText();

    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Ids(service->DailyQuests()), (std::vector<int>{1003, 1002})) << "in the order of the records";
    EXPECT_EQ(service->GetQuestById(1001), nullptr);
    EXPECT_NE(service->GetQuestById(1002), old[1]) << "the quests are new objects";
    EXPECT_TRUE(game.Logged("Error while initialize Quest [1002]. Exception: "));
    EXPECT_EQ(service->GetQuestById(1003)->QuestState(), UserQuestStates::InProgress);
    ASSERT_TRUE(game.RunUntil([&] { return !RequestsTo(game, "POST", "/v1/quest/player-quest").empty(); }));
    game.RunFrames(10);
    const auto started = RequestsTo(game, "POST", "/v1/quest/player-quest");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(ValueOf(started.front(), "quest_id"), "1003");
    EXPECT_EQ(service->GetQuestById(2001), service->WeeklyQuests().front()) << "the weekly quests stay";
}

}  // namespace quests_game_tests
}  // namespace fd::test
