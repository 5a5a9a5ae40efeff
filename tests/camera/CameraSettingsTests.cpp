/*
 * Checks how the camera's settings records and the settings asset feed each other through the
 * saved preferences. Resolving the records in a context loads them, so the order in a test
 * matters: asset values, stored text and listeners have to be in place before that first
 * resolution. Saving writes the records to the preferences, and a later start is simulated with a
 * second context over a new asset, onto which the stored values are then written.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "camera/CameraFixture.h"
#include "camera/GameCameraDragSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "platform/engine/Log.h"
#include "support/LogCounts.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace camera_settings_tests {

class CameraSettingsTest : public CameraFixture {
protected:
    // The first call in a test creates and loads the records; later calls return the same
    // instance.
    IGameCameraDragSettings& Records() { return Get<IGameCameraDragSettings>(); }

    // The next start: a new context over a new asset of the same shipped values and the store as
    // this run left it; its records are loaded at once.
    std::shared_ptr<GameCameraSettings> NextStart() {
        // A new asset rather than the fixture's one: it holds the shipped values, so a changed
        // value found in it afterwards can have come from the store alone.
        auto asset = std::make_shared<GameCameraSettings>();
        next = std::make_unique<ioc::Context>();
        StartContext(*next, asset);
        next->GetInjectionBinder().GetInstance<IGameCameraDragSettings>();
        return asset;
    }

    // Kept as a member so that the second context outlives NextStart; a repeated call replaces it.
    std::unique_ptr<ioc::Context> next;
};

TEST_F(CameraSettingsTest, AFirstStartFillsTheRecordsFromTheAssetAndLeavesItAsItIs) {
    // Differs from the shipped 4, which shows that the records are read from this asset instance.
    settings->MinZoom(5.0f);
    IGameCameraDragSettings* loaded = nullptr;
    // Connected before Records(), because the loading signal is sent while the records are being
    // resolved.
    connections += Get<OnGameCameraDragSettingsLoadedSignal>().AddListener(
        [&loaded](IGameCameraDragSettings* records) { loaded = records; });
    IGameCameraDragSettings& records = Records();
    EXPECT_EQ(loaded, &records);
    EXPECT_FLOAT_EQ(records.ZoomCameraSettings().MinZoom, 5.0f);
    EXPECT_FLOAT_EQ(records.ZoomCameraSettings().MaxZoom, 10.0f);
    EXPECT_FLOAT_EQ(records.InertiaCameraSettings().InertialDamp, 0.9f);
    EXPECT_FLOAT_EQ(records.TimingCameraSettings().TimeToDistanceRatio, 0.05f);
    EXPECT_FLOAT_EQ(records.SwipeCameraSettings().SwipeSensitivityMax, 20.0f);
    EXPECT_TRUE(records.MiscCameraSettings().ShouldFocusAfterMoved);
    EXPECT_EQ(records.ObjectDragCameraSettings().ObjectDragSettings, settings->ObjectDragSettings())
        << "the record and the asset share the drag settings";
    EXPECT_FLOAT_EQ(settings->MinZoom(), 5.0f);
    // A first start reads the asset without saving: the drag key stays absent from the store.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ObjectDragSettings"));
}

TEST_F(CameraSettingsTest, SavedRecordsAreStoredUnderSixKeysAndReplaceTheAssetsValuesAtTheNextStart) {
    IGameCameraDragSettings& records = Records();
    records.ZoomCameraSettings().MinZoom = 3.0f;
    records.InertiaCameraSettings().InertialDamp = 0.8f;
    records.MiscCameraSettings().IsZoomElastic = true;
    // Goes in as one vector and comes back below as the separate X and Y members, 7 and 9.
    records.ObjectDragCameraSettings().ObjectDragSettings->MoveObjectSpeedDragToCenter({7.0f, 9.0f});
    records.SaveSettings();

    for (const std::string_view key : GameCameraDragSettings::kKeys) {
        // Asserted, since parse throws on text that is not JSON.
        ASSERT_TRUE(engine::PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(nlohmann::json::parse(engine::PlayerPrefs::GetString(key)).is_object()) << key;
    }
    const nlohmann::json zoom = nlohmann::json::parse(engine::PlayerPrefs::GetString("ZoomCameraSettings"));
    EXPECT_EQ(zoom.size(), 9U);
    EXPECT_FLOAT_EQ(zoom.at("MinZoom").get<float>(), 3.0f);
    const nlohmann::json drag = nlohmann::json::parse(engine::PlayerPrefs::GetString("ObjectDragSettings"));
    // The record nests its settings under a member of the same name as its key, hence the second
    // lookup.
    EXPECT_EQ(drag.at("ObjectDragSettings").size(), 10U) << "the combined vector is not stored";

    const std::shared_ptr<GameCameraSettings> asset = NextStart();
    EXPECT_FLOAT_EQ(asset->MinZoom(), 3.0f);
    EXPECT_FLOAT_EQ(asset->MaxZoom(), 10.0f);
    EXPECT_FLOAT_EQ(asset->InertialDamp(), 0.8f);
    EXPECT_TRUE(asset->IsZoomElastic());
    ASSERT_NE(asset->ObjectDragSettings(), nullptr);
    EXPECT_FLOAT_EQ(asset->ObjectDragSettings()->MoveObjectSpeedDragToCenterX, 7.0f);
    EXPECT_FLOAT_EQ(asset->ObjectDragSettings()->MoveObjectSpeedDragToCenterY, 9.0f);
}

// A record that cannot be read or was never saved leaves the asset's values for it, instead of a
// record of zeros (a zoom range of 0..0, no swipe); the other records still load.
TEST_F(CameraSettingsTest, AnUnreadableOrMissingRecordKeepsTheAssetsValuesForIt) {
    struct Row {
        const char* name;
        const char* key;
        const char* text;  // null: the key is missing
        // Text that cannot be read is reported once; an absent key or an absent member stays
        // silent.
        bool logged;
    };
    const Row rows[] = {
        {"the zoom record is not JSON", "ZoomCameraSettings", "{\"MinZoom\": 3", true},
        {"the zoom record is not an object", "ZoomCameraSettings", "[3]", true},
        {"the zoom record is missing", "ZoomCameraSettings", nullptr, false},
        {"the drag record holds no drag settings", "ObjectDragSettings", "{}", false},
    };
    for (const Row& row : rows) {
        engine::PlayerPrefs::DeleteAll();
        // Saves a full set of records again after the wipe, so a row damages one record and leaves
        // the previous row's damage behind.
        Records().SaveSettings();
        // The maximum of 2 differs from the asset's 20, so finding 2 later proves this record was
        // loaded beside the broken one.
        engine::PlayerPrefs::SetString("SwipeCameraSettings",
                                       R"({"SwipeSensitivityMin": 1, "SwipeSensitivityMax": 2,
            "AutoSwipeSpeed": 3, "SwipeObjectCoefficient": 4})");
        if (row.text != nullptr) {
            engine::PlayerPrefs::SetString(row.key, row.text);
        } else {
            engine::PlayerPrefs::DeleteKey(row.key);
        }
        // Opened after the saving, so that it counts just the messages of the next start.
        engine::ScopedLogCapture log;
        const std::shared_ptr<GameCameraSettings> asset = NextStart();
        EXPECT_FLOAT_EQ(asset->MinZoom(), 4.0f) << row.name;
        EXPECT_FLOAT_EQ(asset->MaxZoom(), 10.0f) << row.name;
        EXPECT_FLOAT_EQ(asset->ZoomSensitivity(), 1.2f) << row.name;
        ASSERT_NE(asset->ObjectDragSettings(), nullptr) << row.name;
        EXPECT_FLOAT_EQ(asset->ObjectDragSettings()->OuterEllipseRadius, 0.7f) << row.name;
        EXPECT_FLOAT_EQ(asset->SwipeSensitivityMax(), 2.0f) << row.name << ": the readable record loads";
        EXPECT_EQ(CountLogged(log, "cannot be read"), row.logged ? 1 : 0) << row.name;
    }
}

// The drag record's key decides whether saved values are used. Here the zoom record is valid and
// says 1..2, yet without that key the start counts as a first one and the asset keeps 4..10.
TEST_F(CameraSettingsTest, SavedValuesUnderOtherKeysAreIgnoredWithoutTheDragRecord) {
    engine::PlayerPrefs::SetString("ZoomCameraSettings", R"({"MinZoom": 1, "MaxZoom": 2})");
    const std::shared_ptr<GameCameraSettings> asset = NextStart();
    EXPECT_FLOAT_EQ(asset->MinZoom(), 4.0f);
    EXPECT_FLOAT_EQ(asset->MaxZoom(), 10.0f);
}

}  // namespace camera_settings_tests
}  // namespace fd::test
