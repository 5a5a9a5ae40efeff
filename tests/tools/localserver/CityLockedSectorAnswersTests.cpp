#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace city_locked_sector_answers_tests {

using Json = nlohmann::json;

// The sample city's locked sectors as each way of opening them leaves them for the next start.
class CityLockedSectorAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
    }

    CityAnswers::Answer Call(const std::string& method, const std::string& path,
                             const Parameters& parameters = {}) {
        const auto answer = city.Handle(method, path, parameters, {{"city-id", "1"}});
        EXPECT_TRUE(answer.has_value()) << path;
        return answer.value_or(CityAnswers::Answer{0, {}});
    }
    CityAnswers::Answer Unlock(int id) {
        return Call("PUT", "/v1/user/locked-sector/" + std::to_string(id),
                    {{"sectorID", std::to_string(id)}});
    }
    // The locked sectors the next start gets, as id -> level.
    std::map<int, int> Listed() {
        std::map<int, int> listed;
        const Json answer = Json::parse(Call("GET", "/v1/user/locked-sector/1").text);
        for (const Json& entry : answer["locked_sectors"]) {
            listed[entry["map_sub_sector"]["id"].get<int>()] = entry["level"].get<int>();
        }
        return listed;
    }

    CityAnswers city;
};

TEST_F(CityLockedSectorAnswersTest, OpenedSectorsAreListedNoMore) {
    const std::map<int, int> before = Listed();
    ASSERT_EQ(before,
              (std::map<int, int>{{2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {12, 1}, {13, 2}, {14, 1}}));

    // The bought sector answers the warehouse hidden under it, once.
    const CityAnswers::Answer bought = Unlock(6);
    ASSERT_EQ(bought.status, 200);
    const Json models = Json::parse(bought.text);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]["model"]["building_map_id"], 114);
    EXPECT_FALSE(models[0]["model"].contains("locked_sector_id"));
    EXPECT_EQ(Unlock(6).status, 409);

    EXPECT_EQ(Call("POST", "/v1/user/locked-sector/batch", {{"areas", "[3, 6]"}}).text,
              R"([{"locked_area_id":3,"result":[]}])");
    EXPECT_EQ(Call("PUT", "/v1/user/locked-sector/downgrade/13").status, 200);
    // A tutorial step's unlock opens the sector; the ordinary unlock after it places its buildings once.
    EXPECT_EQ(Call("PUT", "/v1/tutorial/locked-sector/12", {{"sectorID", "12"}}).text, "true");
    EXPECT_EQ(Unlock(12).status, 200);
    EXPECT_EQ(Unlock(12).status, 409);

    EXPECT_EQ(Listed(), (std::map<int, int>{{2, 0}, {4, 1}, {5, 1}, {13, 1}, {14, 1}}));
}

// A bought sector's price leaves the profile it is charged to, as the client takes it from the
// wallet and warehouse: the parts its "cost_type" names, all or nothing. A profile short of any
// part keeps the sector locked and the profile whole; a tutorial's opening is not charged again.
TEST_F(CityLockedSectorAnswersTest, ABoughtSectorIsChargedToTheProfile) {
    struct Case {
        const char* name;
        int sector;
        const char* profile;
        int status;
        const char* after;  // the profile after the purchase
    };
    const Case cases[] = {
        {"coins and products", 14, R"({"quelt_coins": 150, "user_products": {"1": 5, "4": 1}})", 200,
         R"({"quelt_coins": 50, "user_products": {"1": 3}})"},
        {"coins only", 6, R"({"quelt_coins": 300, "user_products": {}})", 200,
         R"({"quelt_coins": 0, "user_products": {}})"},
        {"short of a product", 14, R"({"quelt_coins": 150, "user_products": {"1": 5}})", 409,
         R"({"quelt_coins": 150, "user_products": {"1": 5}})"},
        {"short of coins", 14, R"({"quelt_coins": 99, "user_products": {"1": 2, "4": 1}})", 409,
         R"({"quelt_coins": 99, "user_products": {"1": 2, "4": 1}})"},
        // The deposit sector's "cost" names no part: its deposits paid for it.
        {"a price of no kind", 2, R"({"quelt_coins": 0, "user_products": {}})", 200,
         R"({"quelt_coins": 0, "user_products": {}})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CityAnswers fresh;
        std::string error;
        ASSERT_TRUE(fresh.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        std::string profile = row.profile;
        fresh.ChargeSectorsTo(profile);
        const auto answer = fresh.Handle("PUT", "/v1/user/locked-sector/" + std::to_string(row.sector),
                                         {{"sectorID", std::to_string(row.sector)}}, {{"city-id", "1"}});
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, row.status) << answer->text;
        EXPECT_EQ(Json::parse(profile), Json::parse(row.after));
        const Json now = Json::parse(fresh.Handle("GET", "/v1/user/locked-sector/1", {}, {})->text);
        bool listed = false;
        for (const Json& entry : now["locked_sectors"]) {
            listed = listed || entry["map_sub_sector"]["id"] == row.sector;
        }
        EXPECT_EQ(listed, row.status != 200) << "a sector not paid for stays locked";
    }

    // Opened by a tutorial step, the ordinary unlock after it takes nothing.
    std::string profile = R"({"quelt_coins": 0, "user_products": {}})";
    city.ChargeSectorsTo(profile);
    EXPECT_EQ(Call("PUT", "/v1/tutorial/locked-sector/14", {{"sectorID", "14"}}).text, "true");
    EXPECT_EQ(Unlock(14).status, 200);
    EXPECT_EQ(Json::parse(profile), Json::parse(R"({"quelt_coins": 0, "user_products": {}})"));
}

}  // namespace city_locked_sector_answers_tests
}  // namespace fd::localserver::test
