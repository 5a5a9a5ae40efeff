#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace city_run_answers_tests {

using Json = nlohmann::json;

constexpr const char* kTownRun = R"([{ "x": 12, "y": 30},{ "x": 13, "y": 30}])";

Json SampleCatalogue() {
    std::ifstream in(LocalServer::DefaultDataDir() + "/building.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

// The art id of each (type, level) of a catalogue.
std::map<std::pair<int, int>, int> ArtsOf(const Json& catalogue) {
    std::map<std::pair<int, int>, int> arts;
    for (const Json& entry : catalogue.value("buildings", Json::array())) {
        arts[{entry.value("building_id", 0), entry.value("building_level", 0)}] = entry.value("art_id", 0);
    }
    return arts;
}

// Runs of roads and adornments laid on the sample city's maps.
class CityRunAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        city.TakeMapIdsFrom([this] { return nextMapId++; });
    }

    CityAnswers::Answer Call(const std::string& path, const Parameters& parameters,
                             const Headers& headers = {}) {
        const auto answer = city.Handle("POST", path, parameters, headers);
        EXPECT_TRUE(answer.has_value()) << path;
        return answer.value_or(CityAnswers::Answer{0, {}});
    }
    CityAnswers::Answer Road(const std::string& path, const std::string& cells,
                             const std::string& sector = "1", const std::string& cityId = "1") {
        return Call(path,
                    {{"city_id", cityId},
                     {"business_sector_id", sector},
                     {"coordinates", cells},
                     {"building_id", "6"}},
                    {{"city-id", "1"}});
    }
    // The pieces of `type` on the map of `sector` as "id:x,y:kind".
    std::vector<std::string> Pieces(int sector, int type) {
        const auto answer =
            city.Handle("GET", "/v1/user/map", {{"type", std::to_string(sector)}, {"player_id", "1"}}, {});
        const Json map = Json::parse(answer->text);
        std::vector<std::string> pieces;
        for (const Json& building : map["map_buildings"]) {
            if (building["building_id"] == type) {
                pieces.push_back(std::to_string(building["building_map_id"].get<int>()) + ":" +
                                 std::to_string(building["building_position"]["x"].get<int>()) + "," +
                                 std::to_string(building["building_position"]["y"].get<int>()) + ":" +
                                 std::to_string(building["building_logic_type"].get<int>()));
            }
        }
        return pieces;
    }

    CityAnswers city;
    int nextMapId = 2001;
};

// A road run goes onto its sector's map with new ids, which the answer lists; the tutorial twin
// over a cell that holds the road already keeps that road's id.
TEST_F(CityRunAnswersTest, RoadsGoOntoTheMapWithNewIds) {
    const CityAnswers::Answer laid = Road("/v1/user/road", kTownRun);
    ASSERT_EQ(laid.status, 200) << laid.text;
    const Json answer = Json::parse(laid.text);
    EXPECT_EQ(answer["roads"], Json::parse("[2001, 2002]"));
    EXPECT_EQ(answer["free_buildings"], Json::object());
    // The run is not joined to an entry road: of the buildings only the mill 230, beside the entry
    // piece 118, leads to the main road (as the sample saves it).
    EXPECT_EQ(answer["buildings"]["exit_main_road"], Json::parse("[230]"));
    EXPECT_FALSE(answer["buildings"]["not_exit_main_road"].empty());
    const CityAnswers::Answer again =
        Road("/v1/tutorial/road", R"([{ "x": 13, "y": 30},{ "x": 14, "y": 30}])");
    ASSERT_EQ(again.status, 200) << again.text;
    EXPECT_EQ(Json::parse(again.text)["roads"], Json::parse("[2002, 2003]"));
    EXPECT_EQ(Pieces(1, 6),
              (std::vector<std::string>{"101:5,4:4", "102:6,4:4", "108:26,8:4", "117:0,4:4", "118:16,24:4",
                                        "2001:12,30:4", "2002:13,30:4", "2003:14,30:4"}));
    EXPECT_EQ(Pieces(5, 6), (std::vector<std::string>{"502:4,3:4"})) << "other sectors keep theirs";
}

// Adornments take their kind from their type, free nothing and are laid at whole cells.
TEST_F(CityRunAnswersTest, AdornmentsGoOntoTheMapByTheirType) {
    for (const char* path : {"/v1/user/adornment/7", "/v1/tutorial/adornment/8"}) {
        const CityAnswers::Answer answer =
            Call(path, {{"sector_id", "3"}, {"positions", R"([{"x": 8.0, "y": 9.0}])"}});
        EXPECT_EQ(answer.status, 200) << path << ": " << answer.text;
        EXPECT_EQ(answer.text, "{}");
    }
    EXPECT_EQ(Pieces(3, 7).back(), "2001:8,9:38");
    EXPECT_EQ(Pieces(3, 8), (std::vector<std::string>{"2002:8,9:37"}));
}

// Every object of the sample maps and every adornment names the art the catalogue gives its type at
// its level (an adornment stands at level 0), as the client looks its prototype up by all three.
TEST_F(CityRunAnswersTest, TheSampleMapsNameTheArtOfEachObjectsType) {
    const Json catalogue = SampleCatalogue();
    ASSERT_FALSE(catalogue.is_discarded());
    const auto arts = ArtsOf(catalogue);
    std::size_t checked = 0;
    for (const int sector : {0, 1, 3, 5}) {
        const auto answer =
            city.Handle("GET", "/v1/user/map", {{"type", std::to_string(sector)}, {"player_id", "1"}}, {});
        ASSERT_TRUE(answer.has_value());
        const Json map = Json::parse(answer->text);
        for (const Json& building : map["map_buildings"]) {
            const std::pair<int, int> key{building.value("building_id", 0),
                                          building.value("building_level", 0)};
            const auto art = arts.find(key);
            ASSERT_NE(art, arts.end()) << building.dump();
            EXPECT_EQ(building.value("art_id", 0), art->second) << building.dump();
            ++checked;
        }
    }
    const auto adornments = city.Handle("GET", "/v1/user/adornment", {}, {});
    ASSERT_TRUE(adornments.has_value());
    const Json bySector = Json::parse(adornments->text);
    for (const Json& sector : bySector) {
        for (const Json& adornment : sector["adornments"]) {
            for (const Json& piece : adornment["mapObjects"]) {
                EXPECT_EQ(piece.value("art_id", 0), arts.at({adornment.value("buildingId", 0), 0}))
                    << piece.dump();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 50u);
}

// Laid roads, tiles and walls carry the art the catalogue gives their type at level 0; without a
// catalogue, or for a type it lacks, the type id.
TEST_F(CityRunAnswersTest, LaidPiecesCarryTheArtOfTheirType) {
    Json catalogue = SampleCatalogue();
    ASSERT_FALSE(catalogue.is_discarded());
    for (Json& entry : catalogue["buildings"]) {
        if (entry.value("building_id", 0) == 6 && entry.value("building_level", -1) == 0) {
            entry["art_id"] = 36;
        }
    }
    const std::string text = catalogue.dump();
    ASSERT_EQ(Road("/v1/user/road", R"([{ "x": 12, "y": 31}])").status, 200)
        << "before the catalogue is given";
    city.TakeCatalogueFrom([&text] { return text; });
    ASSERT_EQ(Road("/v1/user/road", kTownRun).status, 200);
    ASSERT_EQ(
        Call("/v1/user/adornment/8", {{"sector_id", "3"}, {"positions", R"([{"x": 8, "y": 9}])"}}).status,
        200);
    std::map<int, int> artOf;
    for (const int sector : {1, 3}) {
        const auto answer =
            city.Handle("GET", "/v1/user/map", {{"type", std::to_string(sector)}, {"player_id", "1"}}, {});
        ASSERT_TRUE(answer.has_value());
        const Json map = Json::parse(answer->text);
        for (const Json& building : map["map_buildings"]) {
            artOf[building.value("building_map_id", 0)] = building.value("art_id", 0);
        }
    }
    EXPECT_EQ(artOf[2001], 6) << "the type id";
    EXPECT_EQ(artOf[2002], 36);
    EXPECT_EQ(artOf[2003], 36);
    EXPECT_EQ(artOf[2004], 8) << "the wall's art";
}

// Requests the server cannot place are refused and change no map.
TEST_F(CityRunAnswersTest, RefusesRunsItCannotPlace) {
    struct Row {
        const char* name;
        CityAnswers::Answer answer;
    };
    const std::vector<Row> rows = {
        {"no city header", Call("/v1/user/road", {{"city_id", "1"},
                                                  {"business_sector_id", "1"},
                                                  {"coordinates", kTownRun},
                                                  {"building_id", "6"}})},
        {"another city in the fields", Road("/v1/user/road", kTownRun, "1", "2")},
        {"an unknown sector", Road("/v1/user/road", kTownRun, "4")},
        {"the global map", Road("/v1/user/road", kTownRun, "0")},
        {"cells that are no list", Road("/v1/user/road", R"({"x": 1})")},
        {"a cell between cells", Road("/v1/user/road", R"([{ "x": 1.5, "y": 2}])")},
        {"an unknown adornment", Call("/v1/user/adornment/6", {{"sector_id", "1"}, {"positions", "[]"}})},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.answer.status, 400) << row.name << ": " << row.answer.text;
    }
    EXPECT_EQ(Pieces(1, 6).size(), 5u);
    EXPECT_EQ(nextMapId, 2001);
}

// The map keeps roads as laid, replaced and removed; the answers list the buildings a road joined
// to the entry road (117 at the Town's edge) reaches: the house 105 above the road 101.
TEST_F(CityRunAnswersTest, RoadsJoinTheEntryRoadReplacePiecesAndComeOffAgain) {
    const auto exits = [](const CityAnswers::Answer& answer, const char* list) {
        const Json read = Json::parse(answer.text);
        const Json& ids = read.contains("buildings") ? read["buildings"][list] : read[list];
        return std::find(ids.begin(), ids.end(), Json(105)) != ids.end();
    };
    const CityAnswers::Answer joined = Road("/v1/user/road", R"([{ "x": 1, "y": 4},{ "x": 2, "y": 4},
        { "x": 3, "y": 4},{ "x": 4, "y": 4}])");
    ASSERT_EQ(joined.status, 200) << joined.text;
    EXPECT_TRUE(exits(joined, "exit_main_road")) << joined.text;

    // A road over the tile 103 takes its cell.
    ASSERT_EQ(Road("/v1/user/road", R"([{ "x": 8, "y": 8}])").status, 200);
    EXPECT_TRUE(Pieces(1, 7).empty());

    const CityAnswers::Answer cut =
        Call("/v1/user/road/extra/4", {{"positions", R"([{"x": 3, "y": 4}])"}, {"business_sector_id", "1"}},
             {{"city-id", "1"}});
    ASSERT_EQ(cut.status, 200) << cut.text;
    EXPECT_TRUE(exits(cut, "not_exit_main_road")) << cut.text;
    const auto roads = Pieces(1, 6);
    EXPECT_EQ(std::count(roads.begin(), roads.end(), "2003:3,4:4"), 0);
    EXPECT_EQ(std::count(roads.begin(), roads.end(), "2002:2,4:4"), 1);

    // A laid wall comes off with its type's DELETE.
    ASSERT_EQ(
        Call("/v1/user/adornment/8", {{"sector_id", "1"}, {"positions", R"([{"x": 20, "y": 30}])"}}).status,
        200);
    EXPECT_EQ(Pieces(1, 8).size(), 1u);
    const auto removed = city.Handle("DELETE", "/v1/user/adornment/8",
                                     {{"sector_id", "1"}, {"positions", R"([{"x": 20, "y": 30}])"}}, {});
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->status, 200) << removed->text;
    EXPECT_TRUE(Pieces(1, 8).empty());
}

}  // namespace city_run_answers_tests

}  // namespace fd::localserver::test
