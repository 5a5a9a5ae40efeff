/*
 * Checks the values that LoadedOrbConfigsStorage serves from a stored orb asset. One test body
 * runs over a table of cases: it writes the case's asset text, if there is any, wires the storage
 * to a manager over a temporary folder, and compares the values served and whether an error was
 * logged. A separate test looks configs up by art id and reads the nested groups.
 */
#include <memory>
#include <string>

#include "ResourcesTestSupport.h"
#include "data/resources/LoadedViewConfigs.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "platform/engine/Log.h"
#include "views/rendering/IOrbConfigsStorage.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace view_configs_tests {

// One row of the table: the asset text and what the storage has to serve for it. Rows are filled
// by position, so a field added or moved here changes the meaning of the initializers below.
struct OrbAssetCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    std::string name;
    std::string file;  // the asset's file; empty for none
    float speed;
    float spread;
    float rotation;
    float timeStart;
    float timeEnd;
    SpawnType spawnType;
    int configs;
    bool logsAnError;
};

class LoadedOrbConfigsStorageTest : public ::testing::TestWithParam<OrbAssetCase> {
protected:
    // The path row is written for every case, so the case without a file fails at the asset and
    // not at the name.
    void SetUp() override {
        testing_support::ResetProcessState();
        WriteFile(folder.Path() / "ScriptableObjectsPathHandler.json",
                  R"({"_paths": [{"name": "OrbConfigsStorage", "path": "Orbs"}]})");
    }

    testing_support::TempFolder folder;
    ScriptableObjectsManager objects{std::make_shared<assets::SettingsAssetStore>(folder.Path())};
};

// The bound orb storage reads the store's asset, a left-out field keeping a new asset's value; an
// asset that is missing or does not read (logged) leaves the values of a new asset.
TEST_P(LoadedOrbConfigsStorageTest, ServesTheStoredAssetOrANewOnesValues) {
    const OrbAssetCase& c = GetParam();
    if (!c.file.empty()) {
        WriteFile(folder.Path() / "Orbs.json", c.file);
    }
    LoadedOrbConfigsStorage storage;
    // The storage reads through this manager, so it is wired before the first getter runs.
    storage.jScriptableObjects = &objects;
    // Opened before the first getter, so that an error logged while the asset is being read is
    // caught.
    engine::ScopedLogCapture log;
    // Exact comparison works for the floats because the values in the table, such as 2.5 and 0.5,
    // have exact binary forms.
    EXPECT_EQ(storage.Speed(), c.speed);
    EXPECT_EQ(storage.Spread(), c.spread);
    EXPECT_EQ(storage.Rotation(), c.rotation);
    EXPECT_EQ(storage.TimeStart(), c.timeStart);
    EXPECT_EQ(storage.TimeEnd(), c.timeEnd);
    EXPECT_EQ(storage.SpawnType(), c.spawnType);
    EXPECT_EQ(static_cast<int>(storage.Configs().size()), c.configs);
    // Only entries of type Error count; a case that expects none may still log other types.
    bool error = false;
    for (const engine::LogEntry& entry : log.Entries()) {
        error = error || entry.type == engine::LogType::Error;
    }
    EXPECT_EQ(error, c.logsAnError);
}

// FieldsLeftOut keeps its Speed of 7 and takes the other values from a new asset. UnknownSpawnType
// also gives a Speed of 7 but expects 4, the value of a new asset: one field that does not read
// discards the whole asset, not just that field.
INSTANTIATE_TEST_SUITE_P(
    Assets, LoadedOrbConfigsStorageTest,
    ::testing::Values(
        OrbAssetCase{"Authored",
                     R"({"Configs": [{"ArtId": "Coin", "OrbRef": "0123456789abcdef0123456789abcdef"},
                                     {"ArtId": "gem"}],
                         "Spread": 2.5, "Speed": 6, "Rotation": 10, "SpawnType": 2,
                         "Groups": [{"normal": {"x": 0, "y": 1}, "positions": [{"x": 1, "y": 2}]}],
                         "TimeStart": 0.5, "TimeEnd": 3})",
                     6.0f, 2.5f, 10.0f, 0.5f, 3.0f, SpawnType::FromClosestPointPerBatchFromLeft, 2, false},
        OrbAssetCase{"FieldsLeftOut", R"({"Speed": 7})", 7.0f, 4.0f, -27.0f, 1.0f, 2.0f,
                     SpawnType::FromClosestPointPerOrb, 0, false},
        OrbAssetCase{"UnknownSpawnType", R"({"Speed": 7, "SpawnType": 3})", 4.0f, 4.0f, -27.0f, 1.0f, 2.0f,
                     SpawnType::FromClosestPointPerOrb, 0, true},
        OrbAssetCase{"Missing", "", 4.0f, 4.0f, -27.0f, 1.0f, 2.0f, SpawnType::FromClosestPointPerOrb, 0,
                     true}),
    [](const auto& row) { return row.param.name; });

// Lookups go to the stored asset, by exact art id, with its references and groups.
TEST(LoadedOrbConfigsStorageLookupTest, FindsStoredConfigsByExactArtId) {
    // This test has no fixture, so it resets the process state and writes its own path table.
    testing_support::ResetProcessState();
    testing_support::TempFolder folder;
    WriteFile(folder.Path() / "ScriptableObjectsPathHandler.json",
              R"({"_paths": [{"name": "OrbConfigsStorage", "path": "Orbs"}]})");
    WriteFile(folder.Path() / "Orbs.json",
              R"({"Configs": [{"ArtId": "Coin", "OrbRef": "0123456789abcdef0123456789abcdef"}],
                  "Groups": [{"normal": {"x": 0, "y": 1}, "positions": [{"x": 1, "y": 2}, {"x": 3, "y": 4}]}]})");
    ScriptableObjectsManager objects{std::make_shared<assets::SettingsAssetStore>(folder.Path())};
    LoadedOrbConfigsStorage storage;
    storage.jScriptableObjects = &objects;
    ASSERT_NE(storage.GetOrbConfig("Coin"), nullptr);
    EXPECT_EQ(storage.GetOrbConfig("Coin")->OrbRef.AssetGuid(), "0123456789abcdef0123456789abcdef");
    // Differs from the stored "Coin" only in case, so a lookup that ignored case would fail here.
    EXPECT_EQ(storage.GetOrbConfig("coin"), nullptr);
    ASSERT_EQ(storage.Groups().size(), 1u);
    EXPECT_EQ(storage.Groups()[0]->normal, (engine::Vector2{0, 1}));
    ASSERT_EQ(storage.Groups()[0]->positions.size(), 2u);
    EXPECT_EQ(storage.Groups()[0]->positions[1], (engine::Vector2{3, 4}));
}

}  // namespace view_configs_tests
}  // namespace fd::test
