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
    ASSERT_EQ(before, (std::map<int, int>{{2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {12, 1}, {13, 2}}));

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

    EXPECT_EQ(Listed(), (std::map<int, int>{{2, 0}, {4, 1}, {5, 1}, {13, 1}}));
}

}  // namespace city_locked_sector_answers_tests
}  // namespace fd::localserver::test
