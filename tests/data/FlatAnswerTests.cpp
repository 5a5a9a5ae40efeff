/*
 * Checks that SerializationConverters turns a flat JSON object into a map from member name to
 * text, and gives an error result for any other input tried here.
 */
#include <map>
#include <string>

#include "data/serialization/SerializationConverters.h"

#include <gtest/gtest.h>

namespace fd {
namespace flat_answer_tests {

TEST(FlatAnswer, TextsNumbersBooleansAndNullBecomeTexts) {
    const auto values = SerializationConverters::DeserializeObjectWithoutConverters(
        R"({"access_token":"abc","level":7,"ratio":1.5,"vip":true,"city":null})");
    ASSERT_TRUE(values.Ok()) << values.Error().message;
    EXPECT_EQ(values.Value(),
              (std::map<std::string, std::string>{
                  {"access_token", "abc"}, {"level", "7"}, {"ratio", "1.5"}, {"vip", "true"}, {"city", ""}}));
}

TEST(FlatAnswer, AnythingButAFlatObjectIsAnError) {
    // The nested object and the nested list sit inside a proper top-level object, so the member
    // values are checked too. Empty text is refused, not read as an empty map.
    for (const char* text : {R"([1,2])", R"({"a":{"b":1}})", R"({"a":[1]})", "not json", ""}) {
        EXPECT_FALSE(SerializationConverters::DeserializeObjectWithoutConverters(text).Ok()) << text;
    }
}

}  // namespace flat_answer_tests
}  // namespace fd
