/*
 * Checks the encoders against fixed expected texts and, for base64 and gzip, by decoding the
 * result again with the matching decoder. TextRow and RowName serve the MD5, base64, form and URL
 * tables, each run by its own parameterised suite. UUIDs have no fixed answer, so their layout and
 * distinctness are tested instead.
 */
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/Decoding.h"
#include "platform/http/Encoding.h"

#include <gtest/gtest.h>

namespace fd::http::test {
namespace encoding_tests {

// Inputs are C strings, so a row can't contain a zero byte: the text would end there.
struct TextRow {
    const char* name;
    const char* input;
    const char* expected;
};

std::string RowName(const ::testing::TestParamInfo<TextRow>& info) {
    return info.param.name;
}

class Md5HexTest : public ::testing::TestWithParam<TextRow> {};

TEST_P(Md5HexTest, GivesTheLowerCaseDigest) {
    EXPECT_EQ(Md5Hex(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, Md5HexTest,
                         ::testing::Values(TextRow{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
                                           TextRow{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                                           TextRow{"Sentence", "The quick brown fox jumps over the lazy dog",
                                                   "9e107d9d372bb6826bd81d3542a419d6"}),
                         RowName);

// Texts around the 64-byte block and its 56-byte padding limit, and over many blocks: "abc...z"
// repeated to the length.
TEST(Md5HexTest, DigestsTextsAcrossBlockBoundaries) {
    // The alphabet restarts after 26 letters, so length 28 ends in "zab".
    const auto letters = [](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>('a' + i % 26));
        }
        return text;
    };
    // MD5 adds one marker byte and an 8-byte length. 55 + 9 = 64 fills one block exactly, while 56
    // + 9 = 65 spills into a second. Length 1000 is 15 full blocks and 40 bytes over.
    const std::vector<std::pair<std::size_t, std::string>> rows{
        {55, "0d7ae056b2f015cd7dc67494efd658f1"}, {56, "31fcfb5165169eb55898e7e4cf34d19a"},
        {63, "1b30c0670c15e7da3c2ba7bce77ebe99"}, {64, "a2eaf6295c32adc403865fd96a2f182b"},
        {65, "eba2cce0ca8df47e62414a736b3105a2"}, {1000, "303fb697b589019cb3edba04b794e575"},
    };
    for (const auto& [length, expected] : rows) {
        EXPECT_EQ(Md5Hex(letters(length)), expected) << length;
    }
}

// The request hash is the digest of the digest of token and time.
TEST(Md5HexTest, DigestOfDigestGivesTheRequestHash) {
    // The outer call hashes the 32 hex characters of the inner digest, not its 16 raw bytes, so
    // upper-case hex would change the result. Token and time are joined with no separator; the
    // second check has the time alone.
    EXPECT_EQ(Md5Hex(Md5Hex("tok1231700000000")), "2661257eb3487f373ac6d441ce691e83");
    EXPECT_EQ(Md5Hex(Md5Hex("1700000000")), "4e648d3b86f977e9a6f719a28bce65b4");
}

class EncodeBase64Test : public ::testing::TestWithParam<TextRow> {};

TEST_P(EncodeBase64Test, EncodesAndDecodesBack) {
    const std::string encoded = EncodeBase64(std::string_view(GetParam().input));
    EXPECT_EQ(encoded, GetParam().expected);
    const DecodeResult decoded = DecodeBase64(encoded);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(std::string(decoded.bytes.begin(), decoded.bytes.end()), GetParam().input);
}

// The lengths cover each padding case: one byte over gives two pads, two bytes give one. The bytes
// ff fe fd split into 63, 63, 59 and 61, hence "//79"; sign-extended chars would spoil those
// groups.
INSTANTIATE_TEST_SUITE_P(Rows, EncodeBase64Test,
                         ::testing::Values(TextRow{"Empty", "", ""}, TextRow{"OneByte", "f", "Zg=="},
                                           TextRow{"TwoBytes", "fo", "Zm8="},
                                           TextRow{"ThreeBytes", "foo", "Zm9v"},
                                           TextRow{"SixBytes", "foobar", "Zm9vYmFy"},
                                           TextRow{"HighBits", "\xff\xfe\xfd", "//79"}),
                         RowName);

class FormUrlEncodeTest : public ::testing::TestWithParam<TextRow> {};

TEST_P(FormUrlEncodeTest, EscapesLikeAForm) {
    EXPECT_EQ(FormUrlEncode(GetParam().input), GetParam().expected);
}

// In form encoding a space becomes "+" and "*" stays as it is. Escapes work on bytes, so the
// two-byte UTF-8 letter gives two escapes, with upper-case hex digits.
INSTANTIATE_TEST_SUITE_P(Rows, FormUrlEncodeTest,
                         ::testing::Values(TextRow{"Plain", "abc-XYZ_0.9*", "abc-XYZ_0.9*"},
                                           TextRow{"Space", "two words", "two+words"},
                                           TextRow{"Separators", "a=b&c?d/e", "a%3Db%26c%3Fd%2Fe"},
                                           TextRow{"Json", "{\"k\":\"\"}", "%7B%22k%22%3A%22%22%7D"},
                                           TextRow{"Utf8", "\xc3\xa9", "%C3%A9"},
                                           TextRow{"LineBreak", "a\r\nb", "a%0D%0Ab"}),
                         RowName);

class UrlEscapeTest : public ::testing::TestWithParam<TextRow> {};

TEST_P(UrlEscapeTest, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(UrlEscape(GetParam().input), GetParam().expected);
}

// Unlike the form rows, a space becomes "%20" here. A slash is escaped too, so the value stays
// within one path segment.
INSTANTIATE_TEST_SUITE_P(Rows, UrlEscapeTest,
                         ::testing::Values(TextRow{"Plain", "abc-XYZ_0.9~", "abc-XYZ_0.9~"},
                                           TextRow{"Space", "a b", "a%20b"},
                                           TextRow{"PathAndQuery", "../x?y=1#z", "..%2Fx%3Fy%3D1%23z"},
                                           TextRow{"Plus", "a+b", "a%2Bb"}),
                         RowName);

TEST(NewUuidTest, GivesDistinctVersionFourUuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string uuid = NewUuid();
        // Must stop the test on failure, as the fixed positions 14 and 19 are read below.
        ASSERT_EQ(uuid.size(), 36u) << uuid;
        for (std::size_t at = 0; at < uuid.size(); ++at) {
            // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at these four positions.
            const bool hyphen = at == 8 || at == 13 || at == 18 || at == 23;
            const char c = uuid[at];
            EXPECT_EQ(hyphen, c == '-') << uuid;
            if (!hyphen) {
                EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << uuid;
            }
        }
        EXPECT_EQ(uuid[14], '4') << uuid;
        // The variant's top two bits are 10, which leaves 8, 9, a or b as the digit.
        EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;
        seen.insert(uuid);
    }
    // The set drops duplicates, so a single repeat in the 200 would leave it smaller.
    EXPECT_EQ(seen.size(), 200u);
}

struct GzipRow {
    const char* name;
    std::string text;
};

class CompressGzipTest : public ::testing::TestWithParam<GzipRow> {};

TEST_P(CompressGzipTest, DecompressesToTheSameBytes) {
    const std::string& text = GetParam().text;
    const auto packed =
        CompressGzip(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // A 10-byte header and 8-byte trailer make 18; stopping here also guards the two index reads
    // below.
    ASSERT_GE(packed.size(), 18u);  // header and trailer at least
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    // The extra byte keeps the cap above zero for the empty row.
    const DecodeResult unpacked = DecompressGzip(packed, text.size() + 1);
    ASSERT_TRUE(unpacked.Ok()) << unpacked.error;
    EXPECT_EQ(std::string(unpacked.bytes.begin(), unpacked.bytes.end()), text);
}

// Gives the same letters on every run, from a fixed seed. The unsigned state wraps modulo 2^32 by
// definition, and the letter comes from the upper bits because the low bits of such a generator
// repeat quickly. The first state is 3554416254; shifted it is 54236, a multiple of 26, so the
// text starts with 'a'.
std::string Varied(std::size_t size) {
    std::string text;
    text.reserve(size);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        text.push_back(static_cast<char>('a' + (state >> 16) % 26));
    }
    return text;
}

// Varied letters carry about 4.7 bits each, so the last row stays well over 1 MiB when packed,
// whereas the repeated 'x' shrinks to very little. The 7 extra bytes keep its length off a round
// chunk size.
INSTANTIATE_TEST_SUITE_P(Rows, CompressGzipTest,
                         ::testing::Values(GzipRow{"Empty", ""}, GzipRow{"Short", "{\"etags\":{}}"},
                                           GzipRow{"Repetitive", std::string(300000, 'x')},
                                           GzipRow{"LargerThanOneChunk", Varied(3u * 1024u * 1024u + 7u)}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace encoding_tests
}  // namespace fd::http::test
