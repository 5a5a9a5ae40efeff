// The map object view settings as the game reads them: the stored form, its errors, and the
// shipped asset with every reference it makes.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/serialization/JsonSerializationError.h"
#include "data/settings/SettingsAssetsJson.h"
#include "platform/assets/SettingsAssetStore.h"
#include "platform/assets/SettingsAssetStoreJson.h"
#include "platform/engine/Log.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

#include <gtest/gtest.h>

namespace fd {
namespace view_settings_json_tests {

using engine::Vector2Int;

// Reads one record that holds numbers, references, a gradient, a curve, a footprint map, nested
// settings and a mode list, then checks each through the accessors. Members left out of the record
// show which defaults survive the read.
TEST(ViewSettingsJson, EveryKindOfFieldIsReadAndAbsentOnesKeepTheirDefaults) {
    // Keys are matched as text, so spellings such as _buidlingAnimationSettings are part of the
    // stored form and cannot be tidied here alone. The colour keys are listed with time 1 before
    // time 0 on purpose, for the sorting check below.
    const nlohmann::json json = nlohmann::json::parse(R"({
        "_mipMapBias": -0.25, "_slotSizeBig": 128, "_pulsingGlowMaterialRef": "glow",
        "_buildingDarkMaterialRef": null,
        "_focusedBuildingColor": {"colorKeys": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "time": 1},
                                                {"color": {"r": 0, "g": 0, "b": 1, "a": 1}, "time": 0}]},
        "_blinkAnimation": {"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 0}]},
        "_vfxPickMap": {"_datas": [{"Dimension": {"x": 2, "y": 1}, "AssetReference": "pick-2x1"}]},
        "_buidlingAnimationSettings": {"Duration": 0.8, "UseSmoothPosition": true},
        "_modeMaterialSettings": {
            "_materialSetting": [{"Key": 5, "Value": {"NeedAnimating": true, "TimeAnimation": 0.5,
                                                      "ReferenceMaterial": "dark"}}],
            "_fallbackSettings": {"_materialSetting": [{"Key": 0, "Value": {"ReferenceMaterial": "base"}}]}},
        "_materialModeOrder": {"modes": [0, 2, 7]}
    })");
    GlobalMapObjectViewSettings settings;
    from_json(json, settings);

    EXPECT_FLOAT_EQ(settings.MipMapBias(), -0.25f);
    EXPECT_FLOAT_EQ(settings.SlotSizeBig(), 128.0f);
    EXPECT_FLOAT_EQ(settings.SlotSizeSmall(), 0.0f);
    EXPECT_FLOAT_EQ(settings.FocusedBuildingOutlineWidth(), 0.0615f) << "absent: the new-asset value";
    EXPECT_EQ(settings.PulsingGlowMaterial().AssetGuid(), "glow");
    EXPECT_TRUE(settings.SpriteDarkMaterial().AssetGuid().empty());
    // Blue at time 0 and red at time 1 mix to half of each at 0.5.
    EXPECT_EQ(settings.FocusedBuildingColor().Evaluate(0.5f), (engine::Color{0.5f, 0, 0.5f, 1}))
        << "keys are sorted by time";
    // The record's one curve falls from 1 at time 0 to 0 at time 2, so it passes 0.5 at time 1.
    EXPECT_FLOAT_EQ(settings.FocusAnimationCurve().Evaluate(1.0f), 0.5f);
    addressables::AssetReference pick;
    // The lookup uses the same 2 by 1 dimension as the record and hands the reference back through
    // its second argument.
    EXPECT_TRUE(settings.VFXPickMap().TryGetValue(Vector2Int{2, 1}, pick));
    EXPECT_EQ(pick.AssetGuid(), "pick-2x1");
    EXPECT_FLOAT_EQ(settings.GetBuidlingAnimationSettings().Duration, 0.8f);
    EXPECT_TRUE(settings.GetBuidlingAnimationSettings().UseSmoothPosition);
    // Defaults also hold inside a nested object: the record gives only Duration and
    // UseSmoothPosition, and LiftHeightMax keeps 1.
    EXPECT_FLOAT_EQ(settings.GetBuidlingAnimationSettings().LiftHeightMax, 1.0f);

    const MaterialModeSetting* dark = settings.GetModeMaterialSettings().GetSetting(MaterialMode::Dark);
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(dark->NeedAnimating);
    EXPECT_FLOAT_EQ(dark->TimeAnimation, 0.5f);
    EXPECT_EQ(dark->ReferenceMaterial.AssetGuid(), "dark");
    // Key 0 appears only in _fallbackSettings, so GetSetting has to go on to the fallback when its
    // own list lacks the mode.
    const MaterialModeSetting* base = settings.GetModeMaterialSettings().GetSetting(MaterialMode::Default);
    ASSERT_NE(base, nullptr) << "found in the fallback";
    EXPECT_EQ(base->ReferenceMaterial.AssetGuid(), "base");
    // The stored numbers 0, 2 and 7 become enumerators in the order they were listed; that order
    // is the content of the setting.
    EXPECT_EQ(settings.GetMaterialModeOrder().modes,
              (std::vector<MaterialMode>{MaterialMode::Default, MaterialMode::Construction,
                                         MaterialMode::Selected}));
}

// Each record breaks a single rule, so a row that stops throwing points at the check that was
// lost.
struct BadViewSettings {
    const char* name;
    const char* json;
};

class ViewSettingsJsonErrors : public ::testing::TestWithParam<BadViewSettings> {};

TEST_P(ViewSettingsJsonErrors, AreConversionErrors) {
    GlobalMapObjectViewSettings settings;
    // Any exception type passes, whether it comes from the settings reader or from the JSON
    // library.
    EXPECT_ANY_THROW(from_json(nlohmann::json::parse(GetParam().json), settings));
}

// Mode numbers are checked at both ends, and a mode listed twice is refused rather than letting
// the later entry win. A reference may be null, as in the test above, but a number in its place is
// an error, and a footprint entry cannot leave out its dimension.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewSettingsJsonErrors,
    ::testing::Values(BadViewSettings{"ModeAboveTheLast", R"({"_materialModeOrder": {"modes": [0, 11]}})"},
                      BadViewSettings{"NegativeMode", R"({"_materialModeOrder": {"modes": [-1]}})"},
                      BadViewSettings{"ModeSetTwice",
                                      R"({"_modeMaterialSettings": {"_materialSetting": [
                                        {"Key": 2, "Value": {}}, {"Key": 2, "Value": {}}]}})"},
                      BadViewSettings{"FootprintsNotAList", R"({"_vfxMergeMap": {"_datas": {}}})"},
                      BadViewSettings{"FootprintWithoutDimension", R"({"_vfxMergeMap": {"_datas": [{}]}})"},
                      BadViewSettings{"ReferenceNotAText", R"({"_selectedBuildingMaterialRef": 7})"},
                      BadViewSettings{"BiasNotANumber", R"({"_mipMapBias": "low"})"}),
    [](const ::testing::TestParamInfo<BadViewSettings>& row) { return std::string(row.param.name); });

// GUID -> kind of every asset of the shipped content catalogue.
std::map<std::string, std::string> ShippedContentKinds() {
    // The build has to define FD_SHIPPED_DATA_DIR. If the file cannot be opened, the parse below
    // throws on the empty input, so the test fails instead of going on with an empty map.
    std::ifstream file(std::filesystem::path(FD_SHIPPED_DATA_DIR) / "content" / "catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(file);
    std::map<std::string, std::string> kinds;
    for (const nlohmann::json& asset : catalogue.at("assets")) {
        // at() throws when an asset lacks its guid or kind. If a guid appeared twice, the later
        // entry would replace the earlier one.
        kinds[asset.at("guid").get<std::string>()] = asset.at("kind").get<std::string>();
    }
    return kinds;
}

// Loads the real settings asset and follows its references into the shipped catalogue, so an asset
// that was removed or changed its kind is caught here.
TEST(ShippedViewSettings, EveryModeEveryTestFootprintAndEveryReferenceIsFilled) {
    // Opened before the store is created, so that anything logged while the asset loads counts
    // against the empty-log check.
    engine::ScopedLogCapture log;
    assets::SettingsAssetStore store(std::filesystem::path(FD_SHIPPED_DATA_DIR) / "settings");
    const auto settings =
        assets::Get<GlobalMapObjectViewSettings>(store, GlobalMapObjectViewSettings::kAssetName);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(log.Entries().empty());
    const std::map<std::string, std::string> kinds = ShippedContentKinds();
    // ASSERT_NE inside the lambda leaves only the lambda. It protects the use of found below it,
    // while the test carries on with the next reference and can report several bad ones in one
    // run.
    const auto expectKind = [&kinds](const addressables::AssetReference& reference, const char* kind,
                                     const std::string& what) {
        const auto found = kinds.find(reference.AssetGuid());
        ASSERT_NE(found, kinds.end()) << what << " names no shipped asset: " << reference.AssetGuid();
        EXPECT_EQ(found->second, kind) << what;
    };

    EXPECT_FALSE(settings->GetMaterialModeOrder().ShouldShowError()) << "every mode has a priority";
    // GetSetting may answer from the fallback, so a mode passes if either list holds it.
    for (const MaterialMode mode : kAllMaterialModes) {
        const MaterialModeSetting* setting = settings->GetModeMaterialSettings().GetSetting(mode);
        ASSERT_NE(setting, nullptr) << static_cast<int>(mode);
        expectKind(setting->ReferenceMaterial, "material", "mode " + std::to_string(static_cast<int>(mode)));
    }
    // The footprints of the sample buildings the test views stand for.
    for (const DimensionToVFXMap* map :
         {&settings->VFXMergeMap(), &settings->VFXPickMap(), &settings->AnimationTweetiMap()}) {
        // Three maps with three square sizes make nine lookups, each of which must lead to a
        // template and not to a material.
        for (const Vector2Int footprint : {Vector2Int{1, 1}, Vector2Int{2, 2}, Vector2Int{3, 3}}) {
            const addressables::AssetReference* reference = map->Find(footprint);
            ASSERT_NE(reference, nullptr) << footprint.x << " x " << footprint.y;
            expectKind(*reference, "template", "a footprint template");
        }
    }
    // The list below stores addresses, so the accessors have to return references and not copies.
    // Most are called through the interface, the last two on the settings object itself.
    const IGlobalMapObjectViewSettings& view = *settings;
    for (const addressables::AssetReference* reference :
         {&view.BuildingNotFreeAreaMaterial(), &view.BuildingInFreeAreaMaterial(),
          &view.SelectedBuildingMaterial(), &view.MergeableBuildingMaterial(), &view.FlyingBuildingMaterial(),
          &view.IdleBuildingMaterial(), &view.PulsingGlowMaterial(), &view.FocusedBuildingMaterial(),
          &view.FocusedLockedSectorMaterial(), &view.IsMergebleQuadMaterial(), &view.MeshDarkMaterial(),
          &settings->BuildingSemiTransparentMaterial(), &settings->SpriteDarkMaterial()}) {
        expectKind(*reference, "material", "a material reference");
    }
}

}  // namespace view_settings_json_tests
}  // namespace fd
