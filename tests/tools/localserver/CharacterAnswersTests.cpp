/*
 * Calls CharacterAnswers directly on the server's sample data, after the Load and Register that
 * must come first. The fixture hands it a BuildingAnswers to keep claimed buildings in, a
 * one-building catalogue and a clock that reads a member. Moving that member between requests
 * shows which times are fixed by the first request and which are counted from a claim.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "localserver/BuildingAnswers.h"
#include "localserver/CharacterAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver {
namespace character_answers_tests {

using Json = nlohmann::json;

constexpr std::int64_t kNow = 2'000'000;

// The sample data's character 7 on a server clock the test moves.
class CharacterAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(answers.Load(LocalServer::DefaultDataDir(), error)) << error;
        // The catalogue gives building 21 the logic type 20, which the claimed model must repeat.
        // The clock lambda reads the member at each call, so changing now is enough to move the
        // server's time.
        answers.Register(
            routes, buildings,
            [] { return std::string(R"({"buildings": [{"building_id": 21, "building_logic_type": 20}]})"); },
            [this] { return now; });
    }
    Json Get(int characterId) {
        const auto answer = answers.Handle("GET", "/v1/character/" + std::to_string(characterId), {});
        EXPECT_TRUE(answer.has_value());
        return Json::parse(answer->text);
    }
    // Claims for character 7; the points travel as JSON text inside one string parameter.
    CharacterAnswers::Answer Claim(const std::string& points) {
        return *answers.Handle("POST", "/v1/character/claim", {{"character_id", "7"}, {"points", points}});
    }

    std::int64_t now = kNow;
    BuildingAnswers buildings;
    CharacterAnswers answers;
    Routes routes;
};

// The character's data on the server's clock: its wishes are due from the first request on.
TEST_F(CharacterAnswersTest, TheCharactersDataIsAListOnTheServersClock) {
    const Json list = Get(7);
    ASSERT_EQ(list.size(), 1u);
    const Json& character = list[0];
    EXPECT_EQ(character["object_id"], 7);
    EXPECT_EQ(character["type"], 3);
    EXPECT_EQ(character["claim_amount"], 2);
    EXPECT_EQ(character["energy_cost"], 5);
    EXPECT_EQ(character["cool_down"], kNow);
    ASSERT_EQ(character["wishes"].size(), 2u);
    EXPECT_EQ(character["wishes"][0]["done_at"], kNow);
    EXPECT_EQ(character["wishes"][0]["building"]["id"], 21);
    now += 50;
    EXPECT_EQ(Get(7)[0]["cool_down"], kNow) << "anchored once";
    EXPECT_EQ(Get(99), Json::array());
}

// A claim places the wished buildings at the sent cells with new map ids kept as constructions,
// and answers the next wishes and cooldown; the claimed wishes are gone.
TEST_F(CharacterAnswersTest, AClaimCreatesTheBuildingsAndAnswersTheNextWishes) {
    // Fixes the wishes' times at kNow before the clock moves, so the claim arrives ten seconds
    // after they fall due.
    Get(7);
    now += 10;
    const auto answer =
        Claim(R"([{"id": 1, "x": 4, "y": 5, "building_id": 21, "level": 1}, {"id": 2, "x": 6, "y": 5}])");
    ASSERT_EQ(answer.status, 200) << answer.text;
    const Json body = Json::parse(answer.text);
    ASSERT_EQ(body["buildings"].size(), 2u);
    const Json& model = body["buildings"][1]["model"];
    EXPECT_EQ(model["building_id"], 21);
    EXPECT_EQ(model["building_logic_type"], 20);
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(model["building_position"], (Json{{"x", 6}, {"y", 5}}));
    const int mapId = model["building_map_id"];
    EXPECT_GE(mapId, BuildingAnswers::kFirstMapId);
    // The claimed building is known to the same BuildingAnswers the fixture passed in, not just
    // listed in the reply.
    EXPECT_TRUE(buildings.Knows(mapId));
    // Counted from the claim, not from the first request: 2,000,000 + 10 + 600 = 2,000,610.
    EXPECT_EQ(body["cool_down"], kNow + 10 + 600);
    ASSERT_EQ(body["wishes"].size(), 2u);
    EXPECT_EQ(body["wishes"][0]["id"], 3);
    EXPECT_EQ(body["wishes"][1]["id"], 4);
    EXPECT_EQ(body["wishes"][0]["done_at"], kNow + 10 + 600);
    // The next read must agree with the claim's reply, so the new wishes were kept and not only
    // sent.
    EXPECT_EQ(Get(7)[0]["wishes"], body["wishes"]);
}

// What is refused, with 400 and nothing changed.
TEST_F(CharacterAnswersTest, AClaimOfWhatTheCharacterLacksIsRefused) {
    struct Case {
        const char* name;
        std::string points;
    };
    // All or nothing: in the rows with a repeated wish or a shared cell the first point would do
    // on its own, yet it must not be kept. The rows share one object, so the checks after the loop
    // cover them together.
    for (const Case& c :
         {Case{"unknown wish", R"([{"id": 9, "x": 1, "y": 1}])"},
          Case{"twice the same wish", R"([{"id": 1, "x": 1, "y": 1}, {"id": 1, "x": 2, "y": 1}])"},
          Case{"one cell", R"([{"id": 1, "x": 1, "y": 1}, {"id": 2, "x": 1, "y": 1}])"},
          Case{"no list", R"({"id": 1})"}, Case{"no cell", R"([{"id": 1}])"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Claim(c.points).status, 400);
    }
    EXPECT_EQ(answers.ClaimedBuildings(), 0);
    EXPECT_EQ(Get(7)[0]["wishes"].size(), 2u);
    EXPECT_EQ(
        answers.Handle("POST", "/v1/character/claim", {{"character_id", "8"}, {"points", "[]"}})->status,
        400);
}

}  // namespace character_answers_tests
}  // namespace fd::localserver
