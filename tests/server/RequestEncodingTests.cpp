#include "server/RequestEncoding.h"

#include <gtest/gtest.h>

namespace fd {
namespace request_encoding_tests {

struct HashCase {
    const char* name;
    const char* token;
    std::int64_t time;
    const char* expected;
};

class RequestHashTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(RequestHashTest, IsMd5OfMd5OfTokenAndTime) {
    EXPECT_EQ(RequestEncoding::RequestHash(GetParam().token, GetParam().time), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestHashTest,
    ::testing::Values(HashCase{"WithToken", "tok123", 1700000000, "2661257eb3487f373ac6d441ce691e83"},
                      HashCase{"WithoutToken", "", 1700000000, "4e648d3b86f977e9a6f719a28bce65b4"}),
    [](const auto& row) { return std::string(row.param.name); });

struct Md5Case {
    const char* name;
    std::string input;
    const char* expected;
};

class Md5SumTest : public ::testing::TestWithParam<Md5Case> {};

TEST_P(Md5SumTest, MatchesKnownDigest) {
    EXPECT_EQ(RequestEncoding::Md5Sum(GetParam().input), GetParam().expected);
}

// Lengths around the 55/56/64-byte padding boundaries are where a digest goes wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, Md5SumTest,
    ::testing::Values(Md5Case{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
                      Md5Case{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                      Md5Case{"Bytes55", std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
                      Md5Case{"Bytes56", std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
                      Md5Case{"Bytes64", std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
                      Md5Case{
                          "Digits80",
                          "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                          "57edf4a22be3c955ac49da2e2107b67a"}),
    [](const auto& row) { return std::string(row.param.name); });

struct EscapeCase {
    const char* name;
    const char* input;
    const char* form;
    const char* path;
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, FormAndPathForms) {
    EXPECT_EQ(RequestEncoding::FormEscape(GetParam().input), GetParam().form);
    EXPECT_EQ(RequestEncoding::PathEscape(GetParam().input), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeTest,
                         ::testing::Values(EscapeCase{"Plain", "abcXYZ019-_.", "abcXYZ019-_.",
                                                      "abcXYZ019-_."},
                                           EscapeCase{"Space", "a b", "a+b", "a%20b"},
                                           EscapeCase{"PathBreakers", "../x?y=1&z#", "..%2Fx%3Fy%3D1%26z%23",
                                                      "..%2Fx%3Fy%3D1%26z%23"},
                                           EscapeCase{"Percent", "100%", "100%25", "100%25"},
                                           EscapeCase{"Utf8", "\xc3\xa9", "%C3%A9", "%C3%A9"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RequestEncodingTest, ParameterStringKeepsOrderAndEscapesValues) {
    EXPECT_EQ(RequestEncoding::ParameterString({{"z", "1"}, {"a", "x y&"}}), "z=1&a=x+y%26");
    EXPECT_EQ(RequestEncoding::ParameterString({}), " ");
}

TEST(RequestEncodingTest, LogFormMasksSecretsByKey) {
    const std::string log = RequestEncoding::ParameterStringForLog({{"purchase_token", "p-secret"},
                                                                    {"order_id", "o-secret"},
                                                                    {"second_access_token", "s-secret"},
                                                                    {"firebase_msg_token", "f-secret"},
                                                                    {"device_id", "d-secret"},
                                                                    {"x", "5"},
                                                                    {"device_type", "android"}});
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
    EXPECT_NE(log.find("x=5"), std::string::npos) << log;
    EXPECT_NE(log.find("device_type=android"), std::string::npos) << log;
}

struct DeviceIdKeyRow {
    const char* key;
    bool isDeviceId;
};

class DeviceIdKeyTest : public ::testing::TestWithParam<DeviceIdKeyRow> {};

TEST_P(DeviceIdKeyTest, NamesTheDeviceIdWhateverItsSpelling) {
    EXPECT_EQ(RequestEncoding::IsDeviceIdKey(GetParam().key), GetParam().isDeviceId) << GetParam().key;
    if (GetParam().isDeviceId) {
        EXPECT_TRUE(RequestEncoding::IsSecretKey(GetParam().key));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, DeviceIdKeyTest,
                         ::testing::Values(DeviceIdKeyRow{"device_id", true},
                                           DeviceIdKeyRow{"deviceId", true},
                                           DeviceIdKeyRow{"Device-ID", true}, DeviceIdKeyRow{"udid", true},
                                           DeviceIdKeyRow{"device_type", false},
                                           DeviceIdKeyRow{"device-model", false}, DeviceIdKeyRow{"id", false},
                                           // after separators, behind a false start, cut at the end
                                           DeviceIdKeyRow{"__-device.id", true},
                                           DeviceIdKeyRow{"ddevicedeviceid", true},
                                           DeviceIdKeyRow{"uudid", true}, DeviceIdKeyRow{"the_UDI", false},
                                           DeviceIdKeyRow{"devicei", false}, DeviceIdKeyRow{"", false}));

struct PathForLogRow {
    const char* path;
    const char* logged;
};

class PathForLogTest : public ::testing::TestWithParam<PathForLogRow> {};

TEST_P(PathForLogTest, MasksSecretQueryValuesOnly) {
    EXPECT_EQ(RequestEncoding::PathForLog(GetParam().path), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathForLogTest,
    ::testing::Values(PathForLogRow{"/v1/servers?device_id=dev%201%26x", "/v1/servers?device_id=***"},
                      PathForLogRow{"/v1/a?x=1&access_token=t&y=2", "/v1/a?x=1&access_token=***&y=2"},
                      PathForLogRow{"/v1/a?flag&device_id=", "/v1/a?flag&device_id=***"},
                      PathForLogRow{"/v1/user/timers/start/3", "/v1/user/timers/start/3"},
                      PathForLogRow{"/v1/a?", "/v1/a?"}));

TEST(RequestEncodingTest, AnswerForLogMasksTokensAndDeviceIdsAtAnyDepthAndHidesNonJson) {
    const std::string logged = RequestEncoding::MaskAnswerForLog(
        R"({"access_token":"t-secret","device_id":"d-secret","player":{"deviceId":"d2-secret","level":3},)"
        R"("list":[{"udid":"u-secret"}],"device_type":"android","none":null})");
    EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;
    EXPECT_NE(logged.find(R"("level":3)"), std::string::npos) << logged;
    EXPECT_NE(logged.find(R"("device_type":"android")"), std::string::npos) << logged;
    EXPECT_EQ(RequestEncoding::MaskAnswerForLog("plain-device-id"), "<15 characters, not JSON>");
    EXPECT_EQ(RequestEncoding::MaskAnswerForLog(""), "");
}

TEST(RequestEncodingTest, AnswerForLogReadsNoFurtherThanItsLimit) {
    // A large answer whose end is broken: with a limit only the start is read, masked and cut.
    std::string answer = R"({"device_id":"d-secret","items":[)";
    for (int i = 0; i < 100000; ++i) {
        answer += "1234567890,";
    }
    answer += "broken";
    const std::string logged = RequestEncoding::MaskAnswerForLog(answer, 40);
    EXPECT_EQ(logged, R"({"device_id":"***","items":[1234567890,1...)");
    EXPECT_EQ(RequestEncoding::MaskAnswerForLog(answer),
              "<" + std::to_string(answer.size()) + " characters, not JSON>");
}

}  // namespace request_encoding_tests
}  // namespace fd
