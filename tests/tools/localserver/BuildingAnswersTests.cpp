#include <nlohmann/json.hpp>
#include <string>

#include "localserver/BuildingAnswers.h"

#include <gtest/gtest.h>

namespace fd::localserver {
namespace building_answers_tests {

// The level a new building is kept at: a level-1 building is sent with "level" 0; a bought
// level-2 building with 2.
TEST(BuildingAnswersTest, ANewBuildingIsKeptAtTheLevelItWasBuiltAt) {
    BuildingAnswers answers;
    for (const auto& [sent, kept] : {std::pair{"0", 1}, std::pair{"2", 2}}) {
        const auto built = answers.Handle("POST", "/v1/user/building",
                                          {{"building_id", "1"},
                                           {"business_sector_id", "1"},
                                           {"x", "2"},
                                           {"y", "3"},
                                           {"level", sent},
                                           {"is_free", "0"}});
        ASSERT_TRUE(built.has_value());
        const int mapId = nlohmann::json::parse(built->text).at("id").get<int>();
        const auto rotated =
            answers.Handle("PUT", "/v1/user/building/" + std::to_string(mapId), {{"action", "rotate"}});
        ASSERT_TRUE(rotated.has_value());
        const auto model = nlohmann::json::parse(rotated->text).at("model");
        EXPECT_EQ(model.at("building_level").get<int>(), kept) << "sent " << sent;
        EXPECT_EQ(model.at("building_position").at("x").get<int>(), 2);
    }
}

}  // namespace building_answers_tests
}  // namespace fd::localserver
