/*
 * Checks how catalogue JSON becomes a queryable ContentCatalogue and which texts are refused. The
 * helpers build JSON from string fragments, Parse turns it into an optional catalogue or fills an
 * error string, and the tests then ask the result for its keys and for the assets behind a key.
 * Refusals run as a table through one parameterized test, so a new bad input needs only a row.
 */
#include <string>
#include <string_view>
#include <vector>

#include "platform/addressables/ContentCatalogue.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd::addressables {
namespace content_catalogue_tests {

// Two distinct GUIDs of 32 hex digits let two entries share a catalogue; giving both entries the
// same one is how the repeated GUID row is made.
const std::string kGuidA = "0123456789abcdef0123456789abcdef";
const std::string kGuidB = "fedcba9876543210fedcba9876543210";

// The assets text is pasted between the brackets as it stands, so the caller writes the comma
// between two entries, and an empty string would give an empty list.
std::string Catalogue(const std::string& assets) {
    return R"({"catalogue": "main", "version": "7", "assets": [)" + assets + "]}";
}

// The extra text lands right after "size": 10 inside the object, so it must bring its own leading
// comma, as in `, "hash": "xyz"`. Nothing is escaped, so a quote or backslash in an argument
// changes the JSON itself.
std::string Entry(const std::string& address, const std::string& guid, const std::string& extra = {}) {
    return R"({"address": ")" + address + R"(", "kind": "sprite", "guid": ")" + guid +
           R"(", "file": "sprites/a.json", "size": 10)" + extra + "}";
}

TEST(ContentCatalogueTest, SampleContentParsesWithItsKeysAndLabels) {
    const std::string text =
        testing::ReadText(std::filesystem::path(FD_SAMPLE_CONTENT_DIR) / "catalogue.json");
    std::string error;
    const std::optional<ContentCatalogue> catalogue = ContentCatalogue::Parse(text, error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(catalogue->Id(), "main");

    const std::vector<ResourceLocation> map = catalogue->Resolve("map");
    // The size is asserted, not just expected, because indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].primaryKey, "Assets/Art/Prefabs/Map/Map.prefab");
    EXPECT_EQ(map[0].kind, assets::AssetKind::Template);
    // The GUID is a key of the same asset.
    EXPECT_EQ(catalogue->Resolve(map[0].guid), map);
    EXPECT_TRUE(catalogue->Resolve("no such key").empty());
}

TEST(ContentCatalogueTest, KeysListAddressesGuidsAndLabelsOnceInOrder) {
    const std::string text = Catalogue(Entry("a", kGuidA, R"(, "labels": ["shared", "onlyA"])") + "," +
                                       Entry("b", kGuidB, R"(, "labels": ["shared"])"));
    std::string error;
    const std::optional<ContentCatalogue> catalogue = ContentCatalogue::Parse(text, error);
    ASSERT_TRUE(catalogue) << error;
    // Each entry gives its address, its GUID, then its labels. The second entry's "shared" is
    // already listed from the first, so only "b" and its GUID follow "onlyA".
    EXPECT_EQ(catalogue->Keys(), (std::vector<std::string>{"a", kGuidA, "shared", "onlyA", "b", kGuidB}));
    const std::vector<ResourceLocation> shared = catalogue->Resolve("shared");
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].primaryKey, "a");
    EXPECT_EQ(shared[1].primaryKey, "b");
    EXPECT_EQ(catalogue->Version(), "7");
}

TEST(ContentCatalogueTest, AKeyResolvesToEveryAssetCarryingItOnceInCatalogueOrder) {
    // "b" is the second asset's address and a label of the first (twice); the first asset also
    // carries its own address as a label.
    const std::string text = Catalogue(Entry("a", kGuidA, R"(, "labels": ["b", "a", "b"])") + "," +
                                       Entry("b", kGuidB, R"(, "labels": ["c"])"));
    std::string error;
    const std::optional<ContentCatalogue> catalogue = ContentCatalogue::Parse(text, error);
    ASSERT_TRUE(catalogue) << error;
    // Reduces the resolved locations to their primary keys, so the expectations below show both
    // order and duplicates.
    const auto addresses = [&](std::string_view key) {
        std::vector<std::string> found;
        for (const ResourceLocation& location : catalogue->Resolve(key)) {
            found.push_back(location.primaryKey);
        }
        return found;
    };
    // The first asset matches through its label and the second through its address, yet the result
    // follows catalogue order: an address match does not move ahead of a label match, and the
    // doubled label adds no second "a".
    EXPECT_EQ(addresses("b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(addresses("a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(addresses("c"), (std::vector<std::string>{"b"}));
    EXPECT_EQ(addresses(kGuidB), (std::vector<std::string>{"b"}));
    // An empty key matches nothing, and matching is case-sensitive: "B" does not find "b".
    EXPECT_TRUE(addresses("").empty());
    EXPECT_TRUE(addresses("B").empty());
    // A copy resolves as the original does.
    const ContentCatalogue copy = *catalogue;
    EXPECT_EQ(copy.Resolve("b"), catalogue->Resolve("b"));
}

// One refused input. The name becomes part of the test's name, so it must be unique and hold only
// characters GoogleTest accepts there, which rules out spaces.
struct BadCatalogue {
    const char* name;
    std::string text;
};

class BadCatalogueTest : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(BadCatalogueTest, IsRefusedWithAReason) {
    // Starts empty for each row, so any text found afterwards was written by Parse.
    std::string error;
    EXPECT_FALSE(ContentCatalogue::Parse(GetParam().text, error));
    EXPECT_FALSE(error.empty());
}

// An entry whose other fields are well formed, so the file path is what gets it refused. The path
// goes into JSON unescaped: "sprites\\\\a.json" in C++ is two backslashes in the text, which JSON
// reads as one.
std::string WithFile(const std::string& file) {
    return Catalogue(R"({"address": "a", "kind": "sprite", "guid": ")" + kGuidA + R"(", "file": ")" + file +
                     R"("})");
}

// Rows past the first two spoil one aspect of an otherwise plausible entry, so a refusal points at
// one rule. "sprites/../../secret.json" goes down one folder and up two, ending above the root
// although it does not start with "..". The closing lambda names tests after their row instead of
// a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"NotJson", "{assets"}, BadCatalogue{"NoAssetList", R"({"catalogue": "main"})"},
        BadCatalogue{"NoAddress",
                     Catalogue(R"({"kind": "sprite", "guid": ")" + kGuidA + R"(", "file": "a.json"})")},
        BadCatalogue{"ShortGuid", Catalogue(Entry("a", "1234"))},
        BadCatalogue{"UnknownKind", Catalogue(R"({"address": "a", "kind": "sound", "guid": ")" + kGuidA +
                                              R"(", "file": "a.json"})")},
        BadCatalogue{"ManifestKind", Catalogue(R"({"address": "a", "kind": "manifest", "guid": ")" + kGuidA +
                                               R"(", "file": "a.json"})")},
        BadCatalogue{"NegativeSize", Catalogue(R"({"address": "a", "kind": "sprite", "guid": ")" + kGuidA +
                                               R"(", "file": "a.json", "size": -1})")},
        BadCatalogue{"BadHash", Catalogue(Entry("a", kGuidA, R"(, "hash": "xyz")"))},
        BadCatalogue{"RepeatedAddress", Catalogue(Entry("a", kGuidA) + "," + Entry("a", kGuidB))},
        BadCatalogue{"RepeatedGuid", Catalogue(Entry("a", kGuidA) + "," + Entry("b", kGuidA))},
        BadCatalogue{"FileClimbsOut", WithFile("../secret.json")},
        BadCatalogue{"FileClimbsOutInside", WithFile("sprites/../../secret.json")},
        BadCatalogue{"AbsoluteFile", WithFile("/etc/passwd")},
        BadCatalogue{"BackslashFile", WithFile("sprites\\\\a.json")},
        BadCatalogue{"EmptyPart", WithFile("sprites//a.json")},
        BadCatalogue{"QueryInFile", WithFile("a.json?x=1")}),
    [](const ::testing::TestParamInfo<BadCatalogue>& row) { return std::string(row.param.name); });

}  // namespace content_catalogue_tests
}  // namespace fd::addressables
