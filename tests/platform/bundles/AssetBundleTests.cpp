/*
 * Reads asset bundles from text and checks what comes out: the manifest's list of bundles, asset
 * lookup by name, path and kind, refusal of malformed texts, and unloading. The fixture hands one
 * template registry and one scheduler to the bundles it reads, and the scheduler is built on
 * manually driven frames. Asynchronous loads therefore make their progress when a test ticks those
 * frames. Well-formed samples come from the sample content folder, while malformed texts are
 * written inline.
 */
#include <string>

#include "platform/bundles/AssetBundle.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd::bundles {
namespace asset_bundle_tests {

using assets::AssetKind;

// The sample files carry no extension: BundleSample("map") reads bundles/map below
// FD_SAMPLE_CONTENT_DIR.
std::string BundleSample(const std::string& name) {
    return testing::ReadText(std::filesystem::path(FD_SAMPLE_CONTENT_DIR) / "bundles" / name);
}

// Matches by substring, so a test pins only the telling words of a message and not its whole text.
// An empty list contains nothing.
bool Contains(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& message : messages) {
        if (message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class AssetBundleTest : public ::testing::Test {
protected:
    // Has to run before a bundle with template assets is read, since a template name the registry
    // does not know makes the whole bundle unreadable (see the UnknownTemplate case below).
    void SetUp() override { assets::RegisterSampleTemplates(templates); }

    // Uses EXPECT because ASSERT macros need a function returning void. A failed read is reported
    // with its reason but still returns null, so a test should assert on the result before using
    // it.
    BundlePtr Read(const std::string& text) {
        std::string error;
        BundlePtr bundle = AssetBundle::Read(text, templates, scheduler, error);
        EXPECT_NE(bundle, nullptr) << error;
        return bundle;
    }

    // Must stay declared above the scheduler: members are initialised in declaration order, and
    // the scheduler's initialiser uses frames.
    engine::ManualFrameHooks frames;
    assets::TemplateRegistry templates;
    std::shared_ptr<assets::OperationScheduler> scheduler =
        std::make_shared<assets::OperationScheduler>(frames);
};

TEST_F(AssetBundleTest, SampleManifestListsBundlesWithTheirHashes) {
    const BundlePtr manifestBundle = Read(BundleSample("1"));
    ASSERT_NE(manifestBundle, nullptr);
    EXPECT_EQ(manifestBundle->Name(), "1");
    const auto manifest = assets::AssetAs<AssetBundleManifest>(
        manifestBundle->LoadAsset("assetbundlemanifest", AssetKind::Manifest));
    ASSERT_NE(manifest, nullptr);
    // Compares vectors, so the order of the manifest's list counts as well as its content.
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"map", "boosters"}));
    EXPECT_TRUE(manifest->GetAssetBundleHash("map").IsValid());
    // Asking for a bundle that is not listed gives an invalid hash and no failure.
    EXPECT_FALSE(manifest->GetAssetBundleHash("nothing").IsValid());
}

TEST_F(AssetBundleTest, ManifestEntriesThatWouldLeaveTheBundleFolderAreLeftOut) {
    // Has the full 32 hexadecimal digits, so the entries below that carry it and are still dropped
    // can only be dropped for their names.
    const std::string hash = "0123456789abcdef0123456789abcdef";
    // Opened before the bundle is read, so that messages from reading and from loading the
    // manifest are both captured.
    engine::ScopedLogCapture log;
    // The raw string is closed and reopened around each use of hash. Of the six entries, three
    // have bad names, one has a bad hash, one is complete and one has no hash.
    const BundlePtr bundle =
        Read(R"({"bundle": "57", "assets": [{"name": "assetbundlemanifest", "kind": "manifest",
        "bundles": [{"name": "../../../etc/passwd", "hash": ")" +
             hash + R"("},
                    {"name": "sub/dir", "hash": ")" +
             hash + R"("},
                    {"name": "%2e%2e%2f%2e%2e%2fetc", "hash": ")" +
             hash + R"("},
                    {"name": "map", "hash": "not hex"},
                    {"name": "boosters", "hash": ")" +
             hash + R"("},
                    {"name": "nohash"}]}]})");
    ASSERT_NE(bundle, nullptr);
    const auto manifest = assets::AssetAs<AssetBundleManifest>(bundle->LoadAsset("assetbundlemanifest"));
    ASSERT_NE(manifest, nullptr);
    // Bad entries are dropped one by one and the rest of the manifest stays usable. A hash that is
    // present but malformed drops its entry ("map"), whereas an absent hash keeps it ("nohash")
    // with an invalid hash.
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"boosters", "nohash"}));
    EXPECT_FALSE(manifest->GetAssetBundleHash("nohash").IsValid());
    EXPECT_TRUE(Contains(log.Messages(), "refused bundle name"));
    EXPECT_TRUE(Contains(log.Messages(), "not 32 hexadecimal digits"));
    EXPECT_FALSE(Contains(log.Messages(), "etc/passwd")) << "the refused name itself is not echoed";
    EXPECT_FALSE(Contains(log.Messages(), "%2e")) << "the refused name itself is not echoed";
}

// The name becomes part of the test's name, so GoogleTest needs it unique within the suite and
// made of letters, digits and underscores.
struct BadBundle {
    const char* name;
    std::string text;
};

// AssetBundleTest derives from plain Test, so the parameter is mixed in through WithParamInterface
// and the cases share the fixture's registry and scheduler.
class BadBundleTest : public AssetBundleTest, public ::testing::WithParamInterface<BadBundle> {};

TEST_P(BadBundleTest, IsRefusedWithAReason) {
    std::string error;
    // Calls AssetBundle::Read directly, because the fixture's Read would count the expected null
    // as a failure.
    EXPECT_EQ(AssetBundle::Read(GetParam().text, templates, scheduler, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Here a single defect refuses the whole bundle. ManifestWithoutList shows the contrast with the
// manifest test above: one bad entry in the list is skipped, but a manifest asset with no list at
// all makes the bundle unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBundleTest,
    ::testing::Values(
        BadBundle{"NotJson", "PK\x03\x04 binary"}, BadBundle{"NoName", R"({"assets": []})"},
        BadBundle{"NoAssets", R"({"bundle": "map"})"},
        BadBundle{"AssetWithoutKind", R"({"bundle": "map", "assets": [{"name": "Map"}]})"},
        BadBundle{"UnknownKind", R"({"bundle": "map", "assets": [{"name": "Map", "kind": "video"}]})"},
        BadBundle{"UnknownTemplate", R"({"bundle": "map", "assets": [{"name": "Map", "kind": "template",
                                  "template": "NoSuchBuilder"}]})"},
        BadBundle{"ManifestWithoutList",
                  R"({"bundle": "1", "assets": [{"name": "assetbundlemanifest", "kind": "manifest"}]})"}),
    [](const ::testing::TestParamInfo<BadBundle>& row) { return std::string(row.param.name); });

TEST_F(AssetBundleTest, AssetsAreFoundByPathOrNameAndKind) {
    const BundlePtr map = Read(BundleSample("map"));
    ASSERT_NE(map, nullptr);
    const assets::AssetPtr byName = map->LoadAsset("Map");
    ASSERT_NE(byName, nullptr);
    // Compares pointers: the short name and the full path must lead to the same object, not to two
    // equal ones.
    EXPECT_EQ(map->LoadAsset("Assets/Art/Prefabs/Map/Map.prefab", AssetKind::Template), byName);
    // The name exists but its kind is Template, so asking for a Sprite finds nothing.
    EXPECT_EQ(map->LoadAsset("Map", AssetKind::Sprite), nullptr);
    EXPECT_EQ(map->LoadAsset("Nothing"), nullptr);
    EXPECT_EQ(map->GetAllAssetNames(), std::vector<std::string>{"Assets/Art/Prefabs/Map/Map.prefab"});
    EXPECT_EQ(map->LoadAllAssets(AssetKind::Template).size(), 1u);
    EXPECT_TRUE(map->LoadAllAssets(AssetKind::SpriteAtlas).empty());
}

TEST_F(AssetBundleTest, AsynchronousLoadsFinishAtTheNextTick) {
    const BundlePtr boosters = Read(BundleSample("boosters"));
    ASSERT_NE(boosters, nullptr);
    const auto all = boosters->LoadAllAssetsAsync(AssetKind::SpriteAtlas);
    const auto one = boosters->LoadAssetAsync("Boosters");
    // An unknown name still yields an operation; its failure is read from the status after the
    // tick.
    const auto missing = boosters->LoadAssetAsync("Nothing");
    EXPECT_FALSE(all.IsDone());
    EXPECT_FALSE(one.IsDone());
    // One tick is enough for all three operations, whichever way they end.
    frames.Tick(0.016f);
    ASSERT_TRUE(all.Succeeded());
    // Asserted rather than expected, because the next check indexes the first element.
    ASSERT_EQ(all.Result().size(), 1u);
    EXPECT_EQ(one.Result(), all.Result()[0]);
    EXPECT_EQ(missing.Status(), assets::OperationStatus::Failed);
}

TEST_F(AssetBundleTest, UnloadStopsLoadsAndMarksLoadedObjectsOnlyWhenAsked) {
    const BundlePtr keep = Read(BundleSample("map"));
    // A second bundle from the same text, so both ways of unloading run side by side and each
    // asset's state can be traced to its own bundle.
    const BundlePtr drop = Read(BundleSample("map"));
    const assets::AssetPtr kept = keep->LoadAsset("Map");
    const assets::AssetPtr dropped = drop->LoadAsset("Map");
    // The flag decides the fate of assets already handed out: false leaves them usable, true marks
    // them unloaded. The bundle itself counts as unloaded even with false.
    keep->Unload(false);
    drop->Unload(true);
    EXPECT_TRUE(keep->IsUnloaded());
    EXPECT_FALSE(kept->IsUnloaded());
    EXPECT_TRUE(dropped->IsUnloaded());
    // Opened after both Unload calls, so the message found can only come from the load that
    // follows.
    engine::ScopedLogCapture log;
    EXPECT_EQ(keep->LoadAsset("Map"), nullptr);
    EXPECT_TRUE(Contains(log.Messages(), "is unloaded"));
    // Loading asynchronously from an unloaded bundle still returns an operation, which has failed
    // by the end of the next tick.
    const auto late = keep->LoadAssetAsync("Map");
    frames.Tick(0.016f);
    EXPECT_EQ(late.Status(), assets::OperationStatus::Failed);
}

}  // namespace asset_bundle_tests
}  // namespace fd::bundles
