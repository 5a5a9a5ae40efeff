/*
 * Parses short JSON texts into the edit mode's layout records and compares a one-line description
 * of each result with the expected line. Every table row binds a text to a describer through
 * Reading, which puts off the parsing and hides the record type, so rows for different records
 * share one vector. The loop then runs each closure; for a refusal it checks only the prefix, not
 * the wording of the message.
 */
#include <functional>
#include <string>
#include <vector>

#include "city/map/EditModeRecords.h"
#include "city/map/EditModeRecordsJson.h"
#include "data/serialization/SerializationConvertersJson.h"

#include <gtest/gtest.h>

namespace fd {
namespace edit_mode_records_tests {

// T has to be named by the caller, since it cannot be deduced from a lambda. The closure keeps the
// bare pointer, so the text must outlive it, as string literals do.
template <typename T>
std::function<std::string()> Reading(const char* text, std::function<std::string(const T&)> describe) {
    return [text, describe] {
        Result<T> value = DeserializeObject<T>(text);
        return value.Ok() ? describe(value.Value()) : "error: " + value.Error().message;
    };
}

// Puts an entry's values on one line, so a value read from the wrong key shows up in the
// comparison.
std::string Describe(const EditModeMapBuildingData& v) {
    return std::to_string(v.LayoutObjectId) + "/" + std::to_string(v.BuildingId) + " at " +
           std::to_string(v.Position.intX()) + "," + std::to_string(v.Position.intY()) + " sector " +
           std::to_string(static_cast<int>(v.BusinessSectorsType)) +
           (v.ExitMainRoad ? " connected" : " cut off");
}

TEST(EditModeRecordsTest, LayoutsAndTheirAnswersAreRead) {
    struct Case {
        const char* name;
        std::function<std::string()> read;
        std::string expected;  // "error" for any refusal
    };
    const std::vector<Case> cases = {
        {"a layout of the list",
         Reading<EditModeLayout>(R"({"id": 3, "image": "a.png", "active": "1"})",
                                 [](const auto& v) {
                                     return std::to_string(v.LayoutId) + " " + v.LayoutImage +
                                            (v.IsLayoutActive ? " active" : " idle");
                                 }),
         "3 a.png active"},
        {"a layout's content",
         Reading<EditModeLayoutData>(
             R"({"id": 3, "happiness": 70, "map": [{"layout_object_id": 9, "player_building_id": -1, "position": {"x": 4, "y": 5}, "bss_id": 3, "exit_road": true}], "storage": [{"bss_id": 1, "buildings": [11, 12]}]})",
             [](const auto& v) {
                 // at() throws on an empty list, so a list that was not read fails the test
                 // instead of being read past its end.
                 return std::to_string(v.LayoutId) + " " + std::to_string(v.Happiness) + " " +
                        Describe(v.MapBuildingData.at(0)) + "; stored " +
                        std::to_string(v.StorageBuildingData.at(0).Buildings.size());
             }),
         "3 70 9/-1 at 4,5 sector 3 connected; stored 2"},
        {"a change's answer",
         Reading<EditModeHappinessMap>(
             R"({"id": 2, "happiness": 55, "map": {"player_building_id": 40}})",
             [](const auto& v) { return std::to_string(v.Happiness) + " " + Describe(v.BuildingData); }),
         "55 0/40 at 0,0 sector 0 cut off"},
        {"an edit mode road with its happiness",
         Reading<EditModeCreateRoadResponse>(
             R"({"roads": [7], "free_buildings": {"12": 3}, "happiness": 61})",
             [](const auto& v) {
                 // JSON object keys are strings, so the text's "12" has to arrive as the integer
                 // key 12.
                 return std::to_string(v.Roads.size()) + " " + std::to_string(v.FreeBuildings.at(12)) + " " +
                        std::to_string(v.Happiness);
             }),
         "1 3 61"},
        {"an edit mode road removal",
         Reading<EditModeDeleteRoadResponse>(R"({"exit_main_road": [4, 5], "happiness": 60})",
                                             [](const auto& v) {
                                                 return std::to_string(v.ExitToMainRoadBuildings.size()) +
                                                        " " + std::to_string(v.Happiness);
                                             }),
         "2 60"},
        {"stored ids that are no list",
         Reading<EditModeLayoutData>(R"({"storage": [{"buildings": 11}]})",
                                     [](const auto&) { return "read"; }),
         "error"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string read = test.read();
        if (test.expected == "error") {
            // rfind from position 0 can match only at the start and then returns 0. The last row's
            // describer returns "read", so a text accepted by mistake fails here.
            EXPECT_EQ(read.rfind("error: ", 0), 0u) << read;
        } else {
            EXPECT_EQ(read, test.expected);
        }
    }
}

}  // namespace edit_mode_records_tests
}  // namespace fd
