/*
 * Checks that a sample city can be multiplied by a whole factor and still be valid map data. The
 * first test loads the sample twice over, once untouched as the baseline and once scaled, then
 * reads both back through the same map requests and compares them object by object, using
 * catalogue footprints to detect overlaps. The second calls the scaler directly with input it has
 * to refuse. The last goes through the server's start option, so the factor is also tested from
 * configuration to stored map.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/ScaledCity.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace scaled_city_tests {

using Json = nlohmann::json;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string here,
// so the failure appears later, when the text is parsed.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string& Catalogue() {
    // Read once on first use and kept for the whole run, so the returned reference stays valid for
    // every caller.
    static const std::string text =
        ReadText(std::filesystem::path(LocalServer::DefaultDataDir()) / "building.json");
    return text;
}

// The footprint of each (type, level) of the sample catalogue.
std::map<std::pair<int, int>, std::pair<int, int>> Footprints() {
    std::map<std::pair<int, int>, std::pair<int, int>> footprints;
    // The parsed document needs a name: the loop below walks a reference into it, which must not
    // outlive it.
    const Json catalogue = Json::parse(Catalogue());
    for (const Json& entry : catalogue["buildings"]) {
        footprints[{entry["building_id"].get<int>(), entry["building_level"].get<int>()}] = {
            entry["dimensions"]["x"].get<int>(), entry["dimensions"]["y"].get<int>()};
    }
    return footprints;
}

// Asks for the map by sector number, as a request would; sector 0 gives the global map.
Json Map(CityAnswers& city, int sector) {
    const auto answer =
        city.Handle("GET", "/v1/user/map", {{"type", std::to_string(sector)}, {"player_id", "1"}}, {});
    EXPECT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 200);
    return Json::parse(answer->text);
}

// Sector 0 is left out because its map has to stay the same at every factor.
constexpr int kSectors[] = {1, 3, 5};

// The sample city grown by each factor the benchmarks use: the sample's objects times the factor
// on every sector map, map ids unique over the whole city, every copy on the map within the client's
// limit and no two objects on one cell, and a row of instance unlocks for every copy number.
TEST(ScaledCityTest, EachFactorRepeatsTheSampleWithinTheMapsTheClientTakes) {
    const auto footprints = Footprints();
    CityAnswers sample;
    std::string error;
    ASSERT_TRUE(sample.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
    std::map<int, Json> sampleMaps;
    for (const int sector : kSectors) {
        sampleMaps[sector] = Map(sample, sector);
    }
    const Json sampleGlobal = Map(sample, 0);

    for (const int factor : {1, 10, 100, 1000}) {
        SCOPED_TRACE("factor " + std::to_string(factor));
        // A fresh city for each factor, so that factors do not multiply: 100 has to mean 100 times
        // the sample, not 100 times the city already grown by 10.
        CityAnswers city;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        ASSERT_TRUE(city.Scale(factor, Catalogue(), error)) << error;
        EXPECT_EQ(Map(city, 0), sampleGlobal) << "the global map is not a sector's";

        // Declared outside the sector loop, so an id used in sector 1 and again in sector 5 counts
        // as a duplicate. The set of taken cells is made anew per sector, since each map has its
        // own grid.
        std::set<int> ids;
        std::map<int, std::set<int>> copyNumbers;  // type -> copy numbers on the maps
        int objects = 0;
        for (const int sector : kSectors) {
            SCOPED_TRACE("sector " + std::to_string(sector));
            const Json map = Map(city, sector);
            const Json& sampleMap = sampleMaps[sector];
            const int width = map["map_size"]["width"];
            const int height = map["map_size"]["height"];
            EXPECT_LE(width, ScaledCity::kMaxMapSide);
            EXPECT_LE(height, ScaledCity::kMaxMapSide);
            EXPECT_GE(width, sampleMap["map_size"]["width"].get<int>());
            EXPECT_GE(height, sampleMap["map_size"]["height"].get<int>());
            const Json& buildings = map["map_buildings"];
            // Stops the test on a mismatch, because the loop below relies on position: the
            // sample's objects come first, in order, and the copies follow. In sector 1 at factor
            // 10, indexes 0 to 40 are originals and 41 to 409 are copies.
            ASSERT_EQ(buildings.size(), sampleMap["map_buildings"].size() * static_cast<std::size_t>(factor));
            objects += static_cast<int>(buildings.size());

            std::set<std::pair<int, int>> taken;
            for (std::size_t i = 0; i < buildings.size(); ++i) {
                const Json& building = buildings[i];
                EXPECT_TRUE(ids.insert(building["building_map_id"].get<int>()).second)
                    << "map id " << building["building_map_id"] << " twice";
                const int type = building["building_id"];
                if (building.contains("instance_index")) {
                    EXPECT_TRUE(copyNumbers[type].insert(building["instance_index"].get<int>()).second)
                        << "copy number " << building["instance_index"] << " of type " << type << " twice";
                }
                const Json& position = building["building_position"];
                const int x = position["x"];
                const int y = position["y"];
                if (i < sampleMap["map_buildings"].size()) {
                    EXPECT_EQ(building, sampleMap["map_buildings"][i]) << "the sample's own objects stay";
                    // Only an original may skip the grid checks. A copy with a negative x goes on
                    // to the bounds check and fails there.
                    if (x < 0) {
                        continue;  // the sample's object off the grid
                    }
                } else {
                    EXPECT_FALSE(building.contains("locked_sector_id")) << building.dump();
                    // The copies lie outside the sample's rectangle, where its locked sectors are.
                    EXPECT_TRUE(x >= sampleMap["map_size"]["width"].get<int>() ||
                                y >= sampleMap["map_size"]["height"].get<int>())
                        << building.dump();
                }
                // A type and level missing from the catalogue makes at() throw, so an unknown
                // footprint cannot pass unnoticed.
                const auto [w, h] = footprints.at({type, building["building_level"].get<int>()});
                EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << building.dump();
                // Claims each covered cell. An object 2 wide and 3 high at (4, 5) takes x 4 to 5
                // and y 5 to 7, six cells, and an insert that finds one already there is an
                // overlap.
                for (int dx = 0; dx < w; ++dx) {
                    for (int dy = 0; dy < h; ++dy) {
                        EXPECT_TRUE(taken.insert({x + dx, y + dy}).second)
                            << "cell " << x + dx << ", " << y + dy << " taken twice";
                    }
                }
            }
        }
        // The three sectors together: 41 objects in sector 1, 9 in sector 3 and 2 in sector 5.
        EXPECT_EQ(objects, 52 * factor);

        const auto unlocks = city.Handle("GET", "/v1/game/building-instances-unlock", {}, {});
        ASSERT_TRUE(unlocks.has_value());
        for (const Json& entry : Json::parse(unlocks->text)) {
            const int type = entry["building_id"];
            const Json& copies = entry["unlock_instances_conditions"];
            // A type without numbered copies gets an empty set here and is not checked further.
            for (const int number : copyNumbers[type]) {
                ASSERT_LE(static_cast<std::size_t>(number), copies.size()) << "type " << type;
                // Copy numbers count from 1 and rows from 0, so copy 3 is described by row 2. The
                // size assertion above keeps this index inside the list.
                EXPECT_EQ(copies[static_cast<std::size_t>(number) - 1][0]["instance_index"], number);
            }
        }
    }
}

// A refusal is an empty result plus an error text; each case looks for a fragment of that text, so
// failing for a different reason does not pass.
TEST(ScaledCityTest, RefusesAFactorOrAMapItCannotGrow) {
    const ScaledCity scaled(Catalogue());
    const std::string town =
        ReadText(std::filesystem::path(LocalServer::DefaultDataDir()) / "city" / "town.json");
    // Copies go outside the original rectangle, and a 511 by 511 map leaves at most a strip one
    // cell wide before 512, where 999 copies would have to fit.
    const std::string crowded =
        Json{{"map_size", {{"width", 511}, {"height", 511}}},
             {"map_buildings", Json::array({Json{{"building_map_id", 1},
                                                 {"building_id", 2},
                                                 {"building_level", 1},
                                                 {"building_position", {{"x", 0}, {"y", 0}}}}})}}
            .dump();
    struct Case {
        const char* name;
        std::string map;
        int factor;
        const char* error;
    };
    for (const Case& c :
         {Case{"factor 0", town, 0, "is not in 1..1000"},
          Case{"factor over the limit", town, ScaledCity::kMaxFactor + 1, "is not in 1..1000"},
          Case{"no map", "[]", 2, "no \"map_size\""},
          Case{"no room under 512 cells a side", crowded, 1000, "needs more than 512"}}) {
        std::string error;
        EXPECT_FALSE(scaled.Scale(c.map, c.factor, error).has_value()) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// The server's option serves the grown city.
TEST(ScaledCityTest, TheServerServesTheCityGrownByItsOption) {
    LocalServer::Options options;
    options.cityScale = 10;
    LocalServer server(options);
    ASSERT_TRUE(server.Start()) << server.LastError();
    // Sector 1 grows from 41 objects to 410, and sector 5 from 2 to 20.
    EXPECT_EQ(Json::parse(server.StoredMap(1))["map_buildings"].size(), 41U * 10U);
    EXPECT_EQ(Json::parse(server.StoredMap(5))["map_buildings"].size(), 2U * 10U);

    // One past the limit: the server has to refuse to start and pass on the scaler's message, not
    // fall back to an unscaled city.
    options.cityScale = ScaledCity::kMaxFactor + 1;
    LocalServer refused(options);
    EXPECT_FALSE(refused.Start());
    EXPECT_NE(refused.LastError().find("is not in 1..1000"), std::string::npos) << refused.LastError();
}

}  // namespace scaled_city_tests
}  // namespace fd::localserver::test
