/*
 * Checks how unlock conditions are read from the server's JSON, written back and built in code.
 * Reading goes from the group down to its conditions and their parameters, and a wrong shape at
 * any of the levels tried here fails the whole conversion.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/SerializationConverters.h"
#include "data/serialization/SerializationConvertersJson.h"

#include <gtest/gtest.h>

namespace fd {
namespace condition_data_tests {

TEST(ConditionData, ReadsTheServerMembersAndLeavesClientMembersAlone) {
    // The raw text mixes forms on purpose: the flag comes as the text "1" and is read as true, and
    // the second condition has null where a list belongs.
    const Result<ConditionGroup> group = DeserializeObject<ConditionGroup>(R"({
        "id": 3, "allow_condition_index": "1",
        "unlock_conditions": [
            {"condition_id": 10, "condition_type": 4, "params": [{"attribute_name": "building_id", "value": "12"}],
             "CacheSourceId": 99},
            {"condition_id": 11, "params": null}]})");
    ASSERT_TRUE(group.Ok()) << group.Error().message;
    EXPECT_EQ(group.Value().Id, 3);
    EXPECT_TRUE(group.Value().AllowConditionIndex);
    ASSERT_EQ(group.Value().ConditionData.size(), 2u);
    const ConditionData& first = group.Value().ConditionData[0];
    EXPECT_EQ(first.ConditionId, 10);
    EXPECT_EQ(static_cast<int>(first.ConditionType), 4);
    ASSERT_EQ(first.ServerParams.size(), 1u);
    EXPECT_EQ(SerializebleKeyValuePair::GetValue(first.ServerParams, "building_id"), "12");
    // The JSON gives 99 for this member, so 0 is the constructor's value left untouched.
    EXPECT_EQ(first.CacheSourceId, 0) << "client-side members are not read";
    EXPECT_TRUE(group.Value().ConditionData[1].ServerParams.empty()) << "null keeps the new empty list";

    // Writing gives back only the three server keys, without the CacheSourceId that was in the
    // input. The comparison is between parsed values, so key order and spacing don't matter.
    nlohmann::json written = first;
    EXPECT_EQ(
        written,
        nlohmann::json::parse(
            R"({"condition_id":10,"condition_type":4,"params":[{"attribute_name":"building_id","value":"12"}]})"));
}

// The wrong shapes are a number in place of a condition, text in place of the parameter list, and
// an array in place of the group itself.
TEST(ConditionData, BadShapesFail) {
    EXPECT_FALSE(DeserializeObject<ConditionGroup>(R"({"unlock_conditions": [7]})").Ok());
    EXPECT_FALSE(DeserializeObject<ConditionGroup>(R"({"unlock_conditions": [{"params": "x"}]})").Ok());
    EXPECT_FALSE(DeserializeObject<ConditionGroup>("[]").Ok());
}

TEST(ConditionData, CodeConstructorKeepsItsArguments) {
    const ConditionData data(5, static_cast<ConditionTypes>(2), static_cast<ConditionSource>(1),
                             {SerializebleKeyValuePair{"k", "v"}});
    EXPECT_EQ(data.ConditionId, 5);
    EXPECT_EQ(static_cast<int>(data.ConditionSource), 1);
    EXPECT_EQ(data.ServerParams.size(), 1u);
    EXPECT_TRUE(ConditionData().ServerParams.empty());
}

}  // namespace condition_data_tests
}  // namespace fd
