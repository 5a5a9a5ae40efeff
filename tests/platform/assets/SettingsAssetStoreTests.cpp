/*
 * Exercises a store that reads a settings asset from "<name>.json" in a folder, keeps it under its
 * name and writes it back. The fixture gives each test a new temporary folder, into which Write
 * puts the JSON text before Get reads it. SoundSettings carries a dictionary as two lists, so its
 * volumes survive only when the serialization hooks run on the right side of reading and writing.
 * Failures are checked through a log capture as well as through the null result.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/assets/SettingsAssetStoreJson.h"
#include "platform/engine/Log.h"
#include "platform/prefs/DataFolders.h"

#include <gtest/gtest.h>

namespace fd::assets {
namespace settings_asset_store_tests {

namespace fs = std::filesystem;

// A settings asset keeping a dictionary as two parallel stored lists.
class SoundSettings final : public serialization::ISerializationCallbackReceiver {
public:
    // Clearing first keeps a second save from appending the same pairs again. One loop fills both
    // lists, so index i names the same entry in each.
    void OnBeforeSerialize() override {
        ++beforeWrites;
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : volumes) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }
    // Stops at the shorter list, so three keys with two values give two entries and no read past
    // the end. With a repeated key the later value wins.
    void OnAfterDeserialize() override {
        ++afterReads;
        volumes.clear();
        for (std::size_t i = 0; i < _keys.size() && i < _values.size(); ++i) {
            volumes[_keys[i]] = _values[i];
        }
    }
    float _master = 1.0f;
    std::vector<std::string> _keys;
    std::vector<float> _values;
    std::map<std::string, float> volumes;
    // The counters are left out of the JSON functions, so they count hook calls on this one object
    // and are not carried through a file.
    int afterReads = 0;
    int beforeWrites = 0;
};

// A missing key falls back to the value the object already holds, while a key of the wrong type
// makes json.value throw, as with "loud" for _master.
void from_json(const nlohmann::json& json, SoundSettings& value) {
    value._master = json.value("_master", value._master);
    value._keys = json.value("_keys", value._keys);
    value._values = json.value("_values", value._values);
}

void to_json(nlohmann::json& json, const SoundSettings& value) {
    json = {{"_master", value._master}, {"_keys", value._keys}, {"_values", value._values}};
}

struct Other {};
void from_json(const nlohmann::json&, Other&) {}

class SettingsAssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        m_folder = fs::temp_directory_path() / ("fd-assets-test-" + std::to_string(seed()));
        fs::create_directories(m_folder);
    }
    // The error_code overload keeps a failed removal from throwing out of the teardown. The reset
    // undoes the global data path that one of the tests sets, which would otherwise reach later
    // tests.
    void TearDown() override {
        std::error_code error;
        fs::remove_all(m_folder, error);
        prefs::DataFolders::Reset();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_folder / (name + ".json")) << text;
    }
    fs::path m_folder;
};

TEST_F(SettingsAssetStoreTest, ReadsByNameCachesAndCallsTheAfterReadHook) {
    Write("SoundSettings", R"({"_keys": ["music", "fx"], "_values": [0.5, 0.25]})");
    SettingsAssetStore store(m_folder);
    const auto sound = Get<SoundSettings>(store, "SoundSettings");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->_master, 1.0f) << "absent fields keep the new asset's value";
    EXPECT_EQ(sound->volumes.at("fx"), 0.25f);
    EXPECT_EQ(sound->afterReads, 1);
    EXPECT_EQ(Get<SoundSettings>(store, "SoundSettings"), sound);
    EXPECT_TRUE(store.IsLoaded("SoundSettings"));

    store.Unload("SoundSettings");
    EXPECT_FALSE(store.IsLoaded("SoundSettings"));
    const auto again = Get<SoundSettings>(store, "SoundSettings");
    EXPECT_NE(again, sound) << "read anew after unloading";
    store.UnloadAll();
    EXPECT_FALSE(store.IsLoaded("SoundSettings"));
}

TEST_F(SettingsAssetStoreTest, SaveCallsTheBeforeWriteHookAndRoundTrips) {
    SettingsAssetStore store(m_folder);
    SoundSettings written;
    // Just the map is filled. The lists start empty, and they are what to_json writes, so the
    // volume reaches the file through the before-write hook.
    written.volumes = {{"music", 0.75f}};
    ASSERT_TRUE(Save(store, "SoundSettings", written));
    EXPECT_EQ(written.beforeWrites, 1);
    const auto read = Get<SoundSettings>(store, "SoundSettings");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->volumes, written.volumes);
}

// The file text goes to "Bad.json" whatever asset name is asked for, and logged is a fragment of
// the expected message.
struct BadAssetCase {
    const char* name;
    const char* asset;
    const char* file;  // null: no file
    const char* logged;
};

class SettingsAssetStoreFailures : public SettingsAssetStoreTest,
                                   public ::testing::WithParamInterface<BadAssetCase> {};

TEST_P(SettingsAssetStoreFailures, AreLoggedAndGiveNoAsset) {
    if (GetParam().file != nullptr) {
        Write("Bad", GetParam().file);
    }
    SettingsAssetStore store(m_folder);
    engine::ScopedLogCapture capture;
    EXPECT_EQ(Get<SoundSettings>(store, GetParam().asset), nullptr);
    // A fatal check, because the next line indexes the first entry.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_NE(capture.Entries()[0].message.find(GetParam().logged), std::string::npos)
        << capture.Entries()[0].message;
    EXPECT_FALSE(store.IsLoaded(GetParam().asset));
}

// WrongFieldType is valid JSON that fails in from_json. PathInName must be refused for its name
// and not reported as a file that was not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsAssetStoreFailures,
    ::testing::Values(BadAssetCase{"Missing", "Bad", nullptr, "not found"},
                      BadAssetCase{"NotJson", "Bad", "{", "not valid JSON"},
                      BadAssetCase{"WrongFieldType", "Bad", R"({"_master": "loud"})", "unreadable"},
                      BadAssetCase{"PathInName", "../Bad", nullptr, "Invalid settings asset name"}),
    [](const ::testing::TestParamInfo<BadAssetCase>& row) { return std::string(row.param.name); });

TEST_F(SettingsAssetStoreTest, OneNameAsTwoTypesIsRefused) {
    Write("SoundSettings", "{}");
    SettingsAssetStore store(m_folder);
    // The first read must succeed, so that the name is already held as SoundSettings when Other
    // asks for it.
    ASSERT_NE(Get<SoundSettings>(store, "SoundSettings"), nullptr);
    engine::ScopedLogCapture capture;
    EXPECT_EQ(Get<Other>(store, "SoundSettings"), nullptr);
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(SettingsAssetStoreTest, DefaultFolderIsInTheReadOnlyData) {
    prefs::DataFolders::SetReadOnlyDataPath(m_folder);
    EXPECT_EQ(SettingsAssetStore().Folder(), m_folder / "settings");
}

}  // namespace settings_asset_store_tests
}  // namespace fd::assets
