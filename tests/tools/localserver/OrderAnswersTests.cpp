/*
 * Sends requests to the order routes and checks what they change: the slot history, the profile's
 * coins, the sample city and the started timers. The fixture registers OrderAnswers on a Routes
 * table and joins it to CityAnswers and BuildingAnswers through callbacks, so a building handed
 * over really leaves the loaded city. The timer callback just records its arguments. SetUp loads
 * the city, the slots and the profile before it registers the routes; the tests then post requests
 * and read the shared members afterwards.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "localserver/BuildingAnswers.h"
#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/OrderAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace order_answers_tests {

using Json = nlohmann::json;

// Nothing checks the stream, so a file that cannot be opened gives an empty string and no error.
std::string ReadSampleText(const std::string& name) {
    std::ifstream file(std::filesystem::path(LocalServer::DefaultDataDir()) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The sample slots of "orders.json" over the sample Town: the bench 115 (type 26) stands at
// (29, 22).
class OrderAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs over a
        // city that did not load.
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        slots = ReadSampleText("orders.json");
        profile = Json{{"quelt_coins", 100}, {"premium_coins", 5}}.dump();
        // The callbacks capture the fixture and use its members at the time of the call, so a
        // building removed by one request is gone for the next. Coins() sees a payment because the
        // order answers write to this same profile string.
        orders.Register(routes, profile,
                        {[this] { return slots; },
                         [this](int sector, int typeId, int x, int y) {
                             return city.FindBuildingAt(sector, typeId, x, y);
                         },
                         [this](int mapId) { city.RemoveBuilding(mapId); },
                         [this](int typeId, int level, int x, int y, int sector) {
                             return buildings.RecordText(buildings.Place(typeId, 20, level, x, y, sector));
                         },
                         [this](int action, int slotId) { timers.emplace_back(action, slotId); }});
    }

    // A path that no route takes fails the expectation and gives status 0, which no test expects,
    // so the caller never reads an empty optional.
    RouteAnswer Post(const std::string& path, const Parameters& parameters) {
        const Headers headers;
        const auto answer = routes.Answer({"POST", path, parameters, headers});
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(RouteAnswer{0, ""});
    }
    Json History() {
        const Headers headers;
        const Parameters none;
        return Json::parse(routes.Answer({"GET", "/v1/user/orders", none, headers}).value().text);
    }
    // The default -1 keeps a missing balance apart from a balance of zero.
    int Coins() const { return Json::parse(profile).value("quelt_coins", -1); }

    // The order of the pairs matters: the refusal test overwrites order_id as element 0 and
    // order_index as element 5.
    static Parameters Send(const std::string& items, const std::string& reward) {
        return {{"order_id", "2"},           {"item_collection", items},
                {"reward", reward},          {"order_requirement_id", "201"},
                {"order_reward_id", "2001"}, {"order_index", "1"}};
    }

    Routes routes;
    BuildingAnswers buildings;
    CityAnswers city;
    OrderAnswers orders;
    std::string slots;
    std::string profile;
    std::vector<std::pair<int, int>> timers;
};

// The report, the send and the claim of a Before order each add to the slot's history; the send
// takes the bench and starts the order timer, the claim pays and answers the reward buildings with
// new ids in the reverse order of "reward".
TEST_F(OrderAnswersTest, AReportASendAndAClaimMakeTheSlotsHistory) {
    EXPECT_EQ(History(), Json::array());
    ASSERT_EQ(
        Post("/v1/user/orders/send",
             {{"displayed_order", R"({"OrderLoadModel":[{"order_id":2,"order_index":1,)"
                                  R"("order_requirement_id":201,"order_reward_id":2001,"status":0}]})"}})
            .status,
        200);
    // Type, sector and position must match the bench in the sample city, since the lookup goes
    // through FindBuildingAt. The reward "null" makes this call the handover and not the claim.
    const std::string bench =
        R"({"buildings":[{"x":29,"y":22,"bss_id":1,"building_id":26,"building_level":2}],)"
        R"("products":[],"displayedOrder":[],"requirementId":201,"rewardId":2001,"index":1})";
    ASSERT_EQ(Post("/v1/user/orders/send", Send(bench, "null")).status, 200);
    EXPECT_FALSE(city.FindBuildingAt(1, 26, 29, 22).has_value()) << "the bench was handed over";
    EXPECT_EQ(timers, (std::vector<std::pair<int, int>>{{9, 2}}));
    EXPECT_EQ(Coins(), 100) << "a Before order pays at its claim";

    // The claim uses the same route as the send; it hands nothing over and carries a reward list
    // instead.
    const std::string none = R"({"buildings":[],"products":[],"displayedOrder":[],"requirementId":201,)"
                             R"("rewardId":2001,"index":1})";
    // Both rewards are the same building at the same level, so the positions x 3 and x 7 are what
    // tells them apart in the answer.
    const std::string placed =
        R"([{"reward_id":0,"building_level":1,"building_id":21,"bss_id":1,"claimed":2,"x":3,"y":4},)"
        R"({"reward_id":0,"building_level":1,"building_id":21,"bss_id":1,"claimed":2,"x":7,"y":8}])";
    const RouteAnswer claim = Post("/v1/user/orders/send", Send(none, placed));
    ASSERT_EQ(claim.status, 200) << claim.text;
    const Json made = Json::parse(claim.text);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]["model"]["building_position"]["x"], 7) << "the answer lists them in reverse";
    EXPECT_EQ(made[1]["model"]["building_position"]["x"], 3);
    EXPECT_NE(made[0]["model"]["building_map_id"], made[1]["model"]["building_map_id"]);
    // The slot's reward is 20 coins: 100 at the start, still 100 after the send, 120 after the
    // claim.
    EXPECT_EQ(Coins(), 120);

    const Json history = History();
    ASSERT_EQ(history.size(), 3u);
    std::vector<std::pair<int, int>> statuses;  // status, total count
    for (const Json& entry : history) {
        statuses.emplace_back(entry["status"].get<int>(), entry["total_count"].get<int>());
    }
    // The entries stand in the order of the requests: report 1, send 2, claim 3. The total count
    // rises from 0 to 1 at the claim.
    EXPECT_EQ(statuses, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 1}}));
}

// A building handed over that stands nowhere, an unknown slot and parameters that are no numbers
// are refused and change nothing; a skip adds a skipped entry and starts the skip timer.
TEST_F(OrderAnswersTest, RefusalsChangeNothingAndASkipStartsItsTimer) {
    // Differs from the accepted bench in its position alone, so the 409 comes from the failed
    // lookup at (1, 1).
    const std::string elsewhere =
        R"({"buildings":[{"x":1,"y":1,"bss_id":1,"building_id":26,"building_level":2}],)"
        R"("products":[],"displayedOrder":[],"requirementId":201,"rewardId":2001,"index":1})";
    EXPECT_EQ(Post("/v1/user/orders/send", Send(elsewhere, "null")).status, 409);
    Parameters unknown = Send(elsewhere, "null");
    // The building still stands nowhere, yet the answer is 404 and not 409: the unknown slot
    // decides first.
    unknown[0].second = "77";
    EXPECT_EQ(Post("/v1/user/orders/send", unknown).status, 404);
    Parameters broken = Send(elsewhere, "null");
    broken[5].second = "one";
    EXPECT_EQ(Post("/v1/user/orders/send", broken).status, 400);
    EXPECT_EQ(History(), Json::array());
    EXPECT_TRUE(timers.empty());

    EXPECT_EQ(Post("/v1/user/orders/skip", {{"order_id", "1"},
                                            {"order_requirement_id", "101"},
                                            {"order_reward_id", "1001"},
                                            {"order_index", "1"}})
                  .status,
              200);
    const Json history = History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["status"], 4);
    EXPECT_EQ(history[0]["order_requirement_id"], 101);
    // The skip timer is action 10 for slot 1, where the send started action 9 for slot 2.
    EXPECT_EQ(timers, (std::vector<std::pair<int, int>>{{10, 1}}));
}

}  // namespace order_answers_tests
}  // namespace fd::localserver::test
