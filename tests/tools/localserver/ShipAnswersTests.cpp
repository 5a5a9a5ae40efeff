#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "localserver/LocalServer.h"
#include "localserver/Routes.h"
#include "localserver/ShipAnswers.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace ship_answers_tests {

using Json = nlohmann::json;

// The sample seaport ("ship.json") over a city of the test's own: the buildings standing by sector,
// type and cell, what was taken and placed, and the timers started.
class ShipAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ships.Load(LocalServer::DefaultDataDir(), error)) << error;
        ShipAnswers::Sources sources;
        sources.findBuildingAt = [this](int sector, int typeId, int x, int y) -> std::optional<int> {
            const auto found = standing.find({sector, typeId, x, y});
            return found != standing.end() ? std::optional<int>(found->second) : std::nullopt;
        };
        sources.removeBuilding = [this](int mapId) { removed.push_back(mapId); };
        sources.place = [this](int typeId, int level, int x, int y, int sector) {
            placed.push_back(typeId);
            return Json{{"id", 900 + static_cast<int>(placed.size())},
                        {"building_id", typeId},
                        {"building_level", level},
                        {"x", x},
                        {"y", y},
                        {"bss_id", sector}}
                .dump();
        };
        sources.startTimer = [this](int action, int shipId) { timers.emplace_back(action, shipId); };
        ships.Register(routes, profile, sources);
    }

    RouteAnswer Ask(const char* method, const char* path, Parameters parameters = {}) {
        const Headers headers;
        const auto answer = routes.Answer({method, path, parameters, headers});
        EXPECT_TRUE(answer.has_value()) << path;
        return answer.value_or(RouteAnswer{0, {}});
    }
    RouteAnswer Send(const std::string& orderId, const std::string& items, const std::string& reward) {
        return Ask("POST", "/v1/user/ship/send",
                   {{"ship_order_id", orderId}, {"item_collection", items}, {"reward", reward}});
    }
    Json LastOrders() { return Json::parse(Ask("GET", "/v1/user/ship").text); }

    // The two statues order 14 asks for, standing on the Town.
    std::map<std::tuple<int, int, int, int>, int> standing = {{{1, 21, 21, 22}, 501}, {{1, 21, 25, 22}, 502}};
    static constexpr const char* kStatues =
        R"({"buildings":[{"x":21,"y":22,"bss_id":1,"building_id":21,"building_level":2},)"
        R"({"x":25,"y":22,"bss_id":1,"building_id":21,"building_level":2}],"products":[]})";
    static constexpr const char* kBenches =
        R"([{"building_id":26,"building_level":1,"x":3,"y":4,"bss_id":1},)"
        R"({"building_id":27,"building_level":1,"x":5,"y":6,"bss_id":2}])";
    std::string profile = R"({"quelt_coins": 100, "premium_coins": 5})";
    std::vector<int> removed;
    std::vector<int> placed;
    std::vector<std::pair<int, int>> timers;
    ShipAnswers ships;
    Routes routes;
};

// The balance is the file's list of ships; the last orders start as the file gives them.
TEST_F(ShipAnswersTest, TheBalanceAndTheLastOrdersAreTheFiles) {
    const Json balance = Json::parse(Ask("GET", "/v1/game/ship").text);
    ASSERT_EQ(balance.size(), 2u);
    EXPECT_EQ(balance[0]["orders"].size(), 5u);
    EXPECT_EQ(LastOrders(), Json::parse(R"([{"ship_id":1,"index":3}])"));
}

// A send takes the buildings at the sent cells, credits the coins of the order, places the reward
// buildings and answers them in reverse, keeps the order as its ship's last and starts timer 6.
TEST_F(ShipAnswersTest, ASendTakesTheBuildingsCreditsAndAnswersTheRewardsInReverse) {
    const RouteAnswer answer = Send("14", kStatues, kBenches);
    ASSERT_EQ(answer.status, 200) << answer.text;
    EXPECT_EQ(removed, (std::vector<int>{501, 502}));
    EXPECT_EQ(Json::parse(profile).value("quelt_coins", 0), 150) << "order 14 pays 50 coins";
    EXPECT_EQ(Json::parse(profile).value("premium_coins", 0), 5);
    EXPECT_EQ(placed, (std::vector<int>{26, 27}));
    const Json made = Json::parse(answer.text);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]["model"]["building_id"], 27) << "the last reward first";
    EXPECT_EQ(made[0]["model"]["bss_id"], 2);
    EXPECT_EQ(made[1]["model"]["building_id"], 26);
    EXPECT_EQ(LastOrders(), Json::parse(R"([{"ship_id":1,"index":4}])"));
    EXPECT_EQ(timers, (std::vector<std::pair<int, int>>{{6, 1}}));
}

// Bad sends change nothing: no map change, no credit, no timer, the last order kept.
TEST_F(ShipAnswersTest, ARefusedSendChangesNothing) {
    struct Row {
        const char* name;
        std::string orderId;
        std::string items;
        std::string reward;
        int status;
    };
    const std::vector<Row> rows = {
        {"an order id that is no number", "14x", kStatues, kBenches, 400},
        {"an item collection that is no JSON", "14", "{buildings", kBenches, 400},
        {"a reward that is no list", "14", kStatues, R"({"a":1})", 400},
        {"an order no ship has", "999", kStatues, kBenches, 404},
        {"a building that stands nowhere", "14",
         R"({"buildings":[{"x":21,"y":22,"bss_id":1,"building_id":21},{"x":1,"y":1,"bss_id":1,"building_id":21}]})",
         kBenches, 409},
    };
    const std::string before = profile;
    for (const Row& row : rows) {
        EXPECT_EQ(Send(row.orderId, row.items, row.reward).status, row.status) << row.name;
    }
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(placed.empty());
    EXPECT_TRUE(timers.empty());
    EXPECT_EQ(profile, before);
    EXPECT_EQ(LastOrders(), Json::parse(R"([{"ship_id":1,"index":3}])"));
}

// A skip keeps the order as its ship's last, is counted and starts timer 7; a bad one changes
// nothing.
TEST_F(ShipAnswersTest, ASkipIsRecordedAndStartsTheSkipTimer) {
    EXPECT_EQ(Ask("POST", "/v1/user/ship/skip", {{"ship_order_id", "22"}}).status, 200);
    EXPECT_EQ(Ask("POST", "/v1/user/ship/skip", {{"ship_order_id", "22"}}).status, 200);
    EXPECT_EQ(ships.SkipsOf(22), 2);
    EXPECT_EQ(LastOrders(), Json::parse(R"([{"ship_id":1,"index":3},{"ship_id":2,"index":2}])"));
    EXPECT_EQ(timers, (std::vector<std::pair<int, int>>{{7, 2}, {7, 2}}));

    EXPECT_EQ(Ask("POST", "/v1/user/ship/skip", {{"ship_order_id", "x"}}).status, 400);
    EXPECT_EQ(Ask("POST", "/v1/user/ship/skip", {{"ship_order_id", "999"}}).status, 404);
    EXPECT_EQ(ships.SkipsOf(999), 0);
    EXPECT_EQ(timers.size(), 2u);
}

}  // namespace ship_answers_tests
}  // namespace fd::localserver::test
