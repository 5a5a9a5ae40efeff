#include <string>
#include <vector>

#include "localserver/WireRules.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace wire_rules_tests {

// The common headers of a well-formed request of a client holding `token` at `time`.
Headers GoodHeaders(const std::string& token, const std::string& time) {
    Headers headers;
    if (!token.empty()) {
        headers.emplace_back("access-token", token);
    }
    headers.insert(headers.end(), {{"request-id", "0f8fad5b-d9cb-469f-a165-70867728950e"},
                                   {"client-version", "1.0.0"},
                                   {"device_id", "device-1"},
                                   {"time", time},
                                   {"bundle-version", "3"},
                                   {"build-source", "local"},
                                   {"device-model", "headless"},
                                   {"device-type", "ANDROID"},
                                   {"client-exp", "0"},
                                   {"gold", "0"},
                                   {"hard", "10"},
                                   {"soft", "500"},
                                   {"level", "1"},
                                   {"firebase-analytic-id", "Not Initialized"},
                                   {"millis", "1700000000123"},
                                   {"time-offset", "0"},
                                   {"hash", RequestHash(token, time)}});
    return headers;
}

Headers With(Headers headers, const std::string& name, const std::string& value) {
    for (auto& header : headers) {
        if (header.first == name) {
            header.second = value;
        }
    }
    return headers;
}

Headers Without(Headers headers, const std::string& name) {
    std::erase_if(headers, [&name](const auto& header) { return header.first == name; });
    return headers;
}

TEST(RequestHashTest, IsTheDigestOfTheDigestOfTokenAndTime) {
    EXPECT_EQ(RequestHash("tok123", "1700000000"), "2661257eb3487f373ac6d441ce691e83");
    EXPECT_EQ(RequestHash("", "1700000000"), "4e648d3b86f977e9a6f719a28bce65b4");
}

struct HeaderRow {
    const char* name;
    Headers headers;
    const char* problemPart;  // nullptr: no problem expected
};

class CheckCommonHeadersTest : public ::testing::TestWithParam<HeaderRow> {};

TEST_P(CheckCommonHeadersTest, FindsTheFault) {
    const auto problems = CheckCommonHeaders(GetParam().headers);
    if (GetParam().problemPart == nullptr) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    std::string all;
    for (const auto& line : problems) {
        all += line + "\n";
    }
    EXPECT_NE(all.find(GetParam().problemPart), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckCommonHeadersTest,
    ::testing::Values(
        HeaderRow{"WithToken", GoodHeaders("tok123", "1700000000"), nullptr},
        HeaderRow{"WithoutToken", GoodHeaders("", "1700000000"), nullptr},
        HeaderRow{"EditorDevice", With(GoodHeaders("", "1"), "device-type", "EDITOR"), nullptr},
        HeaderRow{"HashOfOtherTime", With(GoodHeaders("tok123", "1700000000"), "time", "1700000001"),
                  "\"hash\""},
        HeaderRow{"HashWithoutTheToken",
                  With(GoodHeaders("", "1700000000"), "hash", RequestHash("tok123", "1700000000")),
                  "\"hash\""},
        HeaderRow{"TokenDropped", Without(GoodHeaders("tok123", "1700000000"), "access-token"), "\"hash\""},
        HeaderRow{"NoHash", Without(GoodHeaders("", "1"), "hash"), "\"hash\" missing"},
        HeaderRow{"NoMillis", Without(GoodHeaders("", "1"), "millis"), "\"millis\" missing"},
        HeaderRow{"EmptyToken", With(GoodHeaders("t", "1"), "access-token", ""),
                  "\"access-token\" sent empty"},
        HeaderRow{"UpperCaseUuid",
                  With(GoodHeaders("", "1"), "request-id", "0F8FAD5B-D9CB-469F-A165-70867728950E"),
                  "version-4 UUID"},
        HeaderRow{"VersionOneUuid",
                  With(GoodHeaders("", "1"), "request-id", "0f8fad5b-d9cb-169f-a165-70867728950e"),
                  "version-4 UUID"},
        HeaderRow{"LevelNotANumber", With(GoodHeaders("", "1"), "level", "one"),
                  "\"level\" is not a decimal"},
        HeaderRow{"UnknownDeviceType", With(GoodHeaders("", "1"), "device-type", "IOS"), "\"device-type\""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CheckCommonHeadersTest, ReportsAHeaderSentTwice) {
    Headers headers = GoodHeaders("", "1");
    headers.emplace_back("soft", "1");
    const auto problems = CheckCommonHeaders(headers);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "header \"soft\" sent 2 times");
}

struct ParameterRow {
    const char* name;
    const char* text;
    Parameters expected;
};

class ParseParametersTest : public ::testing::TestWithParam<ParameterRow> {};

TEST_P(ParseParametersTest, KeepsOrderAndDecodes) {
    EXPECT_EQ(ParseParameters(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParseParametersTest,
    ::testing::Values(ParameterRow{"Empty", "", {}}, ParameterRow{"SingleSpace", " ", {}},
                      ParameterRow{"InSendingOrder", "z=1&a=2", {{"z", "1"}, {"a", "2"}}},
                      ParameterRow{"Escaped",
                                   "etags=%7B%22a%22%3A%22%22%7D&n=two+words",
                                   {{"etags", "{\"a\":\"\"}"}, {"n", "two words"}}},
                      ParameterRow{
                          "EmptyValue", "device_id=&type=android", {{"device_id", ""}, {"type", "android"}}},
                      ParameterRow{"BrokenEscapeKept", "a=%zz%4", {{"a", "%zz%4"}}}),
    [](const auto& row) { return std::string(row.param.name); });

struct BodyRow {
    const char* name;
    const char* method;
    Headers headers;
    const char* body;
    bool ok;
};

class CheckBodyFormTest : public ::testing::TestWithParam<BodyRow> {};

TEST_P(CheckBodyFormTest, AcceptsOnlyTheClientsForm) {
    EXPECT_EQ(CheckBodyForm(GetParam().method, GetParam().headers, GetParam().body).empty(), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckBodyFormTest,
    ::testing::Values(
        BodyRow{"GetPlainText", "GET", {{"Content-Type", "text/plain"}}, "", true},
        BodyRow{"GetWithoutContentType", "GET", {}, "", false},
        BodyRow{"PostForm", "POST", {{"Content-Type", "application/x-www-form-urlencoded"}}, "a=1", true},
        BodyRow{"PostJson", "POST", {{"Content-Type", "application/json"}}, "{}", false},
        BodyRow{"PutSpace", "PUT", {}, " ", true}, BodyRow{"PutEmpty", "PUT", {}, "", false},
        BodyRow{"PutWithContentType", "PUT", {{"Content-Type", "text/plain"}}, "a=1", false},
        BodyRow{"DeleteWithBody", "DELETE", {}, "connection_type=google", true},
        BodyRow{"Patch", "PATCH", {}, "a", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace wire_rules_tests
}  // namespace fd::localserver::test
