#include <nlohmann/json.hpp>
#include <string>

#include "localserver/CityAnswers.h"
#include "localserver/LayoutAnswers.h"
#include "localserver/LocalServer.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace layout_answers_tests {

using Json = nlohmann::json;

// The layout editor of the sample city, through the city answers the server routes to.
class LayoutAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
    }

    CityAnswers::Answer Call(const char* method, const std::string& path, const Parameters& parameters = {}) {
        const auto answer = city.Handle(method, path, parameters, {});
        EXPECT_TRUE(answer.has_value()) << method << " " << path;
        return answer.value_or(CityAnswers::Answer{0, {}});
    }
    Json Read(const char* method, const std::string& path, const Parameters& parameters = {}) {
        const CityAnswers::Answer answer = Call(method, path, parameters);
        EXPECT_EQ(answer.status, 200) << path << ": " << answer.text;
        return Json::parse(answer.text, nullptr, false);
    }
    // The cell of the building `mapId` in the town's map, as the map path answers it.
    Json TownCell(int mapId) {
        const Json town = Read("GET", "/v1/user/map", {{"type", "1"}, {"player_id", "1"}});
        for (const Json& building : town["map_buildings"]) {
            if (building["building_map_id"] == mapId) {
                return building["building_position"];
            }
        }
        return {};
    }

    CityAnswers city;
};

TEST_F(LayoutAnswersTest, ListsTheSavedLayoutsAndOpensOneForEditing) {
    const Json list = Read("GET", "/v1/user/layout");
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (Json{{"id", 1}, {"image", ""}, {"active", true}}));
    EXPECT_EQ(list[1]["active"], false);

    const Json layout = Read("GET", "/v1/user/layout/edit/2");
    EXPECT_EQ(layout["id"], 2);
    EXPECT_EQ(layout["map"][0]["layout_object_id"], 601);
    EXPECT_EQ(layout["map"][0]["player_building_id"], 104);
    EXPECT_EQ(layout["storage"][0]["buildings"], Json::array({105}));
    EXPECT_EQ(layout["happiness"], CityAnswers::kHappiness - LayoutAnswers::kStoredPenalty);
    EXPECT_EQ(Call("GET", "/v1/user/layout/edit/9").status, 404);
}

// Removing, restoring and clearing move buildings between the layout's map and its storage, and
// the happiness follows the storage.
TEST_F(LayoutAnswersTest, RemoveRestoreAndClearMoveBuildingsThroughTheStorage) {
    Read("GET", "/v1/user/layout/edit/1");
    const Json removed = Read("GET", "/v1/user/layout/remove/502");
    EXPECT_EQ(removed["map"]["player_building_id"], 105);
    EXPECT_EQ(removed["storage"][0]["buildings"], Json::array({105}));
    EXPECT_EQ(removed["happiness"], CityAnswers::kHappiness - LayoutAnswers::kStoredPenalty);

    const Json restored =
        Read("POST", "/v1/user/layout/add/1", {{"player_building_id", "105"}, {"x", "7"}, {"y", "9"}});
    EXPECT_EQ(restored["map"]["position"], (Json{{"x", 7}, {"y", 9}}));
    EXPECT_GT(restored["map"]["layout_object_id"].get<int>(), 1000) << "apart from every map id";
    EXPECT_EQ(restored["happiness"], CityAnswers::kHappiness);
    EXPECT_EQ(
        Call("POST", "/v1/user/layout/add/1", {{"player_building_id", "105"}, {"x", "7"}, {"y", "9"}}).status,
        404)
        << "no longer stored";

    const Json cleared = Read("GET", "/v1/user/layout/clear/1");
    EXPECT_EQ(cleared["map"].size(), 0u);
    EXPECT_EQ(cleared["storage"][0]["buildings"].size(), 3u) << "the warehouse, the house, the city hall";
}

TEST_F(LayoutAnswersTest, RoadsAreAddedAndRemovedByTheirIds) {
    Read("GET", "/v1/user/layout/edit/1");
    const Json created = Read(
        "POST", "/v1/user/layout/create-road/1",
        {{"business_sector_id", "1"}, {"coordinates", R"([{"x": 3.0, "y": 4.0}, {"x": 3.0, "y": 5.0}])"}});
    ASSERT_EQ(created["roads"].size(), 2u);
    EXPECT_EQ(created["happiness"], CityAnswers::kHappiness);
    const std::string ids = Json::array({std::to_string(created["roads"][0].get<int>()), "503"}).dump();
    const Json deleted =
        Read("POST", "/v1/user/layout/delete-road/1", {{"business_sector_id", "1"}, {"ids", ids}});
    EXPECT_EQ(deleted["happiness"], CityAnswers::kHappiness);
    EXPECT_EQ(
        Call("POST", "/v1/user/layout/delete-road/1", {{"business_sector_id", "1"}, {"ids", ids}}).status,
        404)
        << "already removed";
}

// Applying makes the edited layout the city's: the map answers its cells. Cancelling leaves the
// city as it was and the next edit starts from the saved layout.
TEST_F(LayoutAnswersTest, ApplyMovesTheCityAndCancelLeavesIt) {
    ASSERT_EQ(TownCell(105), (Json{{"x", 5}, {"y", 5}}));
    Read("GET", "/v1/user/layout/edit/1");
    Read("POST", "/v1/user/layout/move/502", {{"x", "12"}, {"y", "30"}});
    EXPECT_EQ(Call("POST", "/v1/user/layout/cancel/1", {{"image", ""}}).text, "true");
    EXPECT_EQ(TownCell(105), (Json{{"x", 5}, {"y", 5}}));
    EXPECT_EQ(Read("GET", "/v1/user/layout/edit/1")["map"][1]["position"], (Json{{"x", 5}, {"y", 5}}));

    Read("POST", "/v1/user/layout/move/502", {{"x", "12"}, {"y", "30"}});
    EXPECT_EQ(Call("POST", "/v1/user/layout/apply/1", {{"image", "\"/9j/\""}}).text, "true");
    EXPECT_EQ(TownCell(105), (Json{{"x", 12}, {"y", 30}}));

    // A saved layout applied by its id, without editing it.
    EXPECT_EQ(Call("POST", "/v1/user/layout/apply/2", {{"image", ""}}).text, "true");
    EXPECT_EQ(TownCell(104), (Json{{"x", 14}, {"y", 10}}));
    const Json list = Read("GET", "/v1/user/layout");
    EXPECT_EQ(list[0]["active"], false);
    EXPECT_EQ(list[1]["active"], true);
}

// Requests the client would never send are refused with the reason.
TEST_F(LayoutAnswersTest, RefusesMalformedRequests) {
    struct Row {
        const char* what;
        const char* method;
        std::string path;
        Parameters parameters;
        int status;
    };
    const std::vector<Row> rows = {
        {"a move before any edit", "POST", "/v1/user/layout/move/502", {{"x", "1"}, {"y", "2"}}, 409},
        {"a cell that is no number", "POST", "/v1/user/layout/move/502", {{"x", "1.5"}, {"y", "2"}}, 400},
        {"an area type that is no number",
         "POST",
         "/v1/user/layout/change-aoe/502",
         {{"aoe_type", "x"}},
         400},
        {"road cells that are no list",
         "POST",
         "/v1/user/layout/create-road/1",
         {{"business_sector_id", "1"}, {"coordinates", "{}"}},
         400},
        {"road ids that are numbers, not texts",
         "POST",
         "/v1/user/layout/delete-road/1",
         {{"business_sector_id", "1"}, {"ids", "[101]"}},
         400},
        {"an apply without the image", "POST", "/v1/user/layout/apply/1", {}, 400},
        {"a cancel of an unknown layout", "POST", "/v1/user/layout/cancel/9", {{"image", ""}}, 404},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Call(row.method, row.path, row.parameters).status, row.status);
    }
    EXPECT_FALSE(city.Handle("PUT", "/v1/user/layout/move/502", {}, {}).has_value()) << "another verb";
}

}  // namespace layout_answers_tests
}  // namespace fd::localserver::test
