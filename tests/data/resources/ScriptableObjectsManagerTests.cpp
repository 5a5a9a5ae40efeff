/*
 * Checks how settings assets are found by name, kept, released and reported on when they cannot be
 * served. The fixture writes a path table and two asset files into a temporary folder; the manager
 * turns a name into a path through that table and then reads the JSON file of that path. One test
 * rewrites an asset file between two lookups, so that a kept object and a freshly read one differ
 * in value.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>

#include "ResourcesTestSupport.h"
#include "data/resources/PathNotFoundException.h"
#include "data/resources/ScriptableObjectsManagerJson.h"
#include "data/resources/ScriptableObjectsPathHandler.h"

#include <gtest/gtest.h>

namespace fd {

// Stand-ins of settings assets, under the asset names the game asks for.
struct SampleOrbSettings {
    // Get without an argument looks the asset up under this name, so it has to match a name in the
    // fixture's path table.
    static constexpr const char* kAssetName = "OrbConfigsStorage";
    int orbs = 0;
};
// The JSON library finds this by argument-dependent lookup, so it stays in the namespace of its
// type. A record without the field throws, since at() does not fall back to a default.
void from_json(const nlohmann::json& json, SampleOrbSettings& value) {
    json.at("orbs").get_to(value.orbs);
}

struct SampleCameraSettings {
    static constexpr const char* kAssetName = "CameraRendererSettings";
    float zoom = 0.0f;
};
void from_json(const nlohmann::json& json, SampleCameraSettings& value) {
    json.at("zoom").get_to(value.zoom);
}

namespace test {
namespace scriptable_objects_manager_tests {

class ScriptableObjectsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProcessState();
        // The rows cover the cases the tests need: two names share OrbsAsset, one path is null,
        // and GoneAsset has no file behind it.
        WriteFile(folder.Path() / "ScriptableObjectsPathHandler.json", R"({"_paths": [
            {"name": "OrbConfigsStorage", "path": "OrbsAsset"},
            {"name": "OrbAlias", "path": "OrbsAsset"},
            {"name": "CameraRendererSettings", "path": "CameraAsset"},
            {"name": "NoPath", "path": null},
            {"name": "Gone", "path": "GoneAsset"}]})");
        WriteFile(folder.Path() / "OrbsAsset.json", R"({"orbs": 3})");
        WriteFile(folder.Path() / "CameraAsset.json", R"({"zoom": 1.5})");
    }

    // Declared before the manager because members are built in order and the store is made over
    // this folder's path.
    testing_support::TempFolder folder;
    ScriptableObjectsManager objects{std::make_shared<assets::SettingsAssetStore>(folder.Path())};
};

TEST_F(ScriptableObjectsManagerTest, AssetsAreFoundThroughThePathTableAndKept) {
    const auto orbs = objects.Get<SampleOrbSettings>();
    ASSERT_NE(orbs, nullptr);
    EXPECT_EQ(orbs->orbs, 3);
    // The file now says 9 while the kept object still says 3, which is what tells a second read
    // apart from a kept asset.
    WriteFile(folder.Path() / "OrbsAsset.json", R"({"orbs": 9})");
    EXPECT_EQ(objects.Get<SampleOrbSettings>(), orbs) << "loaded once";

    objects.UnloadAll();
    const auto reloaded = objects.Get<SampleOrbSettings>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->orbs, 9) << "after UnloadAll the asset is read again";
}

TEST_F(ScriptableObjectsManagerTest, ANameWithoutARowIsAPathNotFoundError) {
    try {
        // No row has this name, and that throws; a row whose path is null is only logged and gives
        // null.
        objects.Get<SampleOrbSettings>("VfxConfigsStorage");
        FAIL() << "no error";
    } catch (const PathNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Path for ScriptableObject with name VfxConfigsStorage not found!");
    }
}

TEST_F(ScriptableObjectsManagerTest, AskingALoadedNameAsAnotherTypeIsACastError) {
    ASSERT_NE(objects.Get<SampleOrbSettings>(), nullptr);
    EXPECT_THROW(objects.Get<SampleCameraSettings>("OrbConfigsStorage"), std::bad_cast);
}

TEST_F(ScriptableObjectsManagerTest, AnAbsentPathOrAMissingAssetIsLoggedAndGivesNothing) {
    // The capture has to be open before the lookups, whose messages are checked below.
    engine::ScopedLogCapture log;
    EXPECT_EQ(objects.Get<SampleOrbSettings>("NoPath"), nullptr);
    // This row does have a path, so the message names the path GoneAsset and not the name that was
    // asked for.
    EXPECT_EQ(objects.Get<SampleOrbSettings>("Gone"), nullptr);
    const std::vector<std::string> messages = log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("[Core]") != std::string::npos &&
               message.find("Path for ScriptableObject NoPath not found!") != std::string::npos;
    }));
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("ScriptableObject with path GoneAsset not found!") != std::string::npos;
    }));
}

TEST_F(ScriptableObjectsManagerTest, UnloadRemovesOnlyTheFirstEntryOfAnAsset) {
    const auto orbs = objects.Get<SampleOrbSettings>();
    ASSERT_EQ(objects.Get<SampleOrbSettings>("OrbAlias"), orbs) << "one path, one object";
    objects.Unload(orbs);
    EXPECT_EQ(objects.Get<SampleOrbSettings>("OrbAlias"), orbs) << "the second name keeps it";
    EXPECT_NE(objects.Get<SampleOrbSettings>(), orbs) << "the first name loads anew";

    // Opened after the lookups above, so the single expected message can only come from unloading
    // null.
    engine::ScopedLogCapture log;
    objects.Unload(nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages().front().find("Specified ScriptableObject is null!"), std::string::npos);
}

}  // namespace scriptable_objects_manager_tests
}  // namespace test
}  // namespace fd
