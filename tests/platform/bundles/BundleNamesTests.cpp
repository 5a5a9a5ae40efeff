/*
 * Checks which bundle names may become part of a path or address, how roots and names are joined,
 * and the text form of 128-bit hashes. The name table runs each text through both the plain check
 * and the joining function, so the two cannot drift apart unnoticed. The remaining tests cover
 * separators, joins of several parts, the local root and hash parsing.
 */
#include <string>

#include "platform/bundles/BundlePaths.h"
#include "platform/bundles/Hash128.h"
#include "platform/engine/Log.h"
#include "platform/prefs/DataFolders.h"

#include <gtest/gtest.h>

namespace fd::bundles {
namespace bundle_names_tests {

// The text is a std::string and not a char pointer, so that a case can hold a NUL in its middle.
struct NameCase {
    const char* name;
    std::string text;
    bool safe;
};

class BundleNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(BundleNameTest, OnlyPlainNamesBecomePathParts) {
    EXPECT_EQ(IsSafeBundleName(GetParam().text), GetParam().safe);
    // Opened after IsSafeBundleName has run, so the entries counted below come from JoinBundlePath
    // alone.
    engine::ScopedLogCapture log;
    const std::optional<std::string> joined = JoinBundlePath("http://store/Main", GetParam().text);
    EXPECT_EQ(joined.has_value(), GetParam().safe);
    EXPECT_EQ(log.Entries().empty(), GetParam().safe) << "a refused name is logged";
}

// A single dot inside a name is fine, but two in a row are refused even in the middle
// ("map..old"). The Nul case passes its length, 5, because without it the string would end at
// "map", which is a safe name. "%252e" decodes once to "%2e" and a second time to ".".
INSTANTIATE_TEST_SUITE_P(
    Cases, BundleNameTest,
    ::testing::Values(
        NameCase{"Plain", "map", true}, NameCase{"Version", "57", true},
        NameCase{"WithUnderscoreAndDot", "ui_atlases.v2", true}, NameCase{"Empty", "", false},
        NameCase{"Dot", ".", false}, NameCase{"DotDot", "..", false}, NameCase{"Slash", "a/b", false},
        NameCase{"Climb", "../../etc/passwd", false}, NameCase{"Backslash", "..\\windows", false},
        NameCase{"HiddenDotDot", "map..old", false}, NameCase{"Absolute", "/etc/passwd", false},
        NameCase{"Drive", "C:", false}, NameCase{"ControlCharacter", std::string("map\nx"), false},
        NameCase{"Nul", std::string("map\0x", 5), false},
        // An address decodes escapes: these climb or end the path once sent.
        NameCase{"EncodedClimb", "%2e%2e%2fsecrets", false},
        NameCase{"EncodedClimbUpperCase", "%2E%2E%2F", false},
        NameCase{"EncodedSlashOnly", "map%2fother", false},
        NameCase{"DoubleEncoded", "%252e%252e%252f", false}, NameCase{"LoneBackslashEscape", "%5c", false},
        NameCase{"Query", "map?v=2", false}, NameCase{"Fragment", "map#x", false}),
    [](const ::testing::TestParamInfo<NameCase>& row) { return std::string(row.param.name); });

// A root that already ends in a slash or a backslash gets no second separator. An empty root adds
// none either, since "/map" would be an absolute path.
TEST(BundlePathTest, JoinsWithOneSeparator) {
    EXPECT_EQ(JoinBundlePath("root", "Main"), "root/Main");
    EXPECT_EQ(JoinBundlePath("http://host/bundles/", "Main"), "http://host/bundles/Main");
    EXPECT_EQ(JoinBundlePath("C:\\data\\", "map"), "C:\\data\\map");
    EXPECT_EQ(JoinBundlePath("", "map"), "map");
}

TEST(BundlePathTest, JoinsEveryPartOrNone) {
    EXPECT_EQ(JoinBundlePath("http://host/bundles", {"Main", "DefaultQuality", "Android", "57", "map"}),
              "http://host/bundles/Main/DefaultQuality/Android/57/map");
    engine::ScopedLogCapture log;
    // Four good parts come before the bad one, and still no partial path is returned.
    EXPECT_EQ(JoinBundlePath("http://host/bundles", {"Main", "DefaultQuality", "Android", "57", "../../x"}),
              std::nullopt);
    // The refused join is logged once, not once per part.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(BundlePathTest, LocalRootIsBelowTheReadOnlyDataFolder) {
    // Sets a path that outlives this test, hence the Reset at the end. The check between them is
    // an EXPECT, which does not return early, so the Reset is reached even when the check fails.
    prefs::DataFolders::SetReadOnlyDataPath("/opt/game/data");
    EXPECT_EQ(LocalBundleRoot(), "/opt/game/data/AssetBundles");
    prefs::DataFolders::Reset();
}

TEST(Hash128Test, TextFormRoundTripsAndRefusesOtherText) {
    // The first value supplies the first 16 digits. Its leading zero must appear in the text, so
    // each half is padded to full width.
    const Hash128 hash{0x0123456789abcdefULL, 0xfedcba9876543210ULL};
    EXPECT_EQ(hash.ToString(), "0123456789abcdeffedcba9876543210");
    // Upper-case digits are accepted on input, although ToString writes lower case.
    EXPECT_EQ(Hash128::Parse("0123456789ABCDEFFEDCBA9876543210"), hash);
    EXPECT_TRUE(hash.IsValid());
    EXPECT_FALSE(Hash128{}.IsValid());
    EXPECT_EQ(Hash128{}.ToString(), std::string(32, '0'));
    // In turn: empty, too short, 32 characters ending in a non-digit, and 33 digits. The length
    // must be exact, so a longer text is refused and not cut.
    for (const char* bad :
         {"", "0123", "0123456789abcdeffedcba987654321g", "0123456789abcdeffedcba98765432100"}) {
        EXPECT_FALSE(Hash128::Parse(bad)) << bad;
    }
}

}  // namespace bundle_names_tests
}  // namespace fd::bundles
