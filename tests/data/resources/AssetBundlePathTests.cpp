/*
 * Checks how a bundle path is put together from root, quality folder, platform folder, version
 * folder and bundle name, for the remote store and for the local read-only data folder. The
 * fixture resets the shared resource state, then sets a root, a platform and a data folder; the
 * tests change one input at a time and compare whole strings. Quality comes from a settings record
 * in the player preferences, and the version folder turns from 57 to 0 for a bundle marked as
 * fallen back. Later tests cover platform folders, refused names and the bundle name table.
 */
#include <stdexcept>
#include <string>

#include "ResourcesTestSupport.h"
#include "data/resources/AssetBundlesNames.h"
#include "data/settings/GameSettings.h"
#include "data/settings/ToggleSettings.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace asset_bundle_path_tests {

class AssetBundlePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourcesState(managers);
        managers.Bundles().Paths().AssetBundlesFolderURI("http://store.test/root");
        managers.Bundles().Paths().Platform(RuntimePlatform::Android);
        prefs::DataFolders::SetReadOnlyDataPath(temp.Path() / "ro");
    }
    void TearDown() override { ClearResourcesState(); }

    // Goes through the preferences, not through the path object: the record is written as JSON
    // under the key the game settings use, so the next path built has to read it back from there.
    static void StoreHighQuality(bool high) {
        ToggleSettings record;
        record.IsHighQualityGraphic = high;
        engine::PlayerPrefs::SetString(GameSettings::kGameSettingsKey, WriteJsonText(record));
    }

    testing_support::TempFolder temp;
    // Must stay below temp: members are initialised in declaration order, and this initialiser
    // already asks temp for its path.
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
};

TEST_F(AssetBundlePathTest, RemoteAndLocalPathsFollowTheStoreLayout) {
    EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath("map"),
              "http://store.test/root/Main/DefaultQuality/Android/57/map");
    // The manifest bundle carries the version as its name, which is why its full path below ends
    // in 57/57: once as folder, once as file.
    EXPECT_EQ(AssetBundlesNames::ManifestAssetBundleName(managers.Bundles().Paths()), "57");
    EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath(
                  AssetBundlesNames::ManifestAssetBundleName(managers.Bundles().Paths())),
              "http://store.test/root/Main/DefaultQuality/Android/57/57");
    EXPECT_EQ(managers.Bundles().Paths().GetLocalAssetBundlePath("map"),
              (temp.Path() / "ro").string() + "/AssetBundles/DefaultQuality/Android/57/map");
    managers.Bundles().Paths().AssetBundlesFolderURI("http://store.test/root/");
    EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath("map"),
              "http://store.test/root/Main/DefaultQuality/Android/57/map")
        << "a root ending in a separator gets no second one";
}

TEST_F(AssetBundlePathTest, TheStoredGraphicsToggleChoosesTheQualityFolderOnEveryCall) {
    // High is stored first and then low on the same path object, with no new setup between them,
    // so a quality folder remembered from the first call would fail the second check.
    StoreHighQuality(true);
    EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath("map"),
              "http://store.test/root/Main/HighQuality/Android/57/map");
    StoreHighQuality(false);
    EXPECT_EQ(AssetBundlePath::GetQualityPath(), "DefaultQuality");
    engine::PlayerPrefs::SetString(GameSettings::kGameSettingsKey, "{not json");
    EXPECT_EQ(AssetBundlePath::GetQualityPath(), "DefaultQuality") << "unreadable settings give the defaults";
}

TEST_F(AssetBundlePathTest, AFallenBackBundleUsesVersionZeroAndTheManifestIsNamedZero) {
    // "57" is the manifest's own name, so falling back changes it twice, folder and file, and the
    // path ends in 0/0. For "map" only the folder changes, giving 0/map.
    managers.Bundles().Paths().SetUseDefaultAssetBundlePath("57");
    managers.Bundles().Paths().SetUseDefaultAssetBundlePath("map");
    EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath("57"),
              "http://store.test/root/Main/DefaultQuality/Android/0/0");
    EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath("map"),
              "http://store.test/root/Main/DefaultQuality/Android/0/map");
    EXPECT_EQ(managers.Bundles().Paths().GetLocalAssetBundlePath("map"),
              (temp.Path() / "ro").string() + "/AssetBundles/DefaultQuality/Android/0/map");
    // Never marked, so it stays under 57: the fallback is kept per bundle name.
    EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath("boosters"),
              "http://store.test/root/Main/DefaultQuality/Android/57/boosters");
}

struct PlatformRow {
    const char* name;
    RuntimePlatform platform;
    const char* folder;
};

class PlatformFolderTest : public ::testing::TestWithParam<PlatformRow> {};

TEST_P(PlatformFolderTest, EachSupportedPlatformHasItsFolder) {
    EXPECT_EQ(AssetBundlePath::GetPlatformFolder(GetParam().platform), GetParam().folder);
}

// Player and editor builds of one system share a folder. The last argument names each case after
// its row; GoogleTest needs those names unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Platforms, PlatformFolderTest,
    ::testing::Values(PlatformRow{"OSXPlayer", RuntimePlatform::OSXPlayer, "StandaloneOSX"},
                      PlatformRow{"OSXEditor", RuntimePlatform::OSXEditor, "StandaloneOSX"},
                      PlatformRow{"WindowsPlayer", RuntimePlatform::WindowsPlayer, "Windows"},
                      PlatformRow{"WindowsEditor", RuntimePlatform::WindowsEditor, "Windows"},
                      PlatformRow{"IPhonePlayer", RuntimePlatform::IPhonePlayer, "iOS"},
                      PlatformRow{"Android", RuntimePlatform::Android, "Android"},
                      PlatformRow{"LinuxPlayer", RuntimePlatform::LinuxPlayer, "StandaloneLinux64"}),
    [](const ::testing::TestParamInfo<PlatformRow>& row) { return std::string(row.param.name); });

TEST(PlatformFolderErrorTest, AnUnsupportedPlatformIsANotSupportedError) {
    // Caught by hand because the message text is checked too. FAIL records the failure and
    // returns, so a call that does not throw cannot slip through.
    try {
        AssetBundlePath::GetPlatformFolder(RuntimePlatform::WebGLPlayer);
        FAIL() << "no error";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "Platform WebGLPlayer is not supported");
    }
}

TEST_F(AssetBundlePathTest, NamesThatCouldLeaveTheBundleFolderGiveNoPath) {
    // "x..y" is refused although it climbs nowhere: two dots in a row are enough. The empty name
    // and the drive-like "c:" are refused as well.
    for (const std::string name : {"../../etc/passwd", "a/b", "a\\b", "..", ".", "", "x..y", "c:"}) {
        // A fresh capture for each name, so an error logged for an earlier name cannot satisfy the
        // check for this one.
        engine::ScopedLogCapture log;
        EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath(name), "") << name;
        EXPECT_EQ(managers.Bundles().Paths().GetLocalAssetBundlePath(name), "") << name;
        EXPECT_FALSE(log.Messages().empty()) << name << " is refused with a logged error";
    }
}

TEST(AssetBundlesNamesTest, GroupsAndBundlesLookUpBothWays) {
    EXPECT_EQ(AssetBundlesNames::GetBundleName("Map_Sliced"), "map_tiles");
    EXPECT_EQ(AssetBundlesNames::GetBundleName("NoSuchGroup"), "");
    EXPECT_EQ(AssetBundlesNames::GetAssetsName("map"), std::vector<std::string>{"MapSprites"});
    const std::vector<std::string> all = AssetBundlesNames::GetAllNames();
    // Fatal on purpose: front and back below must not be called on an empty vector.
    ASSERT_EQ(all.size(), 19u);
    EXPECT_EQ(all.front(), "characters_atlases");
    EXPECT_EQ(all.back(), "rocks");
}

}  // namespace asset_bundle_path_tests
}  // namespace fd::test
