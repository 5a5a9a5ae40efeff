/*
 * Runs the quest operations against the local server and checks both ends of each exchange: the
 * request the server recorded and what the caller's callback received. The fixture logs in and
 * then empties the request record, so a test's own first request has index 0. Its helpers make
 * callbacks that reduce an answer to one line of text in `answers`, which the tests compare whole.
 * Settle ticks until a request is answered and its conversions are delivered, or until an error
 * shows up, so the tests look at `errors` as well.
 */
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "quests/AwardTestContext.h"
#include "quests/ChainRewardsState.h"
#include "quests/IQuest.h"
#include "quests/QuestsBindings.h"
#include "quests/QuestsData.h"
#include "server/LoopbackFixture.h"
#include "support/QueltAnalyticsStub.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quest_endpoints_tests {

using Fields = std::vector<std::pair<std::string, std::string>>;
using AwardsByQuest = std::map<int, std::vector<std::shared_ptr<IAwardAction>>>;

// Keeps the chain claims it is told of.
class ChainClaimAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    // Type and index are joined by a space, so step 0 of the weekly chain is kept as "weekly 0".
    void CollectChainReward(const std::string& type, const std::string& index) override {
        claims.push_back(type + " " + index);
    }
    std::vector<std::string> claims;
};

class QuestEndpointsTest : public LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        // Replaces the communicator's analytics with the recording stub, so that a test can read
        // reported chain claims from `analytics.claims`.
        communicator.QueltAnalytics(&analytics);
        // Award actions are made through a game context.
        awardContext.BindEconomy();
        // The quest bindings go into the same context whose binder the serializer gets on the next
        // line, so quests and awards in an answer are built from one set of bindings.
        QuestsBinds(awardContext.context);
        serializer.MakeModelsWith(awardContext.Binder());
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        // An error ends the wait too, so a refused login stops here at once and does not run into
        // the time limit. The flag is therefore asserted on its own afterwards.
        ASSERT_TRUE(TickUntil([&] { return loggedIn || !errors.empty(); }, "the login answer"));
        ASSERT_TRUE(loggedIn);
        // The login leaves requests of its own in the record. Tests that use Settle(0, ...) or
        // expect an empty record depend on this clearing.
        server.ClearRequests();
    }

    ::testing::AssertionResult Settle(std::size_t before, const std::string& what) {
        // `before` is the number of requests recorded ahead of the call, and so also the index of
        // the new one. A recorded request alone is not enough: its status must be set, the queue
        // idle and the serializer without pending completions, because the callback may still be
        // waiting for the converted answer. An error that is already in `errors` ends the wait on
        // its first check.
        return TickUntil(
            [&] {
                // One copy serves the whole check, so the size test and the index after it look at
                // the same list.
                const auto requests = server.Requests();
                return !errors.empty() ||
                       (requests.size() > before && requests[before].status != 0 &&
                        !queue.IsRequestInProcess() && serializer.PendingCompletions() == 0);
            },
            what);
    }

    // A missing list gives "no awards" and an empty one "awards 0", so a test can tell the two
    // apart.
    std::function<void(AwardActionList)> Awards() {
        return [this](AwardActionList awards) {
            answers.push_back(awards ? "awards " + std::to_string(awards->size()) : "no awards");
        };
    }
    // For operations whose callback carries no value: the entry shows only that it ran.
    std::function<void()> Called() {
        return [this] { answers.push_back("called"); };
    }
    // Gives "json" or "none", then each key with its element count, as in "json completed 1". A
    // key that is absent, or any key when there is no JSON, gets "-".
    std::function<void(QuestJson)> Members(std::vector<std::string> keys) {
        return [this, keys = std::move(keys)](QuestJson json) {
            std::string text = json ? "json" : "none";
            for (const std::string& key : keys) {
                // The null check comes first, so a missing answer is never dereferenced. `size()`
                // counts the elements of an array or object, but is 1 for a plain value and 0 for
                // JSON null.
                text += " " + key + " " +
                        (json && json->contains(key) ? std::to_string(json->at(key).size()) : "-");
            }
            answers.push_back(text);
        };
    }
    // A step reads index, points needed, number of rewards: "0:10x1" is step 0, reached with 10
    // points, holding one reward. Unlock conditions are only counted.
    std::function<void(QuestsData)> Catalogue() {
        return [this](QuestsData data) {
            std::string text = "reset " + std::to_string(data.ResetTime) + " steps";
            for (const ChainReward& step : data.ChainRewards) {
                text += " " + std::to_string(step.Index) + ":" + std::to_string(step.RequiredPoints) + "x" +
                        std::to_string(step.Reward.size());
            }
            text += " quests" + Ids(data.Quests);
            text += " unlock " + std::to_string(data.UnlockConditions.size());
            answers.push_back(text);
        };
    }
    // The quests' ids, each with its counts of achieve conditions and awards.
    static std::string Ids(const std::vector<std::shared_ptr<IQuest>>& quests) {
        std::string text;
        for (const auto& quest : quests) {
            // "4003(2c1a0s)" is quest 4003 with two achieve conditions, one award and no condition
            // states. The award list may be null and then counts as 0. Each entry starts with a
            // space, so the result can follow a label directly.
            text += " " + std::to_string(quest->QuestId()) + "(" +
                    std::to_string(quest->AchiveConditions().size()) + "c" +
                    std::to_string(quest->AwardActions() ? quest->AwardActions()->size() : 0) + "a" +
                    std::to_string(quest->AchiveConditionsStates().size()) + "s)";
        }
        return text;
    }
    // The status is written as the number of its enum value. "points 10 at 1 steps 0:2 1:1" means
    // 10 points, current index 1, step 0 in status 2 and step 1 in status 1.
    std::function<void(ChainRewardsState)> Chain() {
        return [this](ChainRewardsState state) {
            std::string text = "points " + std::to_string(state.CurrentPoints) + " at " +
                               std::to_string(state.CurrentIndex) + " steps";
            for (const ChainRewardState& step : state.ChainStates) {
                text +=
                    " " + std::to_string(step.Index) + ":" + std::to_string(static_cast<int>(step.Status));
            }
            answers.push_back(text);
        };
    }

    ChainClaimAnalytics analytics;
    AwardTestContext awardContext;
    // Callbacks append here, so one that runs twice leaves two entries and fails a comparison with
    // a list of one. Tests that make several calls clear it before each.
    std::vector<std::string> answers;
};

// Every operation that sends, against the local server's quest data, in an order it accepts: its
// verb, path, parameters in order and what its callback got.
TEST_F(QuestEndpointsTest, EveryOperationSendsItsRequestAndReadsItsAnswer) {
    // `fields` is compared as a list, so the order of the parameters counts as well as their
    // values. `operation` labels failures and names the wait.
    struct Row {
        const char* operation;
        std::function<void()> call;
        const char* method;
        std::string path;
        Fields fields;
        std::string answer;
    };
    auto& c = communicator;
    // The rows share one session and their order matters: quest 1002 is loaded while it has no
    // condition states, then started, finished and collected. The weekly chain stands at 10
    // points, just what its step 0 needs, before that step is claimed. The daily reset 4102444800
    // is above 2147483647, the largest signed 32-bit number, so narrowing it to that type would
    // change the text.
    const std::vector<Row> rows = {
        {"LoadDailyQuests reads the reset as 64 bits",
         [&] { c.LoadDailyQuests(Catalogue()); },
         "GET",
         "/v1/game/quest/daily",
         {},
         "reset 4102444800 steps 0:0x1 1:0x1 quests 1001(1c1a0s) 1002(1c1a0s) 1004(1c1a0s) 1005(1c1a0s) "
         "1006(1c1a0s) "
         "1007(1c1a0s) "
         "unlock 0"},
        {"LoadWeeklyQuests",
         [&] { c.LoadWeeklyQuests(Catalogue()); },
         "GET",
         "/v1/game/quest/weekly",
         {},
         "reset 4102444800 steps 0:10x1 1:30x1 quests 2001(1c1a0s) 2002(1c1a0s) unlock 2"},
        {"LoadLevelQuests",
         [&] {
             // " collected" is added only for a chest already taken, so the expected text without
             // it also checks that flag.
             c.LoadLevelQuests([this](LevelsData data) {
                 std::string text = "levels";
                 for (const LevelQuests& level : data.Levels) {
                     text += " " + std::to_string(level.Level) + " chest " +
                             std::to_string(level.ChestRewards.size()) + " quests" + Ids(level.Quests) +
                             (level.IsChestCollected ? " collected" : "");
                 }
                 answers.push_back(text);
             });
         },
         "GET",
         "/v1/game/quest/level",
         {},
         "levels 1 chest 1 quests 3001(1c1a0s) 3002(1c1a0s)"},
        {"LoadDailyChainStatesRewards",
         [&] { c.LoadDailyChainStatesRewards(Chain()); },
         "GET",
         "/v1/quest/player-chain-rewards/daily",
         {},
         "points 0 at 0 steps 0:0 1:1"},
        {"LoadWeeklyChainStatesRewards",
         [&] { c.LoadWeeklyChainStatesRewards(Chain()); },
         "GET",
         "/v1/quest/player-chain-rewards/weekly",
         {},
         "points 10 at 1 steps 0:2 1:1"},
        {"LoadQuestBalanceData",
         [&] {
             c.LoadQuestBalanceData(
                 [this](StoryQuestsData data) { answers.push_back("story" + Ids(data.StoryQuests)); });
         },
         "GET",
         "/v1/game/quest/story",
         {},
         "story 4001(1c2a0s) 4002(1c1a0s) 4003(2c1a0s)"},
        {"LoadUserQuestsData",
         [&] {
             // The player's records carry condition states but no conditions or awards: quest 1001
             // is "0c0a1s" here and "1c1a0s" in the daily catalogue. The two lists are labelled
             // apart, which shows that 4002 lands in the second.
             c.LoadUserQuestsData([this](UserQuestRecords records) {
                 answers.push_back("available" + Ids(records.Available) + " part" +
                                   Ids(records.PartAvailable));
             });
         },
         "GET",
         "/v1/quest/player-quest",
         {},
         "available 1001(0c0a1s) 1002(0c0a0s) 1004(0c0a1s) 1005(0c0a1s) 1006(0c0a1s) 1007(0c0a1s) "
         "2001(0c0a1s) 2002(0c0a1s) 3002(0c0a1s) 4001(0c0a1s) 4003(0c0a2s) part "
         "4002(0c0a0s)"},
        {"LoadUserAchievementsData",
         [&] { c.LoadUserAchievementsData(Members({"completed"})); },
         "GET",
         "/v1/quest/player-achieve",
         {},
         "json completed 1"},
        {"VerifyQuestUnlocked",
         [&] { c.VerifyQuestUnlocked(1001, Called()); },
         "GET",
         "/v1/quest/player-quest/1001",
         {},
         "called"},
        {"StartQuest",
         [&] { c.StartQuest(1002, Called()); },
         "POST",
         "/v1/quest/player-quest",
         {{"quest_id", "1002"}, {"offset", "1700000000"}},
         "called"},
        {"VerifyQuestFinished",
         [&] { c.VerifyQuestFinished(1002, Called()); },
         "PUT",
         "/v1/quest/player-quest/1002",
         {{"offset", "1700000000"}},
         "called"},
        {"CollectQuest sends the city only as a header",
         [&] { c.CollectQuest(1002, Id<IUserCity>(1), Awards()); },
         "PUT",
         "/v1/quest/player-award/1002",
         {{"id", "1002"}},
         "awards 1"},
        {"TakeAchievementAward",
         [&] { c.TakeAchievementAward(1, Awards()); },
         "PUT",
         "/v1/quest/player-award/1",
         {{"id", "1"}, {"type", "achieve"}},
         "awards 1"},
        {"ClaimQuestChainReward without used rewards",
         [&] {
             // The index travels in the path and the type as lower-case text. An empty list of
             // used rewards is still sent, as "[]".
             c.ClaimQuestChainReward(0, QuestChainRewardType::Weekly, {},
                                     [this](std::vector<MapObjectData> objects) {
                                         answers.push_back("objects " + std::to_string(objects.size()));
                                     });
         },
         "PUT",
         "/v1/quest/player-chain-rewards/claim/0",
         {{"type", "weekly"}, {"reward", "[]"}},
         "objects 0"},
        {"CollectQuestsAwards",
         [&] {
             c.CollectQuestsAwards({4001}, [this](std::optional<AwardsByQuest> byQuest) {
                 std::string text = byQuest ? "quests" : "none";
                 // Without a value the loop runs over an empty map and the text stays "none". The
                 // map is ordered by quest id, so the text does not depend on the order in the
                 // reply.
                 for (const auto& [id, awards] : byQuest.value_or(AwardsByQuest{})) {
                     text += " " + std::to_string(id) + ":" + std::to_string(awards.size());
                 }
                 answers.push_back(text);
             });
         },
         "POST",
         "/v1/quest/player-award",
         {{"quests", "[\n    4001\n]"}},
         "quests 4001:2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        answers.clear();
        // Earlier rows stay in the record, so this count is the index at which the row's own
        // request will appear.
        const std::size_t before = server.Requests().size();
        row.call();
        // Failures that would upset later rows use ASSERT and end the test, since those rows build
        // on the server state left by this one.
        ASSERT_TRUE(Settle(before, row.operation));
        ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
        const auto requests = server.Requests();
        // Exactly one request may have been added; this also makes the index below valid.
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests[before].method, row.method);
        EXPECT_EQ(requests[before].path, row.path);
        EXPECT_EQ(requests[before].parameters, row.fields);
        EXPECT_EQ(requests[before].status, 200);
        // A list of one entry: the callback ran once, with this text.
        EXPECT_EQ(answers, std::vector<std::string>{row.answer});
    }
    const auto collect = RequestsTo("/v1/quest/player-award/1002");
    ASSERT_EQ(collect.size(), 1u);
    // The city given to CollectQuest is absent from the row's parameters, so its header is checked
    // here.
    EXPECT_EQ(localserver::FindHeader(collect[0].headers, "city-id"), "1");
    // After the whole table there is a single claim, so no other operation reported one.
    EXPECT_EQ(analytics.claims, std::vector<std::string>{"weekly 0"});
}

// Starts and completions carry the server time of the call, not of the moment the request leaves
// the queue behind an earlier one.
TEST_F(QuestEndpointsTest, StartAndCompletionSendTheTimeOfTheCall) {
    // The held request keeps the queue occupied, so the two calls after it have to wait while the
    // clock is moved on.
    server.HoldNext("/v1/quest/player-quest/1001");
    communicator.VerifyQuestUnlocked(1001, {});
    timers.now = 1700000100;
    communicator.StartQuest(1002, {});
    timers.now = 1700000200;
    communicator.VerifyQuestFinished(1002, {});
    // By the time the waiting requests leave, the clock reads 1700000900. An offset taken at
    // sending would show that number and not 1700000100 or 1700000200.
    timers.now = 1700000900;
    ASSERT_TRUE(TickUntil([&] { return server.HeldCount() == 1; }, "the held request"));
    server.ReleaseHeld();
    ASSERT_TRUE(TickUntil(
        [&] {
            // The completion is the last of the three calls, so its answer means that the start
            // has been sent too. The size is tested before the element is read.
            return RequestsTo("/v1/quest/player-quest/1002").size() == 1 &&
                   RequestsTo("/v1/quest/player-quest/1002")[0].status != 0 && !queue.IsRequestInProcess();
        },
        "the completion"));
    EXPECT_EQ(RequestsTo("/v1/quest/player-quest")[0].parameters,
              (Fields{{"quest_id", "1002"}, {"offset", "1700000100"}}));
    EXPECT_EQ(RequestsTo("/v1/quest/player-quest/1002")[0].parameters, (Fields{{"offset", "1700000200"}}));
    EXPECT_TRUE(errors.empty());
}

// Nothing is ticked between the call and the checks, so the callback must have run inside the call
// itself.
TEST_F(QuestEndpointsTest, VerifyingAnAchievementSendsNothingAndCallsBackAtOnce) {
    bool called = false;
    communicator.VerifyAchievementUnlocked(1, [&called] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(queue.IsRequestInProcess());
    EXPECT_TRUE(server.Requests().empty());
}

// A chain claim without a callback still reads its answer and reports the claim.
TEST_F(QuestEndpointsTest, AChainClaimWithoutCallbackIsReportedToAnalytics) {
    std::vector<UsedReward> used(1);
    used[0].RewardId = 4;
    used[0].Claimed = RewardPartitionState::Claimed;
    communicator.ClaimQuestChainReward(0, QuestChainRewardType::Weekly, used, {});
    // There is no callback to observe. Settle waits for the conversion of the answer as well,
    // after which the analytics entry can be checked.
    ASSERT_TRUE(Settle(0, "the claim"));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(analytics.claims, std::vector<std::string>{"weekly 0"});
    // The second parameter, after `type`, holds the used rewards as JSON text. An ordered_json
    // keeps the members as sent, whereas the plain json type would sort them by name and hide
    // their order.
    const nlohmann::ordered_json sent =
        nlohmann::ordered_json::parse(server.Requests().at(0).parameters.at(1).second);
    // The fallback 0 differs from both expected values, so a missing member fails just as a wrong
    // one does.
    EXPECT_EQ(sent.at(0).value("reward_id", 0), 4);
    EXPECT_EQ(sent.at(0).value("claimed", 0), 1);
    std::vector<std::string> members;
    for (const auto& member : sent.at(0).items()) {
        members.push_back(member.key());
    }
    EXPECT_EQ(members, (std::vector<std::string>{"reward_id", "building_level", "building_id", "bss_id",
                                                 "claimed", "x", "y"}))
        << "the members in the order the server reads them";
}

// The server has recorded an achievement claim when it answers: an award of the reply that does not
// read is logged and left out, and the others still reach the callback.
TEST_F(QuestEndpointsTest, AnUnreadableAwardOfAnAchievementClaimCostsOnlyItself) {
    answers.clear();
    const std::size_t before = server.Requests().size();
    // The status stays 200 and only the body is replaced. The first award has a number where the
    // second has its list of `params`, so one of the two can be read and "awards 1" is expected.
    server.FailNext(200,
                    R"([{"action_type": 2, "params": 5},
                        {"action_type": 2, "params": [{"attribute_name": "value_1", "value": "50"}]}])",
                    "/v1/quest/player-award/");
    communicator.TakeAchievementAward(1, Awards());
    ASSERT_TRUE(Settle(before, "the claim"));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(answers, std::vector<std::string>{"awards 1"});
}

// Claim answers that are empty, JSON null or no list give the callback nothing, and are no failure;
// a refused collect never reaches it.
TEST_F(QuestEndpointsTest, AClaimAnswerWithoutAListGivesNothing) {
    // The three bodies are no text at all, a JSON null and an object where a list belongs. Each
    // comes with status 200, so the body alone decides the result.
    for (const char* body : {"", "null", "{}"}) {
        SCOPED_TRACE(body);
        answers.clear();
        const std::size_t before = server.Requests().size();
        server.FailNext(200, body, "/v1/quest/player-award/");
        communicator.TakeAchievementAward(1, Awards());
        ASSERT_TRUE(Settle(before, "the claim"));
        EXPECT_TRUE(errors.empty());
        // The callback does run, once, and gets a missing list, not an empty one.
        EXPECT_EQ(answers, std::vector<std::string>{"no awards"});
    }
    answers.clear();
    // No answer is prepared this time: the local server itself refuses the collect with 400. The
    // wait is for the error, as no callback is expected.
    communicator.CollectQuest(1001, Id<IUserCity>(1), Awards());
    ASSERT_TRUE(TickUntil([&] { return !errors.empty(); }, "the refusal"));
    EXPECT_EQ(errors.front()->HttpErrorCode(), 400);
    EXPECT_TRUE(answers.empty());
}

}  // namespace quest_endpoints_tests
}  // namespace fd::test
