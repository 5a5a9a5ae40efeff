#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localserver/FoodSupplyAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::food_supply_answers_tests {

using Json = nlohmann::json;

constexpr std::string_view kConfig =
    R"({"food_supply": {"unlock_level": 2, "products": [{"id": 20, "duration": 40}, {"id": 21, "duration": 50}]}})";

// The sample food supply over a profile of 10 premium coins, 5 wheat and a flour, the food supply
// building 205 and a house 101, and a clock the test moves.
class FoodSupplyAnswersTest : public ::testing::Test {
public:
    FoodSupplyAnswersTest() {
        std::string error;
        loaded = answers.Load(LocalServer::DefaultDataDir(), error);
        FoodSupplyAnswers::Sources sources;
        sources.now = [this] { return now; };
        sources.config = [] { return std::string(kConfig); };
        sources.findBuilding = [](int mapId) -> std::optional<std::string> {
            if (mapId == 205) {
                return R"({"building_map_id": 205, "building_id": 11, "building_logic_type": 11})";
            }
            if (mapId == 101) {
                return R"({"building_map_id": 101, "building_id": 1, "building_logic_type": 1})";
            }
            return std::nullopt;
        };
        answers.Register(routes, profile, sources);
    }

    RouteAnswer Call(std::string_view method, std::string_view path, const Parameters& parameters = {}) {
        const Headers headers;
        return routes.Answer(RouteRequest{method, path, parameters, headers}).value_or(RouteAnswer{0, {}});
    }
    RouteAnswer Feed(const std::string& meals, const std::string& building = "205") {
        return Call("POST", "/v1/user/food-supply/feeding", {{"building_id", building}, {"meals", meals}});
    }
    Json Bar() { return Json::parse(Call("GET", "/v1/user/food-supply/status").text)["status_bar"]; }
    Json Stored() const { return Json::parse(profile); }

    bool loaded = false;
    std::int64_t now = 1000;
    std::string profile = R"({"premium_coins": 10, "user_products": {"1": 5, "2": 1, "20": 2}})";
    Routes routes;
    FoodSupplyAnswers answers;
};

TEST_F(FoodSupplyAnswersTest, TheDataAndTheTutorialTwinsListTheirOwnRecipes) {
    ASSERT_TRUE(loaded);
    const Json data = Json::parse(Call("GET", "/v1/game/food-supply").text);
    const Json tutorial = Json::parse(Call("GET", "/v1/tutorial/food-supply").text);
    EXPECT_EQ(data["available_products"].size(), 3u);
    ASSERT_EQ(tutorial["available_products"].size(), 1u);
    EXPECT_EQ(tutorial["available_products"][0]["recipe_id"], 10);
    EXPECT_EQ(data["feeding_slots"], tutorial["feeding_slots"]);
    EXPECT_EQ(Bar()["bar_value"], 0);
    EXPECT_EQ(Bar()["bar_max_value"], 100);
}

// Cooking takes the recipe's ingredients from the profile and gives the meal; the tutorial cooking
// takes the tutorial recipe's.
TEST_F(FoodSupplyAnswersTest, CookingTradesTheIngredientsForTheMeal) {
    EXPECT_EQ(Call("POST", "/v1/user/food-supply/cooking", {{"recipe_id", "1"}}).status, 200);
    EXPECT_EQ(Stored()["user_products"]["1"], 3);
    EXPECT_EQ(Stored()["user_products"]["20"], 3);
    EXPECT_EQ(Call("GET", "/v1/tutorial/food-supply/cooking", {{"recipe_id", "10"}}).status, 200);
    EXPECT_EQ(Stored()["user_products"]["1"], 2);
    EXPECT_EQ(Stored()["user_products"]["20"], 4);
    EXPECT_EQ(Call("POST", "/v1/user/food-supply/cooking", {{"recipe_id", "10"}}).status, 404)
        << "a tutorial recipe is not cooked by the normal request";
}

TEST_F(FoodSupplyAnswersTest, ARefusedRequestChangesNothing) {
    struct Row {
        const char* name;
        std::string_view method;
        std::string_view path;
        Parameters parameters;
        int status;
    };
    const std::vector<Row> rows = {
        {"unknown recipe", "POST", "/v1/user/food-supply/cooking", {{"recipe_id", "9"}}, 404},
        {"recipe id no number", "POST", "/v1/user/food-supply/cooking", {{"recipe_id", "x"}}, 400},
        {"missing ingredients", "POST", "/v1/user/food-supply/cooking", {{"recipe_id", "2"}}, 409},
        {"feeding at a house",
         "POST",
         "/v1/user/food-supply/feeding",
         {{"building_id", "101"}, {"meals", "{}"}},
         404},
        {"meals no object",
         "POST",
         "/v1/user/food-supply/feeding",
         {{"building_id", "205"}, {"meals", "[1]"}},
         400},
        {"a locked slot",
         "POST",
         "/v1/user/food-supply/feeding",
         {{"building_id", "205"}, {"meals", R"({"3":20})"}},
         409},
        {"a meal not held",
         "POST",
         "/v1/user/food-supply/feeding",
         {{"building_id", "205"}, {"meals", R"({"1":21})"}},
         409},
        {"a later meal not held",
         "POST",
         "/v1/user/food-supply/feeding",
         {{"building_id", "205"}, {"meals", R"({"1":20,"2":21})"}},
         409},
        {"open slot unlocked",
         "POST",
         "/v1/user/food-supply/feeding/unlock-slot",
         {{"building_id", "205"}, {"slot_id", "1"}},
         409},
        {"unknown slot",
         "POST",
         "/v1/user/food-supply/feeding/unlock-slot",
         {{"building_id", "205"}, {"slot_id", "9"}},
         404},
    };
    const std::string before = profile;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Call(row.method, row.path, row.parameters).status, row.status);
        EXPECT_EQ(profile, before);
        EXPECT_EQ(Bar()["bar_value"], 0);
    }
}

// A meal feeds its calories times its slot's multiplier; a bar that reaches its capacity stays full
// for the buff, refuses feeding meanwhile and starts empty once the buff is over.
TEST_F(FoodSupplyAnswersTest, FeedingFillsTheBarByTheSlotsMultipliersAndStartsTheBuff) {
    const RouteAnswer first = Feed(R"({"2":20})");
    ASSERT_EQ(first.status, 200) << first.text;
    EXPECT_EQ(Json::parse(first.text)["status_bar"]["bar_value"], 60) << "40 calories times 1.5";
    EXPECT_EQ(Json::parse(first.text)["status_bar"]["buff_time_end"], 0);
    EXPECT_EQ(Stored()["user_products"]["20"], 1);
    const RouteAnswer second = Feed(R"({"1":20})");
    EXPECT_EQ(Json::parse(second.text)["status_bar"]["bar_value"], 100) << "capped at the capacity";
    EXPECT_EQ(Json::parse(second.text)["status_bar"]["buff_time_end"], 1000 + 3600);
    EXPECT_FALSE(Stored()["user_products"].contains("20"));
    EXPECT_EQ(Feed("{}").status, 409) << "no feeding while the buff runs";
    now = 1000 + 3600;
    EXPECT_EQ(Bar()["bar_value"], 0);
    EXPECT_EQ(Bar()["buff_time_end"], 0);
}

TEST_F(FoodSupplyAnswersTest, UnlockingASlotChargesItsPremiumCoinsOnce) {
    const RouteAnswer unlocked =
        Call("POST", "/v1/user/food-supply/feeding/unlock-slot", {{"building_id", "205"}, {"slot_id", "3"}});
    ASSERT_EQ(unlocked.status, 200) << unlocked.text;
    EXPECT_EQ(Stored()["premium_coins"], 5);
    EXPECT_FALSE(Json::parse(unlocked.text)["feeding_slots"][2]["is_locked"]);
    EXPECT_EQ(
        Call("POST", "/v1/user/food-supply/feeding/unlock-slot", {{"building_id", "205"}, {"slot_id", "3"}})
            .status,
        409);
    EXPECT_EQ(Stored()["premium_coins"], 5);
    EXPECT_EQ(
        Call("POST", "/v1/user/food-supply/feeding/unlock-slot", {{"building_id", "205"}, {"slot_id", "4"}})
            .status,
        409)
        << "8 coins needed, 5 held";
    EXPECT_EQ(Stored()["premium_coins"], 5);
}

}  // namespace fd::localserver::food_supply_answers_tests
