/*
 * Checks base64 and gzip decoding through the DecodeResult they share: success must give the
 * expected bytes, while failure must leave no bytes behind. Base64 cases come from a table run by
 * one parameterised test. Gzip cases are built in memory with Gzip, then joined, cut, altered or
 * measured against an output cap passed as the second argument of DecompressGzip.
 */
#include <string>
#include <vector>

#include "platform/http/Decoding.h"
#include "platform/http/GzipTestData.h"

#include <gtest/gtest.h>

namespace fd::http::test {
namespace decoding_tests {

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

struct Base64Row {
    const char* name;
    const char* input;
    bool ok;
    const char* expected;
};

class Base64Test : public ::testing::TestWithParam<Base64Row> {};

TEST_P(Base64Test, Decodes) {
    const DecodeResult result = DecodeBase64(GetParam().input);
    // Stops the row on a mismatch, so the byte checks run only when the outcome is the expected
    // one.
    ASSERT_EQ(result.Ok(), GetParam().ok) << result.error;
    if (GetParam().ok) {
        EXPECT_EQ(AsText(result.bytes), GetParam().expected);
    } else {
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_FALSE(result.error.empty());
    }
}

// "Zm9vYmE=" has 8 characters, so 6 bytes less one pad gives 5. The whitespace row has 11
// characters, and 8 remain once CR, LF and the space are dropped. Row names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, Base64Test,
                         ::testing::Values(Base64Row{"Empty", "", true, ""},
                                           Base64Row{"NoPadding", "Zm9vYmFy", true, "foobar"},
                                           Base64Row{"OnePad", "Zm9vYmE=", true, "fooba"},
                                           Base64Row{"TwoPads", "Zm9vYg==", true, "foob"},
                                           Base64Row{"WhitespaceSkipped", "Zm9v\r\nYmFy ", true, "foobar"},
                                           Base64Row{"BadLength", "Zm9vY", false, ""},
                                           Base64Row{"BadCharacter", "Zm9v!mFy", false, ""},
                                           Base64Row{"PaddingInTheMiddle", "Zm==YmFy", false, ""},
                                           Base64Row{"UrlAlphabet", "Zm9-YmFy", false, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GzipTest, RoundTripsTextAndConcatenatedMembers) {
    const std::string text(10000, 'x');
    const DecodeResult one = DecompressGzip(Gzip(text), 1 << 20);
    ASSERT_TRUE(one.Ok()) << one.error;
    EXPECT_EQ(AsText(one.bytes), text);

    // Gzip members may follow one another in a stream; a decoder that stopped at the first trailer
    // would return just "abc".
    std::vector<std::uint8_t> two = Gzip("abc");
    const std::vector<std::uint8_t> second = Gzip("def");
    two.insert(two.end(), second.begin(), second.end());
    const DecodeResult both = DecompressGzip(two, 1 << 20);
    ASSERT_TRUE(both.Ok()) << both.error;
    EXPECT_EQ(AsText(both.bytes), "abcdef");
}

TEST(GzipTest, BadInputFailsWithoutOutput) {
    const std::vector<std::uint8_t> good = Gzip("{\"a\": [1, 2, 3]}");
    // A member has at least 18 bytes, so losing half removes the whole 8-byte trailer with its
    // checksum and length.
    std::vector<std::uint8_t> truncated(good.begin(),
                                        good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<std::uint8_t> corrupt = good;
    // The header made by Gzip takes 10 bytes, so offsets 12 and 13 fall in the compressed data.
    corrupt[12] ^= 0xFF;
    corrupt[13] ^= 0xFF;
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back('z');
    const std::vector<std::uint8_t> plain = {'h', 'e', 'l', 'l', 'o'};

    for (const auto& [name, data] :
         std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{{"empty", {}},
                                                                        {"plain", plain},
                                                                        {"truncated", truncated},
                                                                        {"corrupt", corrupt},
                                                                        {"trailing", trailing}}) {
        const DecodeResult result = DecompressGzip(data, 1 << 20);
        EXPECT_FALSE(result.Ok()) << name;
        // The trailing row holds a complete member before its stray byte, yet its decoded text
        // must not be returned.
        EXPECT_TRUE(result.bytes.empty()) << name;
    }
}

TEST(GzipTest, OutputBeyondTheCapFails) {
    const std::vector<std::uint8_t> bomb = Gzip(std::string(1 << 20, '\0'));  // ~1 KiB expanding to 1 MiB
    ASSERT_LT(bomb.size(), 4096u);
    const DecodeResult capped = DecompressGzip(bomb, 64 * 1024);
    EXPECT_FALSE(capped.Ok());
    EXPECT_NE(capped.error.find("larger than"), std::string::npos);
    EXPECT_TRUE(capped.bytes.empty());
    // The cap is inclusive: 1048576 bytes of output pass a cap of 1048576.
    EXPECT_TRUE(DecompressGzip(bomb, 1 << 20).Ok());
}

}  // namespace decoding_tests
}  // namespace fd::http::test
