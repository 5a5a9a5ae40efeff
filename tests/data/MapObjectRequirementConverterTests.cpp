/*
 * Checks that a JSON list of building requirements becomes a list of separate records, and that a
 * bad element costs only itself and one log line. The Read helper parses a text, runs the
 * converter with a context that collects its log lines, and hands those lines to the test. A value
 * that is no list, and any attempt to write, ends in a JsonSerializationError instead.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/MapObjectRequirementConverter.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

struct Expected {
    int id;
    int buildingId;
    int level;
    int status;
};

// Collecting has to be switched on in the context for TakeLines to have something to return. If
// the converter throws, the caller's lines are left as they were.
MapObjectRequirements Read(const char* text, std::vector<ConversionLog::Line>* lines = nullptr) {
    ConversionContext context(nullptr, false, ConversionContext::Lines::Collect);
    MapObjectRequirements read =
        MapObjectRequirementConverter::ReadJson(nlohmann::json::parse(text), context);
    if (lines != nullptr) {
        *lines = context.TakeLines();
    }
    return read;
}

// Each element becomes a record of its own in array order; bad elements are logged and left out
// while the rest of the list stays.
TEST(MapObjectRequirementConverterTest, ReadsEachElementIntoANewRecord) {
    struct Row {
        const char* name;
        const char* json;
        std::vector<Expected> expected;
        std::size_t errors;
    };
    // The expected numbers are requirement id, building id, level and status. An element with only
    // building_id 61 therefore gives 0, 61, 0, 0 and no error. Null is accepted as an empty list,
    // while the other values that are no list are tested as failures further down.
    const std::vector<Row> rows = {
        {"two requirements in order",
         R"([{"requirement_id":3,"building_id":61,"building_level":2,"status":0},
             {"requirement_id":4,"building_id":62,"building_level":1,"status":1}])",
         {{3, 61, 2, 0}, {4, 62, 1, 1}},
         0},
        {"missing members read as 0", R"([{"building_id":61}])", {{0, 61, 0, 0}}, 0},
        {"null is an empty list", "null", {}, 0},
        {"an empty array", "[]", {}, 0},
        {"an element that is no object is left out",
         R"([5, {"building_id":61,"building_level":1}])",
         {{0, 61, 1, 0}},
         1},
        {"an element with a text level is left out",
         R"([{"building_id":61,"building_level":"two"},{"building_id":62,"building_level":1}])",
         {{0, 62, 1, 0}},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<ConversionLog::Line> lines;
        const MapObjectRequirements read = Read(row.json, &lines);
        // Has to be fatal, because the loop below uses the positions of one list to index the
        // other.
        ASSERT_EQ(read.size(), row.expected.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i]->Id(), row.expected[i].id);
            EXPECT_EQ(read[i]->BuildingId(), row.expected[i].buildingId);
            EXPECT_EQ(read[i]->BuildingLevel(), row.expected[i].level);
            EXPECT_EQ(read[i]->Status(), row.expected[i].status);
            EXPECT_FALSE(read[i]->IsLocked(read));
        }
        ASSERT_EQ(lines.size(), row.errors);
        for (const ConversionLog::Line& line : lines) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(line.message.rfind("WRONG CONFIG!", 0), 0u) << line.message;
        }
    }
}

TEST(MapObjectRequirementConverterTest, ANonListFailsAndWritingIsRefused) {
    EXPECT_THROW(Read(R"({"building_id":61})"), JsonSerializationError);
    EXPECT_THROW(Read("7"), JsonSerializationError);
    try {
        // Even an empty list is refused, so the refusal does not depend on the content.
        MapObjectRequirementConverter::WriteJson({});
        FAIL() << "writing must be refused";
    } catch (const JsonSerializationError& error) {
        EXPECT_STREQ(error.what(), "WriteJson is not implemented");
    }
}

// Copies are records of their own: a status set on one list leaves the other as it was.
TEST(MapObjectRequirementConverterTest, CopiedListsDoNotShareTheirRecords) {
    const MapObjectRequirements original =
        Read(R"([{"requirement_id":1,"building_id":61,"building_level":1}])");
    const MapObjectRequirements copy = CopyRequirements(original);
    ASSERT_EQ(copy.size(), 1u);
    // The list holds pointers, so copying just the list would share the records and the new status
    // would show in the original. The const list does not prevent the change, since it protects
    // the pointers and not the records.
    copy[0]->Status(1);
    EXPECT_EQ(original[0]->Status(), 0);
    EXPECT_TRUE(copy[0]->SameBuilding(*original[0]));
}

}  // namespace
}  // namespace fd
