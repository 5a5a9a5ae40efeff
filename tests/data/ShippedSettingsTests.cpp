// The settings assets shipped in data/settings must stay readable by the game's own converters.
#include <filesystem>
#include <memory>

#include "data/resources/ScriptableObjectsManager.h"
#include "data/resources/ScriptableObjectsManagerJson.h"
#include "data/settings/BuildSettingsAsset.h"
#include "data/settings/CityMapSettings.h"
#include "data/settings/NetworkSettingsJson.h"
#include "data/settings/SettingsAssetsJson.h"
#include "platform/assets/SettingsAssetStore.h"
#include "platform/assets/SettingsAssetStoreJson.h"
#include "platform/engine/Log.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd {
namespace shipped_settings_tests {

TEST(ShippedSettings, EveryShippedAssetLoadsWithoutAComplaint) {
    // Opened before the store so that it also catches what is logged while the assets load.
    engine::ScopedLogCapture log;
    assets::SettingsAssetStore store(std::filesystem::path(FD_SHIPPED_DATA_DIR) / "settings");

    const auto build = assets::Get<BuildSettingsAsset>(store, "BuildSettings");
    ASSERT_NE(build, nullptr);
    // A new asset has 60 here, so 300 shows that the value came from the shipped file and not from
    // the default.
    EXPECT_FLOAT_EQ(build->ConvertToBuildSettings()->ApplicationPauseTimeout(), 300.0f);

    const auto network = assets::Get<NetworkSettings>(store, "NetworkSettings");
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->CurrentServerName(), "Local");

    const auto city = assets::Get<CityMapSettings>(store, "CityMapSettings");
    ASSERT_NE(city, nullptr);
    EXPECT_FLOAT_EQ(city->GridCellScale(), 1.0f);

    // Only errors fail the test. A warning logged during loading is let through.
    for (const auto& entry : log.Entries()) {
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
    }
}

TEST(ShippedSettings, ThePathTableNamesEveryShippedAsset) {
    engine::ScopedLogCapture log;
    // Loads the same three assets by name through the manager, which shares ownership of the
    // store. Only their presence is checked, as the test above already looks at values.
    ScriptableObjectsManager objects(std::make_shared<assets::SettingsAssetStore>(
        std::filesystem::path(FD_SHIPPED_DATA_DIR) / "settings"));
    EXPECT_NE(objects.Get<BuildSettingsAsset>("BuildSettings"), nullptr);
    EXPECT_NE(objects.Get<NetworkSettings>("NetworkSettings"), nullptr);
    EXPECT_NE(objects.Get<CityMapSettings>("CityMapSettings"), nullptr);
    // An asset that was returned but logged an error on the way still fails here.
    for (const auto& entry : log.Entries()) {
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
    }
}

}  // namespace shipped_settings_tests
}  // namespace fd
