#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/CityAnswers.h"
#include "localserver/DepositAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace deposit_answers_tests {

using Json = nlohmann::json;

// The sample Town's consumers and what they take.
constexpr int kVilla = 150;    // requires one well (61, level 1)
constexpr int kWell = 155;     // the well
constexpr int kCottage = 156;  // takes a deposit of 2
constexpr int kTerrace = 158;  // a platform: slot 1 a hut, then slot 2 (its parent is 1) a well
constexpr int kHut = 159;
constexpr int kDebris = 181;  // debris of the Town's debris answer, deposit value 1

std::string ReadSample(const std::string& name) {
    std::ifstream file(std::filesystem::path(LocalServer::DefaultDataDir()) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class DepositAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        catalogue = ReadSample("building.json");
        deposits.Register(
            routes,
            {[this] { return catalogue; }, [this](int id) { return city.FindBuilding(id); },
             [this](int id) { return city.RemoveBuilding(id); },
             [this](int id, const std::string& key, const std::string& value) {
                 return city.SetBuildingMember(id, key, value);
             },
             [this](int id) { return city.FindDebris(id); }, [this](int id) { return city.RemoveDebris(id); },
             [this](int sector, int amount) { return city.AddLockedSectorDeposit(sector, amount); },
             [this](const std::string& worths) { credited.push_back(worths); }});
    }

    std::optional<RouteAnswer> Use(int used, const std::string& targetType, int target,
                                   std::optional<int> slot = std::nullopt) {
        Parameters parameters = {{"source_x", "1"},
                                 {"source_y", "2"},
                                 {"bss_id", "1"},
                                 {"action", "use"},
                                 {"target_type", targetType}};
        if (slot) {
            parameters.emplace_back("requirement_id", std::to_string(*slot));
        }
        parameters.emplace_back("target_id", std::to_string(target));
        const Headers headers;
        return routes.Answer({"PUT", "/v1/user/building/" + std::to_string(used), parameters, headers});
    }

    Json Record(int mapId) const {
        const auto found = city.FindBuilding(mapId);
        return found ? Json::parse(*found) : Json();
    }

    std::string catalogue;
    CityAnswers city;
    DepositAnswers deposits;
    Routes routes;
    std::vector<std::string> credited;  // the worths credited to the player, one list per credit
};

// A delivered building marks the consumer's open requirement and leaves its map; a second one of
// the same kind finds nothing open.
TEST_F(DepositAnswersTest, ARequiredBuildingMarksItsRequirementAndLeavesTheMap) {
    const auto answer = Use(kWell, "2", kVilla);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 200) << answer->text;
    const Json villa = Record(kVilla);
    ASSERT_TRUE(villa.contains("requirements"));
    EXPECT_EQ(villa["requirements"][0]["status"], 1);
    EXPECT_TRUE(Record(kWell).is_null()) << "the well is used up";
    // The other villa of the same type keeps its own open requirement.
    EXPECT_FALSE(Record(157).contains("requirements"));
}

// A paid deposit grows the dwelling's paid amount up to its total, and the debris is gone from the
// debris answer.
TEST_F(DepositAnswersTest, ADepositGrowsThePaidAmountAndTakesTheProviderOff) {
    const auto answer = Use(kDebris, "3", kCottage);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 200) << answer->text;
    EXPECT_EQ(Record(kCottage)["deposit_actual_amount"], 1);
    EXPECT_FALSE(city.FindDebris(kDebris).has_value());
}

// A platform's slot takes the building's map id and credits the slot's reward (15 coins); the
// building stays in the map answer as part of the platform. The same slot again is refused and
// credits nothing more.
TEST_F(DepositAnswersTest, APlatformSlotKeepsTheBuildingAsPartOfThePlatform) {
    const auto answer = Use(kHut, "4", kTerrace, 1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 200) << answer->text;
    const Json slot = Record(kTerrace)["platform_requirements"][0];
    EXPECT_EQ(slot["status"], 1);
    EXPECT_EQ(slot["source_building_id"], kHut);
    EXPECT_FALSE(Record(kHut).is_null());
    ASSERT_EQ(credited.size(), 1U);
    EXPECT_EQ(Json::parse(credited[0]), Json::parse(R"([{"type": 20, "id": 0, "amount": 15, "level": 0}])"));

    const auto again = Use(kHut, "4", kTerrace, 1);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->status, 409) << again->text;
    EXPECT_EQ(credited.size(), 1U);
}

// A locked sector's deposit adds the provider's value to the sector and takes the provider off.
TEST_F(DepositAnswersTest, ALockedSectorDepositIsAddedToTheSector) {
    const auto answer = Use(kDebris, "1", 2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 200) << answer->text;
    EXPECT_FALSE(city.FindDebris(kDebris).has_value());
    const Json sectors =
        Json::parse(city.Handle("GET", "/v1/user/locked-sector/1", {}, {{"city-id", "1"}})->text);
    bool found = false;
    for (const Json& entry : sectors["locked_sectors"]) {
        if (entry["map_sub_sector"]["id"] == 2) {
            found = true;
            EXPECT_EQ(entry["deposit_actual_amount"], 2);
        }
    }
    EXPECT_TRUE(found);
}

// Refusals answer an error status and change nothing.
TEST_F(DepositAnswersTest, RefusalsChangeNothing) {
    struct Row {
        const char* name;
        int used;
        const char* targetType;
        int target;
        std::optional<int> slot;
        int status;
    };
    const std::vector<Row> rows = {
        {"an unknown consumer", kWell, "2", 9999, std::nullopt, 404},
        {"an unknown used object", 9999, "2", kVilla, std::nullopt, 404},
        {"a building the consumer does not require", kHut, "2", kVilla, std::nullopt, 409},
        {"a deposit into a house that takes none", kDebris, "3", kVilla, std::nullopt, 409},
        {"an unknown locked sector", kDebris, "1", 99, std::nullopt, 404},
        {"a slot of another building type", kWell, "4", kTerrace, 1, 409},
        {"a slot that does not exist", kHut, "4", kTerrace, 7, 409},
        {"a slot without its id", kHut, "4", kTerrace, std::nullopt, 400},
        {"an unknown platform", kHut, "4", 9999, 1, 404},
    };
    const std::string before =
        city.Handle("GET", "/v1/user/map", {{"type", "1"}, {"player_id", "1"}}, {})->text;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto answer = Use(row.used, row.targetType, row.target, row.slot);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, row.status) << answer->text;
    }
    EXPECT_EQ(city.Handle("GET", "/v1/user/map", {{"type", "1"}, {"player_id", "1"}}, {})->text, before);
    EXPECT_TRUE(city.FindDebris(kDebris).has_value());
    EXPECT_TRUE(credited.empty()) << "a refused slot credits no reward";
    // Other actions and target types are not these answers'.
    const Headers headers;
    EXPECT_FALSE(
        routes.Answer({"PUT", "/v1/user/building/155", {{"action", "rotate"}}, headers}).has_value());
    EXPECT_FALSE(
        routes.Answer({"PUT", "/v1/user/building/155", {{"action", "use"}, {"target_type", "9"}}, headers})
            .has_value());
}

}  // namespace deposit_answers_tests
}  // namespace fd::localserver::test
