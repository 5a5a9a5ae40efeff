/*
 * Checks that a repair raises a building of the sample city to its next level, and that a ruin at
 * its last level is replaced by a pool reward or removed. RepairAnswers works on the fixture's
 * CityAnswers and gets the catalogue, the pools and the player's level through callbacks. A repair
 * starts from a request on Routes or from the end of a timer, and the tests read the result back
 * from the city. The city has to be loaded before a repair is sent.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/RepairAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace repair_answers_tests {

using Json = nlohmann::json;

// These are map ids of buildings in the sample town, not the building types of the catalogue.
constexpr int kCastle = 10;
constexpr int kRuin = 170;
constexpr int kWellRuin = 171;

// The repairs over the sample city and catalogue.
class RepairAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        std::ifstream file(std::filesystem::path(LocalServer::DefaultDataDir()) / "building.json");
        std::stringstream text;
        text << file.rdbuf();
        catalogue = text.str();
        // The callbacks return the members as they are at the time of the call, so a test can
        // change "pools" and "playerLevel" after the registration.
        repairs.Register(
            routes, city,
            {[this] { return catalogue; }, [this] { return pools; }, [this] { return playerLevel; }});
    }

    // Takes the id as text so that a test can also send one that is no number.
    RouteAnswer Repair(const std::string& id) {
        const Parameters parameters = {{"id", id}};
        const Headers headers;
        const auto answer = routes.Answer({"POST", "/v1/user/building-repair", parameters, headers});
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(RouteAnswer{0, {}});
    }
    // Gives a parsed copy of the record as it is now. It does not follow later repairs, so the
    // tests call it again after each one.
    std::optional<Json> Building(int mapId) const {
        const auto found = city.FindBuilding(mapId);
        return found ? std::optional<Json>(Json::parse(*found)) : std::nullopt;
    }

    std::string catalogue;
    // The well ruin's pool (type 73 at level 1): one statue (21, level 1) for players of levels 0 to 99.
    std::string pools =
        R"([{"id": 932, "building_id": 73, "level": 1, "player_level_from": 0, "player_level_to": 99,
             "weight": 1, "reward": [{"type": 25, "id": 21, "amount": 1, "level": 1}]}])";
    int playerLevel = 0;
    CityAnswers city;
    RepairAnswers repairs;
    Routes routes;
};

// A repair raises the building one level with that level's kind and open requirements, unlocked;
// the ruin's repairs take it through its second ruin level to the restored house.
TEST_F(RepairAnswersTest, ARepairRaisesTheBuildingToItsNextLevelsRecord) {
    // Checked first because the lines below dereference the optional.
    ASSERT_TRUE(Building(kCastle).has_value());
    EXPECT_TRUE(Building(kCastle)->value("lock", false));
    const RouteAnswer castle = Repair(std::to_string(kCastle));
    EXPECT_EQ(castle.status, 200);
    EXPECT_EQ(castle.text, "{}");
    const Json repaired = *Building(kCastle);
    EXPECT_EQ(repaired.value("building_level", -1), 1);
    EXPECT_EQ(repaired.value("building_logic_type", -1), 5);
    // The defaults are the opposite of the expected values, so a record that lacks the field fails
    // too.
    EXPECT_FALSE(repaired.value("lock", true));
    EXPECT_FALSE(repaired.value("free_repair", true));
    EXPECT_TRUE(repaired["requirements"].is_null()) << "the repaired level requires nothing";

    EXPECT_EQ(Repair(std::to_string(kRuin)).status, 200);
    // The ruin is now at level 2 and still a ruin of kind 45. Its new requirement names building
    // 75 with status 0, which is still open.
    Json ruin = *Building(kRuin);
    EXPECT_EQ(ruin.value("building_level", -1), 2);
    EXPECT_EQ(ruin.value("building_logic_type", -1), 45);
    ASSERT_EQ(ruin["requirements"].size(), 1u);
    EXPECT_EQ(ruin["requirements"][0].value("building_id", -1), 75);
    EXPECT_EQ(ruin["requirements"][0].value("status", -1), 0);

    // Just the action decides here: 2 leaves the ruin alone, while 5 for the same map id raises it
    // from level 2 to 3 as a request would.
    repairs.OnTimerEnded(2, kRuin);
    EXPECT_EQ(Building(kRuin)->value("building_level", -1), 2) << "a merge timer repairs nothing";
    repairs.OnTimerEnded(5, kRuin);
    ruin = *Building(kRuin);
    EXPECT_EQ(ruin.value("building_level", -1), 3);
    EXPECT_EQ(ruin.value("building_logic_type", -1), 1);
}

// A ruin at its last level becomes, on its cell and under its map id, the first reward of the
// heaviest pool entry the player's level opens; without one, or with one the catalogue lacks, it
// leaves its map.
TEST_F(RepairAnswersTest, ALastLevelBecomesItsPoolsDrawOrLeavesTheMap) {
    // The entries differ in the level of the reward, 1, 2 or 3, so the level of the drawn building
    // tells which entry was taken.
    const std::string entry = R"({"id": 913, "building_id": 73, "level": 1, "player_level_from": 0,
                                  "player_level_to": 99, "weight": 1, "reward": [{"type": 25, "id": 21,
                                  "amount": 1, "level": 1}]})";
    const std::string heavier = R"({"id": 914, "building_id": 73, "level": 1, "player_level_from": 0,
                                    "player_level_to": 99, "weight": 3, "reward": [{"type": 25, "id": 21,
                                    "amount": 1, "level": 2}]})";
    const std::string later = R"({"id": 915, "building_id": 73, "level": 1, "player_level_from": 5,
                                  "player_level_to": 99, "weight": 9, "reward": [{"type": 25, "id": 21,
                                  "amount": 1, "level": 3}]})";
    const std::string unknown = R"({"id": 916, "building_id": 73, "level": 1, "player_level_from": 0,
                                    "player_level_to": 99, "weight": 1, "reward": [{"type": 25, "id": 9999,
                                    "amount": 1, "level": 1}]})";
    // One draw: the pools and the player's level that go in, and the level of the statue that
    // should come out.
    struct Row {
        const char* name;
        std::string pools;
        int playerLevel;
        int drawnLevel;  // 0: the ruin leaves
    };
    // The "later" entry has the greatest weight, 9, but opens at player level 5. At level 4 it is
    // passed over and the entry of weight 1 gives level 1; at level 5 it counts, as the lower
    // bound is included, and gives level 3. In the last three rows nothing can be placed, so the
    // ruin leaves the map.
    const std::vector<Row> rows = {
        {"one entry", "[" + entry + "]", 0, 1},
        {"the heaviest of two", "[" + entry + "," + heavier + "]", 0, 2},
        {"an entry the player's level does not open yet", "[" + entry + "," + later + "]", 4, 1},
        {"the entry the player's level opens", "[" + entry + "," + later + "]", 5, 3},
        {"no entry", "[]", 0, 0},
        {"a building the catalogue lacks", "[" + unknown + "]", 0, 0},
        {"pools that are no list", "{}", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        // The row before has replaced or removed the ruin, so the city is loaded again to put it
        // back.
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        pools = row.pools;
        playerLevel = row.playerLevel;
        // Read before the repair, because its position is compared with that of the building that
        // takes its place.
        const Json ruin = *Building(kWellRuin);
        // The answer is 200 even when the ruin leaves the map; an empty pool is not a refusal.
        EXPECT_EQ(Repair(std::to_string(kWellRuin)).status, 200);
        const std::optional<Json> drawn = Building(kWellRuin);
        if (row.drawnLevel == 0) {
            EXPECT_FALSE(drawn.has_value());
            continue;
        }
        ASSERT_TRUE(drawn.has_value());
        EXPECT_EQ(drawn->value("building_id", -1), 21);
        EXPECT_EQ(drawn->value("building_level", -1), row.drawnLevel);
        EXPECT_EQ(drawn->value("building_logic_type", -1), 20);
        EXPECT_EQ((*drawn)["building_position"], ruin["building_position"]);
        EXPECT_TRUE((*drawn)["requirements"].is_null()) << "a statue requires nothing";
    }
}

// An id that is no number is refused, and a building that stands nowhere is left to the building
// answers; neither changes anything.
TEST_F(RepairAnswersTest, BadIdsAreRefused) {
    // Kept as text to show afterwards that the refused requests left the castle's record as it
    // was.
    const std::string before = city.FindBuilding(kCastle).value_or("");
    EXPECT_EQ(Repair("ten").status, 400);
    EXPECT_EQ(Repair("").status, 400);
    const Parameters unknown = {{"id", "99999"}};
    const Headers none;
    // Goes to the routes directly, since Repair() expects an answer and would fail. No value means
    // that the repair route passes the request on, where a bad id is answered with 400.
    EXPECT_FALSE(routes.Answer({"POST", "/v1/user/building-repair", unknown, none}).has_value())
        << "left to the building answers";
    EXPECT_EQ(city.FindBuilding(kCastle).value_or(""), before);

    const Parameters nothing;
    // The path is answered for POST; a GET on it finds no route here.
    EXPECT_FALSE(routes.Answer({"GET", "/v1/user/building-repair", nothing, none}).has_value());
}

}  // namespace repair_answers_tests
}  // namespace fd::localserver::test
