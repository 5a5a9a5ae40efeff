/*
 * Sends mine claims for one sample rock through the route table and checks what is paid, built,
 * stored on the rock and refused. The fixture plays the surrounding game: its callbacks supply the
 * building catalogue and the partitions, act as the wallet and record placed buildings. A claim
 * carries a partition report as JSON text, and the tests compare the answer with the fixture's
 * records and with the rock as the city then holds it.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "localserver/BuildingAnswers.h"
#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/MineAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace mine_answers_tests {

using Json = nlohmann::json;

// The sample Town's rock of type 80 at (22, 20).
constexpr int kRock = 190;

// Copies the whole file as it stands. A file that can't be opened gives an empty text, not an
// error.
std::string ReadSampleText(const std::string& name) {
    std::ifstream file(std::filesystem::path(LocalServer::DefaultDataDir()) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One entry of a partition's reward list. The tests leave x and y at 0 while claimed is 0, and
// give the target cell once claimed is 1. The level is fixed at 1, which is why a placed building
// is recorded as {21, 1}.
std::string Reward(int id, int building, int claimed, int x, int y) {
    return Json{{"id", id}, {"building_id", building}, {"building_level", 1}, {"claimed", claimed}, {"x", x},
                {"y", y}}
        .dump();
}

class MineAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        catalogue = ReadSampleText("building.json");
        mines.Register(routes, buildings, city,
                       {[this] { return catalogue; }, [this] { return city.Partitions(); },
                        [this](const std::string& worths) {
                            // Records the price before deciding, so paid also holds prices that
                            // the wallet then refuses.
                            paid.push_back(worths);
                            int owed = 0;
                            for (const Json& worth : Json::parse(worths)) {
                                owed += worth.value("amount", 0);
                            }
                            // The amounts are summed before this check, so payment is all or
                            // nothing: a price of 5 against 4 coins returns false and leaves the
                            // 4.
                            if (owed > coins) {
                                return false;
                            }
                            coins -= owed;
                            return true;
                        },
                        [this](int typeId, int level) { placedBuildings.emplace_back(typeId, level); }});
    }
    // The defaults name the sample rock, so most tests vary only the partition text; another x or
    // type aims the claim at something that is not there. Status 0 stands for a request no route
    // took.
    RouteAnswer Claim(const std::string& partition, int x = 22, int type = 80) {
        const Parameters parameters = {{"building_id", std::to_string(type)},
                                       {"building_level", "1"},
                                       {"x", std::to_string(x)},
                                       {"y", "20"},
                                       {"bss_id", "1"},
                                       {"partition", partition}};
        const Headers headers;
        const auto answer = routes.Answer({"POST", "/v1/user/building/mine", parameters, headers});
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(RouteAnswer{0, {}});
    }
    // Looks the rock up again on each call, so a test sees its present state; nullopt means it has
    // left the city.
    std::optional<Json> Rock() const {
        const auto found = city.FindBuilding(kRock);
        return found ? std::optional<Json>(Json::parse(*found)) : std::nullopt;
    }

    std::string catalogue;
    BuildingAnswers buildings;
    CityAnswers city;
    MineAnswers mines;
    Routes routes;
    int coins = 100;                                   // the player's wallet
    std::vector<std::string> paid;                     // each price asked of the wallet
    std::vector<std::pair<int, int>> placedBuildings;  // each building placed: type id, level
};

TEST_F(MineAnswersTest, AClaimBuildsTheClaimedRewardsAndKeepsThePartitionAsReported) {
    // Both rewards are still unclaimed, so this report only tells what was drawn. The partition is
    // kept all the same, and the next report with id 10 replaces it.
    const RouteAnswer drawn = Claim(R"({"id": 10, "need_to_delete": 0, "reward": [)" +
                                    Reward(101, 21, 0, 0, 0) + "," + Reward(102, 26, 0, 0, 0) + "]}");
    ASSERT_EQ(drawn.status, 200) << drawn.text;
    EXPECT_EQ(Json::parse(drawn.text), Json::array()) << "a draw report builds nothing";
    EXPECT_TRUE(placedBuildings.empty());

    // Only reward 101 is now claimed, so one building comes back, of type 21 at (30, 31); 102
    // stays unbuilt.
    const RouteAnswer claimed = Claim(R"({"id": 10, "need_to_delete": 0, "reward": [)" +
                                      Reward(101, 21, 1, 30, 31) + "," + Reward(102, 26, 0, 0, 0) + "]}");
    ASSERT_EQ(claimed.status, 200) << claimed.text;
    const Json made = Json::parse(claimed.text);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]["model"].value("building_id", 0), 21);
    EXPECT_EQ(made[0]["model"]["building_position"].value("x", 0), 30);
    EXPECT_EQ(placedBuildings, (std::vector<std::pair<int, int>>{{21, 1}}))
        << "its placing experience is credited";

    const std::optional<Json> rock = Rock();
    ASSERT_TRUE(rock.has_value());
    ASSERT_EQ((*rock)["used_rewards"].size(), 1u) << "one entry per partition, the latest report";
    const Json& used = (*rock)["used_rewards"][0];
    EXPECT_EQ(used.value("id", 0), 10);
    EXPECT_EQ(used.value("index", -1), 0);
    // The stored data names the rock's own type, 80, not the type of the reward that was built.
    EXPECT_EQ(used["data"].value("building_id", 0), 80);
    EXPECT_EQ(used["data"]["reward"][0].value("claimed", -1), 1);
    EXPECT_EQ(used["data"]["reward"][1].value("claimed", -1), 0);
}

// The first report of a partition buys it at its price (partition 10: 5 coins); its later reports,
// and the first report of the next partition at its own price (11: 10 coins), each pay once.
TEST_F(MineAnswersTest, TheFirstReportOfAPartitionPaysItsPrice) {
    const std::string drawn =
        R"({"id": 10, "need_to_delete": 0, "reward": [)" + Reward(101, 21, 0, 0, 0) + "]}";
    ASSERT_EQ(Claim(drawn).status, 200);
    EXPECT_EQ(coins, 95);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(Json::parse(paid[0]), Json::parse(R"([{"type": 20, "id": 0, "amount": 5}])"));

    ASSERT_EQ(
        Claim(R"({"id": 10, "need_to_delete": 0, "reward": [)" + Reward(101, 21, 1, 30, 31) + "]}").status,
        200);
    EXPECT_EQ(coins, 95) << "a later report of the partition pays nothing";
    // An empty reward list still pays, because the price belongs to the partition: 95 - 10 leaves
    // 85.
    ASSERT_EQ(Claim(R"({"id": 11, "need_to_delete": 1, "reward": []})").status, 200);
    EXPECT_EQ(coins, 85);
}

// A wallet short of the price refuses the purchase: no building, no partition kept.
TEST_F(MineAnswersTest, AWalletShortOfThePriceRefusesTheClaim) {
    coins = 4;
    // The claim also asks for a building and for the rock's removal, so the checks below show that
    // a refused payment stops both, along with storing the partition.
    const RouteAnswer refused =
        Claim(R"({"id": 10, "need_to_delete": 1, "reward": [)" + Reward(101, 21, 1, 30, 31) + "]}");
    EXPECT_EQ(refused.status, 409) << refused.text;
    EXPECT_EQ(coins, 4);
    const std::optional<Json> rock = Rock();
    ASSERT_TRUE(rock.has_value()) << "the rock stays";
    EXPECT_FALSE(rock->contains("used_rewards"));
    EXPECT_EQ(Json::parse(buildings.ConstructedText()), Json::array()) << "no reward was built";
}

TEST_F(MineAnswersTest, TheDeleteFlagTakesTheRockOffAndLaterClaimsAreRefused) {
    // Partition 11 is accepted although 10 was never reported. The claimed reward is still built
    // in the same request that removes the rock.
    const RouteAnswer last =
        Claim(R"({"id": 11, "need_to_delete": 1, "reward": [)" + Reward(111, 21, 1, 30, 31) + "]}");
    ASSERT_EQ(last.status, 200) << last.text;
    EXPECT_EQ(Json::parse(last.text).size(), 1u);
    EXPECT_FALSE(Rock().has_value());
    // The same partition is sent again, so the 404 can only come from the rock being gone.
    EXPECT_EQ(Claim(R"({"id": 11, "need_to_delete": 0, "reward": []})").status, 404);
}

TEST_F(MineAnswersTest, BadClaimsAreRefusedAndChangeNothing) {
    struct Row {
        const char* name;
        std::string partition;
        int x;
        int type;
        int status;
    };
    // "[1, 2]" is valid JSON but not an object, hence 400 and not a lookup failure. The last row
    // sets the delete flag, so an unknown building must be caught before the rock is removed.
    const Row rows[] = {
        {"a partition that is no JSON object", "[1, 2]", 22, 80, 400},
        {"no rock of that type at that cell", R"({"id": 10, "need_to_delete": 0, "reward": []})", 23, 80,
         404},
        {"a partition the type lacks", R"({"id": 20, "need_to_delete": 0, "reward": []})", 22, 80, 404},
        {"a building the catalogue lacks",
         R"({"id": 10, "need_to_delete": 1, "reward": [)" + Reward(101, 999, 1, 30, 31) + "]}", 22, 80, 409},
    };
    // The rows share one city, so each must leave the rock untouched for the next; a missing rock
    // ends the test at once.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Claim(row.partition, row.x, row.type).status, row.status);
        const std::optional<Json> rock = Rock();
        ASSERT_TRUE(rock.has_value());
        EXPECT_FALSE(rock->contains("used_rewards"));
    }
}

}  // namespace mine_answers_tests
}  // namespace fd::localserver::test
