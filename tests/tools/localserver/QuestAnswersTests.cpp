/*
 * Runs the quest answers over the shipped sample data: starting, verifying and collecting quests,
 * claiming chain steps and achievements, and the refusals of these. Call hands each request to
 * QuestAnswers together with the fixture's profile string, so the credited amounts are read back
 * from that string and the quest states from the answers object. The sample quests begin in
 * different states, and a test first has to bring its quest to the state its request needs. The
 * last test checks the sample data itself against the sample town.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localserver/LocalServer.h"
#include "localserver/QuestAnswers.h"

#include <gtest/gtest.h>

namespace fd::localserver {
namespace quest_answers_tests {

using Json = nlohmann::json;

// Collecting a single quest needs the header of this city: the refusal rows leave it out or send
// city 9 and get a 400. The batch collect and the achievement claims work without it.
const Headers kCityHeader = {{"city-id", "1"}};

// The quest answers over the shipped sample data, with a profile of known currencies.
class QuestAnswersTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the quest states and the profile start
    // afresh and no test sees what another one collected.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(answers.Load(LocalServer::DefaultDataDir() + "/quests", error)) << error;
    }

    // Passes the profile along with the request, and a credit changes it in place. A path that is
    // not handled fails the expectation and gives status 0.
    QuestAnswers::Answer Call(std::string_view method, std::string_view path,
                              const Parameters& parameters = {}, const Headers& headers = {}) {
        auto answer = answers.Handle(method, path, parameters, headers, profile);
        EXPECT_TRUE(answer.has_value()) << method << " " << path;
        return answer.value_or(QuestAnswers::Answer{0, {}});
    }

    Json Player(int questId) const { return Json::parse(answers.PlayerQuest(questId)); }
    // The default -1 differs from a real balance of 0, such as the experience at the start.
    long long Member(const char* name) const { return Json::parse(profile).value(name, -1LL); }

    QuestAnswers answers;
    std::string profile = R"({"quelt_coins": 500, "premium_coins": 10, "experience": 0, "bricks": 4})";
};

TEST_F(QuestAnswersTest, AnAvailableQuestIsStartedAtItsOffsetVerifiedAndCollectedOnce) {
    // The states run 2 available, 3 in progress, 4 achieved, 5 collected. Each request below moves
    // the quest one state on.
    ASSERT_EQ(Player(1002).value("status", 0), 2);
    EXPECT_EQ(Call("POST", "/v1/quest/player-quest", {{"quest_id", "1002"}, {"offset", "1700000500"}}).status,
              200);
    EXPECT_EQ(Player(1002).value("status", 0), 3);
    // The start time is the "offset" the client sent, not a clock of the server.
    EXPECT_EQ(Player(1002).value("created_at", 0LL), 1700000500);
    EXPECT_EQ(Call("PUT", "/v1/quest/player-quest/1002", {{"offset", "1700000600"}}).status, 200);
    EXPECT_EQ(Player(1002).value("status", 0), 4);

    const auto collected = Call("PUT", "/v1/quest/player-award/1002", {{"id", "1002"}}, kCityHeader);
    ASSERT_EQ(collected.status, 200) << collected.text;
    EXPECT_EQ(Json::parse(collected.text).at(0).value("action_type", 0), 4);
    EXPECT_EQ(Player(1002).value("status", 0), 5);
    // The award is 20 experience on a profile that started at 0.
    EXPECT_EQ(Member("experience"), 20);

    EXPECT_EQ(Call("PUT", "/v1/quest/player-award/1002", {{"id", "1002"}}, kCityHeader).status, 400);
    EXPECT_EQ(Member("experience"), 20) << "a second collect credits nothing";
}

// Quest 4001 is already achieved in the sample data, so it can be collected without a start or a
// verification. It pays 250 coins (500 to 750) and 3 premium coins (10 to 13).
TEST_F(QuestAnswersTest, CollectingAnAchievedStoryQuestCreditsItsCurrencies) {
    const auto collected = Call("PUT", "/v1/quest/player-award/4001", {{"id", "4001"}}, kCityHeader);
    ASSERT_EQ(collected.status, 200) << collected.text;
    EXPECT_EQ(Member("quelt_coins"), 750);
    EXPECT_EQ(Member("premium_coins"), 13);
}

struct RefusedCase {
    // Becomes the suffix of the test name, so it has to be unique among the rows and hold just
    // letters and digits.
    const char* name;
    const char* method;
    const char* path;
    Parameters parameters;
    Headers headers;
};

// Joins the fixture with a parameter, so the rows run over the same sample data and helpers as the
// other tests.
class QuestAnswersRefusalTest : public QuestAnswersTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(QuestAnswersRefusalTest, RefusesWithAReasonAndChangesNothing) {
    const RefusedCase& row = GetParam();
    const std::string before = profile;
    // The quest states are compared as well as the profile: a refusal that moved a quest on
    // without paying would otherwise go unnoticed.
    const Json quests = Json::parse(Call("GET", "/v1/quest/player-quest").text);
    const auto answer = Call(row.method, row.path, row.parameters, row.headers);
    EXPECT_EQ(answer.status, 400) << answer.text;
    EXPECT_FALSE(Json::parse(answer.text).value("message", "").empty());
    EXPECT_EQ(profile, before);
    EXPECT_EQ(Json::parse(Call("GET", "/v1/quest/player-quest").text), quests);
}

// The rows rely on the sample states: 1001 is in progress, 1002 is available but not started and
// 4001 is achieved. The city rows use 4001 so that the header is the one thing wrong. In the batch
// row 4001 could be collected alone, so the unchanged profile shows that one quest that is not
// achieved refuses the whole batch before anything is credited.
INSTANTIATE_TEST_SUITE_P(
    Rows, QuestAnswersRefusalTest,
    ::testing::Values(
        RefusedCase{"CollectInProgress", "PUT", "/v1/quest/player-award/1001", {{"id", "1001"}}, kCityHeader},
        RefusedCase{"CollectNotStarted", "PUT", "/v1/quest/player-award/1002", {{"id", "1002"}}, kCityHeader},
        RefusedCase{"CollectWithoutCity", "PUT", "/v1/quest/player-award/4001", {{"id", "4001"}}, {}},
        RefusedCase{
            "CollectOtherCity", "PUT", "/v1/quest/player-award/4001", {{"id", "4001"}}, {{"city-id", "9"}}},
        RefusedCase{"CollectUnknown", "PUT", "/v1/quest/player-award/77", {{"id", "77"}}, kCityHeader},
        RefusedCase{"CollectBatchWithOneNotAchieved",
                    "POST",
                    "/v1/quest/player-award",
                    {{"quests", "[4001,1001]"}},
                    {}},
        RefusedCase{
            "StartUnknown", "POST", "/v1/quest/player-quest", {{"quest_id", "77"}, {"offset", "1"}}, {}},
        RefusedCase{
            "StartInProgress", "POST", "/v1/quest/player-quest", {{"quest_id", "1001"}, {"offset", "1"}}, {}},
        RefusedCase{"StartWithoutOffset", "POST", "/v1/quest/player-quest", {{"quest_id", "1002"}}, {}},
        RefusedCase{"VerifyNotStarted", "PUT", "/v1/quest/player-quest/1002", {{"offset", "1"}}, {}},
        RefusedCase{"ClaimUnavailableDailyStep",
                    "PUT",
                    "/v1/quest/player-chain-rewards/claim/0",
                    {{"type", "daily"}, {"reward", "[]"}},
                    {}},
        RefusedCase{"ClaimUnknownKind",
                    "PUT",
                    "/v1/quest/player-chain-rewards/claim/0",
                    {{"type", "monthly"}, {"reward", "[]"}},
                    {}},
        RefusedCase{"AchievementNotEarned",
                    "PUT",
                    "/v1/quest/player-award/2",
                    {{"id", "2"}, {"type", "achieve"}},
                    {}}),
    [](const ::testing::TestParamInfo<RefusedCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(QuestAnswersTest, ABatchCollectAnswersTheAwardsByQuestId) {
    // Quest 1001 is in progress in the sample data; without this verification the batch would be
    // refused as in the refusal row.
    ASSERT_EQ(Call("PUT", "/v1/quest/player-quest/1001", {{"offset", "1700000600"}}).status, 200);
    const auto collected = Call("POST", "/v1/quest/player-award", {{"quests", "[1001,4001]"}});
    ASSERT_EQ(collected.status, 200) << collected.text;
    const Json awards = Json::parse(collected.text);
    // The answer is an object keyed by the quest id as text. Quest 4001 has two awards, its coins
    // and its premium coins.
    EXPECT_EQ(awards.at("1001").size(), 1u);
    EXPECT_EQ(awards.at("4001").size(), 2u);
    // The 500 at the start, 100 from quest 1001 and 250 from quest 4001.
    EXPECT_EQ(Member("quelt_coins"), 500 + 100 + 250);
}

// Step 0 of the weekly chain is open in the sample data and pays 200 coins: 500 to 700. The claim
// sets its status to 3, and the second claim is refused because of that state.
TEST_F(QuestAnswersTest, AnAvailableChainStepIsClaimedOnceAndCredited) {
    const Parameters weekly = {{"type", "weekly"}, {"reward", "[]"}};
    ASSERT_EQ(Call("PUT", "/v1/quest/player-chain-rewards/claim/0", weekly).status, 200);
    EXPECT_EQ(Member("quelt_coins"), 700);
    const Json chain = Json::parse(Call("GET", "/v1/quest/player-chain-rewards/weekly").text);
    EXPECT_EQ(chain.at("chain").at(0).value("status", 0), 3);
    EXPECT_EQ(Call("PUT", "/v1/quest/player-chain-rewards/claim/0", weekly).status, 400);
    EXPECT_EQ(Member("quelt_coins"), 700);
}

TEST_F(QuestAnswersTest, WeeklyPointsOfACollectedQuestGoToTheWeeklyChain) {
    // A quest in progress has to be verified before it can be collected; both steps are asserted
    // since the points come from the collect.
    ASSERT_EQ(Call("PUT", "/v1/quest/player-quest/2001", {{"offset", "1700000600"}}).status, 200);
    ASSERT_EQ(Call("PUT", "/v1/quest/player-award/2001", {{"id", "2001"}}, kCityHeader).status, 200);
    const Json chain = Json::parse(Call("GET", "/v1/quest/player-chain-rewards/weekly").text);
    EXPECT_EQ(chain.value("current_points", 0), 20);
}

// A claim answers the balance achievement's awards and credits its coins, once.
TEST_F(QuestAnswersTest, AnEarnedAchievementAwardIsTakenOnce) {
    const Parameters achieve = {{"id", "1"}, {"type", "achieve"}};
    const auto taken = Call("PUT", "/v1/quest/player-award/1", achieve);
    ASSERT_EQ(taken.status, 200) << taken.text;
    const Json awards = Json::parse(taken.text);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards.at(0).value("action_type", 0), 2);
    // The achievement pays 50 coins on top of the 500.
    EXPECT_EQ(Member("quelt_coins"), 550);
    const Json data = Json::parse(Call("GET", "/v1/quest/player-achieve").text);
    EXPECT_EQ(data.at("completed").at(0).value("status", 0), 1);
    EXPECT_EQ(Call("PUT", "/v1/quest/player-award/1", achieve).status, 400);
    EXPECT_EQ(Member("quelt_coins"), 550) << "a second claim credits nothing";
    EXPECT_EQ(Call("PUT", "/v1/quest/player-award/12", {{"id", "12"}, {"type", "achieve"}}).status, 400)
        << "an achievement that is not earned";
    EXPECT_EQ(Call("PUT", "/v1/quest/player-award/1", {{"id", "2"}, {"type", "achieve"}}).status, 400);
}

// A level goal the player's level reaches is earned on the server at its claim (the client reports
// no unlock), once; one above the level is refused.
TEST_F(QuestAnswersTest, AReachedLevelGoalIsEarnedAtItsClaim) {
    const Parameters achieve = {{"id", "11"}, {"type", "achieve"}};
    const auto taken = Call("PUT", "/v1/quest/player-award/11", achieve);
    ASSERT_EQ(taken.status, 200) << taken.text;
    EXPECT_EQ(Member("quelt_coins"), 520);
    const Json data = Json::parse(Call("GET", "/v1/quest/player-achieve").text);
    // The claim itself adds the entry, at the end of the completed list and already marked as
    // taken with status 1.
    EXPECT_EQ(data.at("completed").back(), (Json{{"achieve_id", 11}, {"status", 1}}));
    EXPECT_EQ(Call("PUT", "/v1/quest/player-award/11", achieve).status, 400);
    EXPECT_EQ(Member("quelt_coins"), 520) << "a second claim credits nothing";
}

// The sample data the quests rely on: a daily merge quest on a building the sample town holds, and
// saved states that name conditions of their balance quests.
TEST_F(QuestAnswersTest, ShipsQuestDataThatMatchesTheSampleCity) {
    const Json daily = Json::parse(Call("GET", "/v1/game/quest/daily").text);
    const Json& merge = daily.at("quests").at(0).at("conditions_achieve").at(0);
    ASSERT_EQ(merge.value("condition_type", 0), 76);
    // The condition holds the building type as text, so the town's numeric ids are turned into
    // text for the comparison below.
    const std::string building = merge.at("params").at(0).value("value", "");
    // The town file is read directly, because the quest answers know nothing of the city.
    std::ifstream town(LocalServer::DefaultDataDir() + "/city/town.json");
    const Json map = Json::parse(town);
    bool found = false;
    for (const Json& placed : map.at("map_buildings")) {
        found = found || std::to_string(placed.value("building_id", -1)) == building;
    }
    EXPECT_TRUE(found) << "building " << building << " is not in the sample town";

    // The quests of every catalogue; the level catalogue holds them in blocks by level.
    std::vector<Json> quests;
    for (const char* path :
         {"/v1/game/quest/daily", "/v1/game/quest/weekly", "/v1/game/quest/story", "/v1/game/quest/level"}) {
        const Json catalogue = Json::parse(Call("GET", path).text);
        for (const Json& entry : catalogue.at("quests")) {
            // An entry with a "level" is a block whose own "quests" are the real ones. They are
            // copied out, since the parsed catalogue is gone after this pass of the loop.
            if (entry.contains("level")) {
                quests.insert(quests.end(), entry.at("quests").begin(), entry.at("quests").end());
            } else {
                quests.push_back(entry);
            }
        }
    }
    const Json players = Json::parse(Call("GET", "/v1/quest/player-quest").text);
    for (const Json& player : players.at("available")) {
        // Points into "quests", which no longer grows from here on, so the pointer stays valid.
        const Json* balance = nullptr;
        for (const Json& quest : quests) {
            if (quest.at("quest_id") == player.at("quest_id")) {
                balance = &quest;
            }
        }
        // Ends the test before the null pointer would be used below.
        ASSERT_NE(balance, nullptr) << player.dump();
        for (const Json& state : player.at("conditions_current_achieve")) {
            bool matched = false;
            for (const Json& condition : balance->at("conditions_achieve")) {
                // Id and type have to agree within the same condition; an id from one and a type
                // from another do not count as a match.
                matched = matched || (condition.at("condition_id") == state.at("condition_id") &&
                                      condition.at("condition_type") == state.at("condition_type"));
            }
            EXPECT_TRUE(matched) << state.dump();
        }
    }
}

}  // namespace quest_answers_tests
}  // namespace fd::localserver
