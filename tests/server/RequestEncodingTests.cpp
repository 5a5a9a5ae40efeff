/*
 * Checks how request data becomes text: the MD5 digests, the escaping of values, the parameter
 * string, and the masked forms written to the log. Most checks are tables, where a struct holds
 * one row and a parameterized test runs once for each. The masking tests tie the key predicates to
 * the log functions, so that a key counted as secret is also hidden where it is logged. They look
 * for values that must be gone as well as for values that must remain.
 */
#include <cctype>
#include <string>
#include <string_view>

#include "server/RequestEncoding.h"

#include <gtest/gtest.h>

namespace fd {
namespace request_encoding_tests {

// `name` becomes the suffix of the test's name, so it may hold only characters gtest allows there.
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

// Both rows use the same time, so the two digests differ through the token alone. An empty token
// still yields a full digest.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestHashTest,
    ::testing::Values(HashCase{"WithToken", "tok123", 1700000000, "2661257eb3487f373ac6d441ce691e83"},
                      HashCase{"WithoutToken", "", 1700000000, "4e648d3b86f977e9a6f719a28bce65b4"}),
    [](const auto& row) { return std::string(row.param.name); });

// `input` is a std::string, so that a row can build a run of a given length, such as 55 times 'a'.
struct Md5Case {
    const char* name;
    std::string input;
    const char* expected;
};

class Md5SumTest : public ::testing::TestWithParam<Md5Case> {};

// MD5 works on blocks of 64 bytes and appends one marker byte and an 8-byte length. 55 + 1 + 8 =
// 64 just fits one block, 56 bytes need a second one, and 64 bytes fill a block and leave the
// padding to the next.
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

// Of these rows only the space tells the two forms apart: "+" in a form, "%20" in a path. Escaping
// works on bytes, so the two-byte UTF-8 letter becomes two escapes.
TEST_P(EscapeTest, FormAndPathForms) {
    EXPECT_EQ(RequestEncoding::FormEscape(GetParam().input), GetParam().form);
    EXPECT_EQ(RequestEncoding::PathEscape(GetParam().input), GetParam().path);
}

// With slash, question mark, ampersand and hash escaped, a value cannot end its path segment or
// start a query. The percent sign is escaped too, so that decoding "100%25" gives back "100%".
INSTANTIATE_TEST_SUITE_P(Cases, EscapeTest,
                         ::testing::Values(EscapeCase{"Plain", "abcXYZ019-_.", "abcXYZ019-_.",
                                                      "abcXYZ019-_."},
                                           EscapeCase{"Space", "a b", "a+b", "a%20b"},
                                           EscapeCase{"PathBreakers", "../x?y=1&z#", "..%2Fx%3Fy%3D1%26z%23",
                                                      "..%2Fx%3Fy%3D1%26z%23"},
                                           EscapeCase{"Percent", "100%", "100%25", "100%25"},
                                           EscapeCase{"Utf8", "\xc3\xa9", "%C3%A9", "%C3%A9"}),
                         [](const auto& row) { return std::string(row.param.name); });

// "z" stays ahead of "a", so the parameters are not sorted. An empty list gives a single space,
// not an empty string.
TEST(RequestEncodingTest, ParameterStringKeepsOrderAndEscapesValues) {
    EXPECT_EQ(RequestEncoding::ParameterString({{"z", "1"}, {"a", "x y&"}}), "z=1&a=x+y%26");
    EXPECT_EQ(RequestEncoding::ParameterString({}), " ");
}

// A row with two values gets `inAnswers` from `secret`, which works because `secret` is declared
// first. {"receipt", true, false} overrides it: hidden in requests, shown in answers.
struct SecretKeyRow {
    const char* key;
    bool secret;
    // Masked in an answer too (a request's receipt, signature and hash are not members of answers,
    // whose cache hashes are no secret).
    bool inAnswers = secret;
};

class SecretKeyTest : public ::testing::TestWithParam<SecretKeyRow> {};

// Secrets are masked in every form a request is logged in; the game's own ids are shown, so that a
// line can say which order or building a request was about.
TEST_P(SecretKeyTest, MasksSecretsAndShowsTheGamesOwnIds) {
    const SecretKeyRow& row = GetParam();
    EXPECT_EQ(RequestEncoding::IsSecretKey(row.key), row.secret) << row.key;
    // The same key is put through all three log forms with the value "v-7", which appears nowhere
    // else in the text. The neighbour x=5 shows that masking stops at the secret value.
    const std::string parameters = RequestEncoding::ParameterStringForLog({{row.key, "v-7"}, {"x", "5"}});
    const std::string path = RequestEncoding::PathForLog(std::string("/v1/a?") + row.key + "=v-7&x=5");
    const std::string answer =
        RequestEncoding::MaskAnswerForLog(std::string("{\"") + row.key + "\":\"v-7\"}");
    for (const std::string& logged : {parameters, path}) {
        // Comparing with the flag tests both directions: a secret value must be missing, and an
        // ordinary one must still be there.
        EXPECT_EQ(logged.find("v-7") == std::string::npos, row.secret) << logged;
    }
    EXPECT_EQ(answer.find("v-7") == std::string::npos, row.inAnswers) << answer;
    EXPECT_NE(parameters.find("x=5"), std::string::npos) << parameters;
}

// `orderId` is secret and `order_id` is not, so a comparison that dropped underscores and case
// would get one of them wrong.
INSTANTIATE_TEST_SUITE_P(
    Keys, SecretKeyTest,
    ::testing::Values(SecretKeyRow{"access_token", true}, SecretKeyRow{"purchase_token", true},
                      SecretKeyRow{"second_access_token", true}, SecretKeyRow{"firebase_msg_token", true},
                      SecretKeyRow{"device_id", true}, SecretKeyRow{"password", true},
                      SecretKeyRow{"Play-Games-Platform-Id", true}, SecretKeyRow{"social_id", true},
                      SecretKeyRow{"platformId", true},
                      // the store purchase's order id is part of its receipt
                      SecretKeyRow{"orderId", true}, SecretKeyRow{"receipt", true, false},
                      SecretKeyRow{"signature", true, false}, SecretKeyRow{"hash", true, false},
                      // the game's own ids
                      SecretKeyRow{"order_id", false}, SecretKeyRow{"ship_order_id", false},
                      SecretKeyRow{"order_requirement_id", false}, SecretKeyRow{"building_map_id", false},
                      SecretKeyRow{"player_id", false}, SecretKeyRow{"device_type", false},
                      SecretKeyRow{"platform", false}),
    [](const auto& row) {
        std::string name;
        for (const char c : std::string_view(row.param.key)) {
            // The hyphens of "Play-Games-Platform-Id" become underscores, as gtest takes no hyphen
            // in a name. The cast matters because std::isalnum is undefined for negative char
            // values.
            name.push_back(std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_');
        }
        return name;
    });

struct DeviceIdKeyRow {
    const char* key;
    bool isDeviceId;
};

class DeviceIdKeyTest : public ::testing::TestWithParam<DeviceIdKeyRow> {};

TEST_P(DeviceIdKeyTest, NamesTheDeviceIdWhateverItsSpelling) {
    EXPECT_EQ(RequestEncoding::IsDeviceIdKey(GetParam().key), GetParam().isDeviceId) << GetParam().key;
    // A device id key must also count as secret. The reverse is not asked, since other keys are
    // secret too.
    if (GetParam().isDeviceId) {
        EXPECT_TRUE(RequestEncoding::IsSecretKey(GetParam().key));
    }
}

// In "ddevicedeviceid" the match has to start over twice: after the first "d", and again when
// "device" is followed by "d". "the_UDI" and "devicei" each stop one letter short and must not
// match.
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

// An escaped ampersand (%26) belongs to the value and is masked with it, while a real one ends it.
// An empty secret value still gets the stars, and a bare flag or a path without a query stays as
// it is.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathForLogTest,
    ::testing::Values(PathForLogRow{"/v1/servers?device_id=dev%201%26x", "/v1/servers?device_id=***"},
                      PathForLogRow{"/v1/a?x=1&access_token=t&y=2", "/v1/a?x=1&access_token=***&y=2"},
                      PathForLogRow{"/v1/a?flag&device_id=", "/v1/a?flag&device_id=***"},
                      PathForLogRow{"/v1/auth/login?device_id=d1&type=android&with_reward=False&"
                                    "Play-Games-Platform-Id=stand-in-player",
                                    "/v1/auth/login?device_id=***&type=android&with_reward=False&"
                                    "Play-Games-Platform-Id=***"},
                      PathForLogRow{"/v1/user/timers/start/3", "/v1/user/timers/start/3"},
                      PathForLogRow{"/v1/a?", "/v1/a?"}));

TEST(RequestEncodingTest, AnswerForLogMasksTokensAndDeviceIdsAtAnyDepthAndHidesNonJson) {
    const std::string logged = RequestEncoding::MaskAnswerForLog(
        R"({"access_token":"t-secret","device_id":"d-secret","player":{"deviceId":"d2-secret","level":3},)"
        R"("list":[{"udid":"u-secret"}],"device_type":"android","none":null})");
    // Each secret value contains the word "secret" and no key does, so one search covers the top
    // level, the nested object and the list.
    EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;
    EXPECT_NE(logged.find(R"("level":3)"), std::string::npos) << logged;
    EXPECT_NE(logged.find(R"("device_type":"android")"), std::string::npos) << logged;
    // Text that is not JSON cannot be masked by key, so only its length is logged: 15 characters
    // here. An empty answer stays empty.
    EXPECT_EQ(RequestEncoding::MaskAnswerForLog("plain-device-id"), "<15 characters, not JSON>");
    EXPECT_EQ(RequestEncoding::MaskAnswerForLog(""), "");
}

TEST(RequestEncodingTest, AnswerForLogReadsNoFurtherThanItsLimit) {
    // A large answer whose end is broken: with a limit only the start is read, masked and cut.
    std::string answer = R"({"device_id":"d-secret","items":[)";
    // Adds 100000 times 11 characters, about 1.1 million, ahead of the broken end.
    for (int i = 0; i < 100000; ++i) {
        answer += "1234567890,";
    }
    answer += "broken";
    // The limit counts masked text: up to the opening bracket there are 28 characters,
    // "1234567890," makes 39 and the next "1" is the 40th, followed by the dots.
    const std::string logged = RequestEncoding::MaskAnswerForLog(answer, 40);
    EXPECT_EQ(logged, R"({"device_id":"***","items":[1234567890,1...)");
    // Without a limit the whole answer is read, the broken end is reached, and only the length is
    // logged.
    EXPECT_EQ(RequestEncoding::MaskAnswerForLog(answer),
              "<" + std::to_string(answer.size()) + " characters, not JSON>");
}

}  // namespace request_encoding_tests
}  // namespace fd
