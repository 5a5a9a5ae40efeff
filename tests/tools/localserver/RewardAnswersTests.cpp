#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "localserver/BuildingAnswers.h"
#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/RewardAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace reward_answers_tests {

using Json = nlohmann::json;

// The sample Town's reward box without a timer.
constexpr int kBox = 140;

Json ReadSample(const std::string& name) {
    std::ifstream file(std::filesystem::path(LocalServer::DefaultDataDir()) / name);
    std::stringstream text;
    text << file.rdbuf();
    return Json::parse(text.str());
}

std::string UsedReward(int rewardId, int building, int level, int claimed, int x, int y) {
    return Json{{"reward_id", rewardId},
                {"building_level", level},
                {"building_id", building},
                {"bss_id", 1},
                {"claimed", claimed},
                {"x", x},
                {"y", y}}
        .dump();
}

// The pools and claims over the sample data, with the sample city and catalogue.
class RewardAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        ASSERT_TRUE(rewards.Load(LocalServer::DefaultDataDir(), error)) << error;
        catalogue = ReadSample("building.json").dump();
        rewards.Register(routes, buildings, city,
                         {[this] { return catalogue; },
                          [this](const std::string& worths) { granted.push_back(Json::parse(worths)); },
                          [this](int typeId, int level) { placedBuildings.emplace_back(typeId, level); }});
    }

    RouteAnswer Claim(int objectId, const std::string& used) {
        const Parameters parameters = {{"building_id", std::to_string(objectId)},
                                       {"x", "12"},
                                       {"y", "13"},
                                       {"building_level", "1"},
                                       {"bss_id", "1"},
                                       {"reward", used}};
        const Headers headers;
        const auto answer = routes.Answer({"POST", "/v1/user/building/claim", parameters, headers});
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(RouteAnswer{0, {}});
    }

    std::optional<Json> Box() const {
        const auto found = city.FindBuilding(kBox);
        return found ? std::optional<Json>(Json::parse(*found)) : std::nullopt;
    }

    std::string catalogue;
    std::vector<Json> granted;                         // what each grant added to the wallet
    std::vector<std::pair<int, int>> placedBuildings;  // each building placed: type id, level
    BuildingAnswers buildings;
    CityAnswers city;
    RewardAnswers rewards;
    Routes routes;
};

// The pools are the data file as it stands: entries of both kinds for the debris, gem and box
// types, ids below 900, and only building types and levels the catalogue has.
TEST_F(RewardAnswersTest, ThePoolsAnswerTheSampleFile) {
    const Parameters none;
    const Headers headers;
    const auto answer = routes.Answer({"GET", "/v1/game/building/reward", none, headers});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 200);
    const Json pools = Json::parse(answer->text);
    EXPECT_EQ(pools, ReadSample("building_rewards.json"));

    std::set<std::pair<int, int>> levels;
    const Json catalogueJson = ReadSample("building.json");
    for (const Json& building : catalogueJson["buildings"]) {
        levels.emplace(building["building_id"].get<int>(), building["building_level"].get<int>());
    }
    std::set<int> kinds;
    std::set<int> types;
    bool discovery = false;
    for (const Json& entry : pools) {
        SCOPED_TRACE(entry.dump());
        if (entry["id"].get<int>() >= 900) {
            continue;  // appended by the decoration pools
        }
        kinds.insert(entry["reward_type"].get<int>());
        types.insert(entry["building_id"].get<int>());
        EXPECT_TRUE(levels.contains({entry["building_id"].get<int>(), entry["level"].get<int>()}));
        for (const Json& reward : entry["reward"]) {
            if (reward["type"] == 25) {
                EXPECT_TRUE(levels.contains({reward["id"].get<int>(), reward["level"].get<int>()}));
            }
        }
        for (const Json& group : entry["building_reward"]) {
            discovery = discovery || group["on_discovery"].get<bool>();
            EXPECT_LE(group["min_range"].get<int>(), group["max_range"].get<int>());
            EXPECT_TRUE(
                levels.contains({group["building_id"].get<int>(), group["building_level"].get<int>()}));
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2}));
    EXPECT_EQ(types, (std::set<int>{18, 19, 23, 24}));
    EXPECT_TRUE(discovery);
}

// A claim places a building per claimed record with a new map id, keeps the object's used
// rewards on it while one is left unclaimed, and takes the object off the map with the last one.
TEST_F(RewardAnswersTest, AClaimPlacesTheClaimedBuildingsAndKeepsWhatIsLeft) {
    const RouteAnswer first =
        Claim(kBox, "[" + UsedReward(201, 1, 1, 1, 12, 10) + "," + UsedReward(202, 45, 1, 0, 0, 0) + "]");
    ASSERT_EQ(first.status, 200) << first.text;
    const Json placed = Json::parse(first.text);
    ASSERT_EQ(placed.size(), 1u);
    const Json& model = placed[0]["model"];
    EXPECT_EQ(model["building_id"], 1);
    EXPECT_EQ(model["building_logic_type"], 1);
    EXPECT_EQ(model["building_level"], 1);
    EXPECT_EQ(model["building_position"], (Json{{"x", 12}, {"y", 10}}));
    const int mapId = model["building_map_id"];
    EXPECT_GE(mapId, BuildingAnswers::kFirstMapId);
    EXPECT_TRUE(buildings.Knows(mapId));
    const auto box = Box();
    ASSERT_TRUE(box.has_value()) << "one reward is left to claim";
    ASSERT_EQ((*box)["used_rewards"].size(), 2u);
    EXPECT_EQ((*box)["used_rewards"][1]["claimed"], 0);

    const RouteAnswer last =
        Claim(kBox, "[" + UsedReward(201, 1, 1, 2, 12, 10) + "," + UsedReward(202, 45, 1, 1, 14, 10) + "]");
    ASSERT_EQ(last.status, 200) << last.text;
    const Json second = Json::parse(last.text);
    ASSERT_EQ(second.size(), 1u) << "a record already completed is not placed again";
    EXPECT_EQ(second[0]["model"]["building_id"], 45);
    EXPECT_NE(second[0]["model"]["building_map_id"].get<int>(), mapId);
    EXPECT_FALSE(Box().has_value()) << "nothing is left to claim";
    EXPECT_EQ(placedBuildings, (std::vector<std::pair<int, int>>{{1, 1}, {45, 1}}))
        << "each placing experience credited once";
}

// A house, a platform, the castle and a decoration claim their rewards again later: the last claim
// (also the empty one that ends a cycle) leaves them standing with its records, while the box of
// the test above is used up.
TEST_F(RewardAnswersTest, TheLastClaimLeavesTheKindsWhoseRewardsComeBackStanding) {
    struct Case {
        const char* name;
        int mapId;
        std::string used;
    };
    const Case cases[] = {
        {"the cottage", 156, "[" + UsedReward(910, 61, 1, 1, 12, 10) + "]"},
        {"the cottage's empty claim", 156, "[]"},
        {"the terrace", 158, "[" + UsedReward(911, 0, 0, 1, 0, 0) + "]"},
        {"the castle", 10, "[" + UsedReward(5, 0, 0, 1, 0, 0) + "]"},
        {"a statue", 111, "[" + UsedReward(901, 0, 0, 1, 0, 0) + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteAnswer answer = Claim(c.mapId, c.used);
        ASSERT_EQ(answer.status, 200) << answer.text;
        const auto found = city.FindBuilding(c.mapId);
        ASSERT_TRUE(found.has_value()) << "it stays on its map";
        EXPECT_EQ(Json::parse(*found)["used_rewards"], Json::parse(c.used));
    }
}

// A claimed reward that is no building (its record names building 0: coins, products) places
// nothing; the object keeps its records while another is left to claim.
TEST_F(RewardAnswersTest, AClaimedRewardThatIsNoBuildingPlacesNothing) {
    const RouteAnswer answer =
        Claim(kBox, "[" + UsedReward(30, 0, 0, 1, 0, 0) + "," + UsedReward(30, 45, 1, 0, 0, 0) + "]");
    ASSERT_EQ(answer.status, 200) << answer.text;
    EXPECT_TRUE(Json::parse(answer.text).empty());
    EXPECT_EQ(buildings.ConstructedText(), "[]");
    const auto box = Box();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ((*box)["used_rewards"].size(), 2u);
}

// The Town's free debris (181) claimed: the currencies of the named pool entry of the debris'
// type reach the wallet once per entry, whatever the number of its records; an entry of another
// type grants nothing. Once nothing is left to claim the debris is off the debris answers, so a
// restart does not bring it back; while a record is left it stays.
TEST_F(RewardAnswersTest, ADebrisClaimPaysItsEntrysCurrenciesAndTakesTheDebrisOffItsAnswers) {
    constexpr int kDebris = 181;
    const Json coins = Json::array({{{"type", 20}, {"amount", 20}}});
    const struct {
        const char* name;
        std::string used;
        std::vector<Json> granted;
        bool stays;
    } kCases[] = {
        {"the coins entry", "[" + UsedReward(1, 0, 0, 1, 0, 0) + "]", {coins}, false},
        {"two records of one entry",
         "[" + UsedReward(1, 0, 0, 1, 0, 0) + "," + UsedReward(1, 0, 0, 1, 0, 0) + "]",
         {coins},
         false},
        {"an entry of the box's type", "[" + UsedReward(30, 0, 0, 1, 0, 0) + "]", {Json::array()}, false},
        {"a record left to claim",
         "[" + UsedReward(1, 0, 0, 1, 0, 0) + "," + UsedReward(2, 45, 1, 0, 0, 0) + "]",
         {coins},
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        granted.clear();
        ASSERT_TRUE(city.FindDebris(kDebris).has_value());
        const RouteAnswer answer = Claim(kDebris, c.used);
        ASSERT_EQ(answer.status, 200) << answer.text;
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(city.FindDebris(kDebris).has_value(), c.stays);
    }
}

// A claim the server cannot carry out changes nothing.
TEST_F(RewardAnswersTest, AClaimItCannotCarryOutIsRefused) {
    struct Case {
        const char* name;
        std::string objectId;
        std::string used;
        int status;
    };
    const Case cases[] = {
        {"a building the catalogue lacks", "140",
         "[" + UsedReward(201, 1, 1, 1, 1, 1) + "," + UsedReward(9, 777, 1, 1, 2, 2) + "]", 409},
        {"a level the catalogue lacks", "140", "[" + UsedReward(201, 1, 9, 1, 1, 1) + "]", 409},
        {"rewards that are no list", "140", R"({"reward_id": 1})", 400},
        {"rewards that are no JSON", "140", "[{", 400},
        {"an object id that is no number", "box", "[]", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parameters parameters = {{"building_id", c.objectId}, {"x", "12"},     {"y", "13"},
                                       {"building_level", "1"},     {"bss_id", "1"}, {"reward", c.used}};
        const Headers headers;
        const auto answer = routes.Answer({"POST", "/v1/user/building/claim", parameters, headers});
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, c.status) << answer->text;
        EXPECT_EQ(buildings.ConstructedText(), "[]");
        const auto box = Box();
        ASSERT_TRUE(box.has_value());
        EXPECT_FALSE(box->contains("used_rewards"));
    }
}

}  // namespace reward_answers_tests
}  // namespace fd::localserver::test
