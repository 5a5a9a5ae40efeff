/*
 * Drives BuildingAnswers by calling Handle directly with a method, a path and string parameters,
 * with no server between. Each test makes its own object, so buildings, the release total and the
 * catalogue source start fresh, while the requests inside one test share that state and depend on
 * their order. Replies are parsed as JSON and checked by field, or compared as exact text where
 * the answer is empty.
 */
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
    // Each pair is the "level" parameter as sent and the level expected back: "0" must come back
    // as 1, "2" stays 2. Both rounds use the same object and the same cell.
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
        // The kept level is read through a rotate request, whose reply holds the whole model. The
        // id from the build reply goes into the path, so both requests speak of the same building.
        const auto rotated = answers.Handle("PUT", "/v1/user/building/" + std::to_string(mapId),
                                            {{"action", "rotate"}, {"direction", "3"}});
        ASSERT_TRUE(rotated.has_value());
        const auto model = nlohmann::json::parse(rotated->text).at("model");
        EXPECT_EQ(model.at("building_level").get<int>(), kept) << "sent " << sent;
        EXPECT_EQ(model.at("building_position").at("x").get<int>(), 2);
        EXPECT_EQ(model.at("direction").get<int>(), 3) << "the turn is kept";
    }
}

// The swap paths: the player has no swap applied; a release is taken when its ids are numbers and
// "vail" is a JSON list, and refused otherwise, keeping nothing.
TEST(BuildingAnswersTest, ASwapReleaseIsTakenOnlyWithNumbersAndAList) {
    BuildingAnswers answers;
    const auto swaps = answers.Handle("GET", "/v1/user/swap", {});
    ASSERT_TRUE(swaps.has_value());
    EXPECT_EQ(swaps->text, "[]");
    struct Row {
        const char* name;
        Parameters parameters;
        int status;
        // The running total after the row, not what the row itself adds, because all rows share
        // one object.
        int released;
    };
    // Order matters: the first row releases two buildings, and each later row expects that total
    // of 2 to stand, whether it is refused or, like the empty list, accepted with nothing to add.
    const Row rows[] = {
        {"two buildings",
         {{"source_building_id", "3"},
          {"target_building_id", "4"},
          {"vail",
           R"([{"x":1,"y":2,"bss_id":1,"building_id":3,"building_level":2},{"x":5,"y":6,"bss_id":1,"building_id":3,"building_level":1}])"}},
         200,
         2},
        {"none hidden", {{"source_building_id", "3"}, {"target_building_id", "0"}, {"vail", "[]"}}, 200, 2},
        {"a source not a number",
         {{"source_building_id", "x"}, {"target_building_id", "4"}, {"vail", "[]"}},
         400,
         2},
        {"no target", {{"source_building_id", "3"}, {"vail", "[]"}}, 400, 2},
        {"vail not a list",
         {{"source_building_id", "3"}, {"target_building_id", "4"}, {"vail", "{}"}},
         400,
         2},
        {"vail no JSON", {{"source_building_id", "3"}, {"target_building_id", "4"}, {"vail", "[{"}}, 400, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto answer = answers.Handle("POST", "/v1/user/swap/release", row.parameters);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, row.status);
        EXPECT_EQ(answers.ReleasedBuildings(), row.released);
    }
}

// The unlock conditions come from the catalogue read at each request: a list per level with
// condition groups, none achieved; bad parts of the catalogue are passed over, and without a
// catalogue (or with no JSON) the answer is empty.
TEST(BuildingAnswersTest, TheUnlockConditionsListEveryLevelWithConditionsAsNotAchieved) {
    BuildingAnswers answers;
    const auto without = answers.Handle("GET", "/v1/user/building/unlock-conditions", {});
    ASSERT_TRUE(without.has_value());
    EXPECT_EQ(without->text, "{}");

    // Building 21 has no groups and 23 has an empty list, so neither may show up in the answer.
    // Building 22 mixes whole conditions with one lacking "params", one that is a plain string and
    // one whose type is text.
    std::string catalogue = R"({"buildings": [
        {"building_id": 21, "building_level": 1},
        {"building_id": 22, "building_level": 3, "condition_groups": [
            {"id": 1, "unlock_conditions": [
                {"condition_id": 301, "condition_type": 1, "params": [{"attribute_name": "value_1", "value": "2"}]},
                {"condition_id": 302, "condition_type": 1},
                "no condition"]},
            {"id": 2, "unlock_conditions": [{"condition_id": 303, "condition_type": "1"}]}]},
        {"building_id": 23, "building_level": 1, "condition_groups": [{"id": 1, "unlock_conditions": []}]},
        {"building_id": 24, "building_level": 2, "condition_groups": [{"id": 1, "unlock_conditions": [{"condition_id": 9}]}]}
    ]})";
    // The lambda holds the string by reference and returns a copy at each call, so assigning to
    // catalogue later changes what the next request reads.
    answers.UnlockConditionsFrom([&catalogue] { return catalogue; });
    const auto answer = answers.Handle("GET", "/v1/user/building/unlock-conditions", {});
    ASSERT_TRUE(answer.has_value());
    const nlohmann::json states = nlohmann::json::parse(answer->text);
    // The keys are not building levels: building 22 at level 3 sits under "1" and building 24
    // under "2". Entries without conditions use up no key.
    ASSERT_EQ(states.size(), 2u);
    const nlohmann::json& first = states.at("1");
    // Both groups of building 22 run together in catalogue order: 301 and 302 from the first, 303
    // from the second. The string entry is dropped and leaves no gap.
    ASSERT_EQ(first.size(), 3u);
    for (const nlohmann::json& state : first) {
        // The id is expected as text although the catalogue holds the number 22, while the level
        // stays a number.
        EXPECT_EQ(state.at("building_id"), "22");
        EXPECT_EQ(state.at("level"), 3);
        EXPECT_EQ(state.at("status"), 0);
    }
    EXPECT_EQ(first[0].at("params")[0].at("value"), "2");
    EXPECT_EQ(first[1].at("params"), nlohmann::json::array());
    EXPECT_EQ(first[2].at("condition_id"), 303);
    EXPECT_EQ(first[2].at("condition_type"), 0) << "a kind that is no number";
    EXPECT_EQ(states.at("2")[0].at("building_id"), "24");

    // Cut-off JSON after a good answer: the reply must fall back to empty, not repeat the
    // conditions read before.
    catalogue = "[{";
    EXPECT_EQ(answers.Handle("GET", "/v1/user/building/unlock-conditions", {})->text, "{}");
}

}  // namespace building_answers_tests
}  // namespace fd::localserver
