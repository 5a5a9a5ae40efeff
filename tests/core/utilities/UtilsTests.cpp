/*
 * Checks three text helpers: decompressing Base64 text that holds gzip data, wrapping a JSON array
 * in an object, and judging an email address. Decompression and email run from tables of rows, one
 * test for each row, named after the row, so a name must be unique in its table and fit in a test
 * name. A decompression row is judged twice, by the returned result and by the log: a good row
 * must leave the log empty, a bad one must leave just one error.
 */
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "core/utilities/StringExtensions.h"
#include "core/utilities/Utils.h"
#include "platform/engine/Log.h"
#include "platform/http/GzipTestData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace utils_tests {

using http::test::Base64Of;
using http::test::Gzip;

// Encodes in the reverse of the order in which the input is decoded: gzip first, then Base64 over
// the compressed bytes.
std::string GzipBase64(const std::string& text) {
    return Base64Of(Gzip(text));
}

// The input is made when the row's test runs: an oversized row compresses 32 MB, which at the
// suite's registration would be paid by every process of the program.
struct DecompressRow {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    std::string (*input)();
    bool ok;
    std::string expected;  // the text, or a part of the error
};

class DecompressGZipTest : public ::testing::TestWithParam<DecompressRow> {
protected:
    // The channels are set through a static call and so outlive the fixture; without the reset in
    // TearDown they would stay on for the tests that follow.
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }
    // Each row runs on a new fixture, so an entry logged by one row can't be counted in another.
    engine::ScopedLogCapture log;
};

TEST_P(DecompressGZipTest, DecodesOrFailsWithALoggedError) {
    const Result<std::string> result = Utils::DecompressGZip(GetParam().input());
    // This has to be an ASSERT: the lines below read the value or the error, and each fits only
    // one outcome.
    ASSERT_EQ(result.Ok(), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(result.Value(), GetParam().expected);
        EXPECT_TRUE(log.Entries().empty());
        return;
    }
    // For a failing row the expected text is only a part of the message, so the rest of the
    // wording may change freely.
    EXPECT_NE(result.Error().message.find(GetParam().expected), std::string::npos) << result.Error().message;
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_NE(log.Entries()[0].message.find("[Network]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DecompressGZipTest,
    ::testing::Values(
        DecompressRow{"Json", [] { return GzipBase64("{\"coins\":[1,2]}"); }, true, "{\"coins\":[1,2]}"},
        DecompressRow{"Utf8MarkDropped", [] { return GzipBase64("\xEF\xBB\xBFok \xC3\xA9"); }, true,
                      "ok \xC3\xA9"},
        // "a", U+1F600 as a surrogate pair, little-endian with its mark.
        DecompressRow{"Utf16LittleEndian",
                      [] {
                          // The length is given because the text holds zero bytes, at which a
                          // plain literal would end: 2 bytes of mark, 2 for the letter and 4 for
                          // the pair make 8. The literal is split after the mark because "a" is a
                          // hex digit and would be taken into the escape before it.
                          return GzipBase64(
                              std::string("\xFF\xFE"
                                          "a\0"
                                          "\x3D\xD8\x00\xDE",
                                          8));
                      },
                      true, "a\xF0\x9F\x98\x80"},
        DecompressRow{"Utf16BigEndian", [] { return GzipBase64(std::string("\xFE\xFF\0a", 4)); }, true, "a"},
        DecompressRow{"NotBase64", [] { return std::string("not base64!"); }, false, "Base64"},
        DecompressRow{"Base64ButNotGzip",
                      [] {
                          // This is valid Base64, so the failure has to come from the gzip step
                          // and not from the one before it.
                          return Base64Of({'p', 'l', 'a', 'i', 'n'});
                      },
                      false, "gzip"},
        DecompressRow{"Empty", [] { return std::string(); }, false, "empty"},
        DecompressRow{"TooLargeWhenExpanded",
                      [] { return GzipBase64(std::string(Utils::kMaxDecompressedBytes + 1, ' ')); }, false,
                      "larger than"}),
    [](const auto& row) { return std::string(row.param.name); });

// An empty field name gives the array back unchanged, and an empty array text stays empty instead
// of becoming a field without a value.
TEST(StringExtensionsTest, WrapsAnArrayInAnObjectField) {
    EXPECT_EQ(StringExtensions::WrapToJsonObjectWithField("[1,2]", "items"), "{\"items\": [1,2]}");
    EXPECT_EQ(StringExtensions::WrapToJsonObjectWithField("[1,2]", ""), "[1,2]");
    EXPECT_EQ(StringExtensions::WrapToJsonObjectWithField("", "items"), "");
}

struct EmailRow {
    const char* name;
    std::string email;
    bool valid;
};

class EmailTest : public ::testing::TestWithParam<EmailRow> {};

// The rows fix the limits from both sides: endings of two letters (uk) and four (info) pass, while
// one (c) and five (games) fail. A capital letter is refused, not lowered. The long row has 306
// characters.
TEST_P(EmailTest, MatchesTheWholeLowerCaseAddress) {
    EXPECT_EQ(StringExtensions::IsEmailValid(GetParam().email), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Rows, EmailTest,
                         ::testing::Values(EmailRow{"Plain", "player@mail.com", true},
                                           EmailRow{"DotsAndDashes", "a.b-c_d@x-y.co.uk", true},
                                           EmailRow{"FourLetterEnd", "a@b.info", true},
                                           EmailRow{"CapitalLetter", "Player@mail.com", false},
                                           EmailRow{"FiveLetterEnd", "a@b.games", false},
                                           EmailRow{"OneLetterEnd", "a@b.c", false},
                                           EmailRow{"NoAt", "player.mail.com", false},
                                           EmailRow{"TrailingText", "a@b.com x", false},
                                           EmailRow{"Empty", "", false},
                                           EmailRow{"TooLong", std::string(300, 'a') + "@b.com", false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace utils_tests
}  // namespace fd::test
