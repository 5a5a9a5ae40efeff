/*
 * Sends split requests through the route table and checks the answer, the city, the wallet and the
 * count of new buildings together. The fixture loads the sample city, then registers the split
 * handler with callbacks into its own members: one hands out the catalogue text, one looks a
 * building up in the city and one removes it there. The price is taken from the profile text that
 * the fixture holds, so a test sets the wallet by assigning that text and reads it back after the
 * request. Refused splits are checked against the same state as successful ones.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/BuildingAnswers.h"
#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/Routes.h"
#include "localserver/SplitAnswers.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace split_answers_tests {

using Json = nlohmann::json;

// The sample Town's level-2 mill (type 3) at (17, 24), split for 30 coins; statue 111 is of level 2
// without a split configuration, villa 150 of level 1.
constexpr int kMill = 230;
// The success test expects 100 - 30 = 70 coins left, and the short wallet of the refusals holds
// 29, one coin under the price.
constexpr int kSplitPrice = 30;

// A file that cannot be opened gives an empty text and no error here.
std::string ReadSampleText(const std::string& name) {
    std::ifstream file(std::filesystem::path(LocalServer::DefaultDataDir()) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The points travel as JSON text in a single request parameter. Their order counts: the first new
// mill is expected at 14,26 and the second at 17,27.
const std::string kTwoCells = R"([{ "x": 14, "y": 26},{ "x": 17, "y": 27}])";

class SplitAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here keeps gtest from running the test body on a city that was not
        // loaded.
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        catalogue = ReadSampleText("building.json");
        profile = Json{{"quelt_coins", 100}, {"premium_coins", 5}}.dump();
        // The callbacks capture the fixture and read its members when a request arrives, so a
        // profile or city changed after this call is what the next split sees.
        splits.Register(routes, buildings, profile,
                        {[this] { return catalogue; }, [this](int mapId) { return city.FindBuilding(mapId); },
                         [this](int mapId) { city.RemoveBuilding(mapId); }});
    }

    // The defaults describe a split that succeeds for the mill, so a refusal row needs to alter
    // one thing. The source cell stays 17,24 whichever building is named.
    RouteAnswer Split(int mapId, const std::string& points = kTwoCells, const std::string& sector = "1") {
        const Parameters parameters = {{"action", "split"},
                                       {"source_x", "17"},
                                       {"source_y", "24"},
                                       {"points", points},
                                       {"bss_id", sector}};
        const Headers headers;
        const auto answer =
            routes.Answer({"PUT", "/v1/user/building/" + std::to_string(mapId), parameters, headers});
        EXPECT_TRUE(answer.has_value());
        // Status 0 equals none of the expected ones, so a request without a route fails the
        // caller's check too and no empty optional is read.
        return answer.value_or(RouteAnswer{0, ""});
    }
    // The fallback of -1 keeps a lost member from passing for an empty wallet.
    int Coins() const { return Json::parse(profile).value("quelt_coins", -1); }

    Routes routes;
    BuildingAnswers buildings;
    CityAnswers city;
    SplitAnswers splits;
    std::string catalogue;
    std::string profile;
};

// The mill leaves the map and two mills of level 1 stand at the points with new ids; the price is
// charged once.
TEST_F(SplitAnswersTest, ASplitReplacesTheBuildingByTwoOfTheLevelBelowAtThePoints) {
    const RouteAnswer answer = Split(kMill);
    // Stops before the parse below, which throws on a body that is not JSON.
    ASSERT_EQ(answer.status, 200) << answer.text;
    const Json made = Json::parse(answer.text);
    ASSERT_EQ(made.size(), 2u);
    std::vector<std::string> cells;
    for (const Json& entry : made) {
        const Json& model = entry["model"];
        EXPECT_EQ(model["building_id"], 3);
        EXPECT_EQ(model["building_level"], 1);
        EXPECT_EQ(model["building_logic_type"], 2);
        EXPECT_GE(model["building_map_id"].get<int>(), BuildingAnswers::kFirstMapId);
        cells.push_back(std::to_string(model["building_position"]["x"].get<int>()) + "," +
                        std::to_string(model["building_position"]["y"].get<int>()));
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"14,26", "17,27"}));
    EXPECT_NE(made[0]["model"]["building_map_id"], made[1]["model"]["building_map_id"]);
    EXPECT_FALSE(city.FindBuilding(kMill).has_value());
    EXPECT_EQ(Coins(), 100 - kSplitPrice);
    // Only buildings made by requests are counted here: the count is 0 in the refusal test while
    // the sample mill still stands, so 2 means both new mills.
    EXPECT_EQ(buildings.CountOf(3), 2);
}

// Every refusal changes nothing: the building stands, the wallet is whole.
TEST_F(SplitAnswersTest, AnImpossibleSplitIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        int mapId;
        std::string points;
        std::string sector;
        int coins;
        int status;
    };
    // The statuses tell three reasons apart: 404 for a building that is not there, 400 for points
    // of the wrong shape, 409 for a readable request that cannot be carried out. An empty list is
    // still a list, so it gives 409.
    const std::vector<Case> cases = {
        {"a building that stands nowhere", 999, kTwoCells, "1", 100, 404},
        {"a building of level 1", 150, kTwoCells, "1", 100, 409},
        {"a building without a split configuration", 111, kTwoCells, "1", 100, 409},
        {"another sector", kMill, kTwoCells, "3", 100, 409},
        {"one cell", kMill, R"([{ "x": 14, "y": 26}])", "1", 100, 409},
        {"no cells", kMill, "[]", "1", 100, 409},
        {"points that are no cell list", kMill, R"({"x": 1})", "1", 100, 400},
        {"a cell without y", kMill, R"([{ "x": 14},{ "x": 17, "y": 27}])", "1", 100, 400},
        {"a wallet short of the price", kMill, kTwoCells, "1", kSplitPrice - 1, 409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own wallet, so the comparison below is with that row's coins and not
        // with what an earlier row left.
        profile = Json{{"quelt_coins", c.coins}, {"premium_coins", 5}}.dump();
        const RouteAnswer answer = Split(c.mapId, c.points, c.sector);
        EXPECT_EQ(answer.status, c.status) << answer.text;
        EXPECT_TRUE(city.FindBuilding(kMill).has_value());
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(buildings.CountOf(3), 0);
    }
}

// A refusal asked for answers the next split alone; the one after goes through.
TEST_F(SplitAnswersTest, ARefusalAskedForFailsOnlyTheNextSplit) {
    splits.RefuseNextSplit("the split failed");
    const RouteAnswer refused = Split(kMill);
    EXPECT_EQ(refused.status, 500);
    EXPECT_NE(refused.text.find("the split failed"), std::string::npos);
    EXPECT_TRUE(city.FindBuilding(kMill).has_value());
    EXPECT_EQ(Coins(), 100);
    // This passes only if the refusal was used up by the first request and left the mill and the
    // coins in place.
    EXPECT_EQ(Split(kMill).status, 200);
}

}  // namespace split_answers_tests
}  // namespace fd::localserver::test
