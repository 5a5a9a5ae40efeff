/*
 * Converts three settings assets between JSON and their structures: build and city map settings in
 * both directions, the map object view settings by reading only. The from_json functions work
 * member by member on an asset that already exists, so a member the text lacks keeps the value the
 * asset had. Small helpers carry the rules for optional members, arrays, asset references,
 * material modes and footprint maps, and the view settings reader leans on them. Errors are thrown
 * midway and members read before the bad one stay changed, so an asset whose reading threw may be
 * partly updated.
 */
#include "data/settings/SettingsAssetsJson.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {
namespace {

// Treats a missing member and an explicit null alike. find() on a value that is no object returns
// end(), so that gives nullptr too. The condition groups as (end or null) ? nullptr : address, and
// its short circuit keeps end() from being dereferenced. The pointer leads into the document and
// lasts only as long as it does.
const nlohmann::json* Member(const nlohmann::json& json, std::string_view name) {
    const auto found = json.find(name);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

// Three outcomes: nullptr for a missing or null member, the array itself (not a copy) even when
// empty, and an exception for any other type. The difference matters to callers: ReadFootprints
// keeps its old rows on nullptr but empties them on [].
const nlohmann::json::array_t* ArrayMember(const nlohmann::json& json, std::string_view name) {
    const nlohmann::json* member = Member(json, name);
    if (member == nullptr) {
        return nullptr;
    }
    if (!member->is_array()) {
        throw JsonSerializationError("\"" + std::string(name) + "\" is not a JSON array but " +
                                     member->type_name());
    }
    return &member->get_ref<const nlohmann::json::array_t&>();
}

// Leaves the reference as it was when the member is missing or null. A value that is not a string
// makes get() throw, so a number cannot slip in as a key.
void ReadReference(const nlohmann::json& json, std::string_view name,
                   addressables::AssetReference& reference) {
    if (const nlohmann::json* member = Member(json, name)) {
        reference = addressables::AssetReference(member->get<std::string>());
    }
}

// Reads the number as an int and checks it before the cast, since a cast of 11 would otherwise
// give a MaterialMode outside the accepted range. The bounds are the Default and Highlight
// enumerators, while the message states them as 0 to 10; a mode added after Highlight has to
// change both.
MaterialMode ReadMode(const nlohmann::json& json) {
    int value = 0;
    ReadValue(json, value);
    if (value < static_cast<int>(MaterialMode::Default) ||
        value > static_cast<int>(MaterialMode::Highlight)) {
        throw JsonSerializationError("the material mode " + std::to_string(value) + " is none of 0 to 10");
    }
    return static_cast<MaterialMode>(value);
}

// A missing map, or one without _datas, leaves the target alone. Rows are gathered in a local list
// and moved in only after the last one was read, so a bad row throws with the old rows still in
// place. Rows keep their order, and a repeated dimension is not rejected.
void ReadFootprints(const nlohmann::json& json, std::string_view name, DimensionToVFXMap& map) {
    const nlohmann::json* member = Member(json, name);
    if (member == nullptr) {
        return;
    }
    RequireJsonObject(*member, "a footprint map");
    if (const nlohmann::json::array_t* rows = ArrayMember(*member, "_datas")) {
        std::vector<DimensionToVFXMap::Data> datas;
        for (const nlohmann::json& row : *rows) {
            RequireJsonObject(row, "a footprint entry");
            DimensionToVFXMap::Data data;
            // at() throws when the key is missing: a row has to have Dimension with both x and y,
            // while its AssetReference may be absent.
            const nlohmann::json& dimension = row.at("Dimension");
            ReadValue(dimension.at("x"), data.Dimension.x);
            ReadValue(dimension.at("y"), data.Dimension.y);
            ReadReference(row, "AssetReference", data.AssetReference);
            datas.push_back(std::move(data));
        }
        map._datas = std::move(datas);
    }
}

engine::Color ReadColor(const nlohmann::json& json) {
    engine::Color color;
    ReadMember(json, "r", color.r);
    ReadMember(json, "g", color.g);
    ReadMember(json, "b", color.b);
    ReadMember(json, "a", color.a);
    return color;
}

// Reads one level of settings and calls itself for _fallbackSettings, so the result is a chain
// that ends at the level whose fallback is missing or null. With mode 3 outside and mode 0 in the
// fallback, the outer map holds only 3 and the object it points to holds only 0; nothing is merged
// here. The result is a shared pointer, so it can be stored straight in the fallback field.
std::shared_ptr<ModeMaterialSettings> ReadModeMaterials(const nlohmann::json& json) {
    RequireJsonObject(json, "the mode material settings");
    auto settings = std::make_shared<ModeMaterialSettings>();
    if (const nlohmann::json::array_t* rows = ArrayMember(json, "_materialSetting")) {
        for (const nlohmann::json& row : *rows) {
            RequireJsonObject(row, "a mode material entry");
            const MaterialMode mode = ReadMode(row.at("Key"));
            MaterialModeSetting setting;
            const nlohmann::json& value = row.at("Value");
            RequireJsonObject(value, "a mode material setting");
            ReadMember(value, "NeedAnimating", setting.NeedAnimating);
            ReadMember(value, "TimeAnimation", setting.TimeAnimation);
            ReadReference(value, "ReferenceMaterial", setting.ReferenceMaterial);
            // emplace() does not overwrite: for a mode already present it reports false, and the
            // duplicate is refused instead of one row silently winning. Each level has its own
            // map, so the same mode may appear again in the fallback.
            if (!settings->_materialSetting.emplace(mode, std::move(setting)).second) {
                throw JsonSerializationError("the material mode " + std::to_string(static_cast<int>(mode)) +
                                             " has two settings");
            }
        }
    }
    if (const nlohmann::json* fallback = Member(json, "_fallbackSettings")) {
        settings->_fallbackSettings = ReadModeMaterials(*fallback);
    }
    return settings;
}

}  // namespace

// The key strings are the stored format and are matched letter for letter, with or without the
// leading underscore as each field has it. A key changed here but not in to_json below would be
// written under one name and looked for under another, and the field would keep its old value
// without an error.
void from_json(const nlohmann::json& json, BuildSettingsAsset& asset) {
    ReadMember(json, "_bundleVersion", asset._bundleVersion);
    ReadMember(json, "_debugAds", asset._debugAds);
    ReadMember(json, "EnableLiveAnalytics", asset.EnableLiveAnalytics);
    ReadMember(json, "CustomUserId", asset.CustomUserId);
    ReadMember(json, "CustomGameCenterId", asset.CustomGameCenterId);
    ReadMember(json, "AppsFlyerDevKey", asset.AppsFlyerDevKey);
    ReadMember(json, "AppsFlyerAppId", asset.AppsFlyerAppId);
    ReadMember(json, "UseGameCenterId", asset.UseGameCenterId);
    ReadMember(json, "UseDeviceIdAsCustomGameCenterId", asset.UseDeviceIdAsCustomGameCenterId);
    ReadMember(json, "UpdateNotificationsFrequency", asset.UpdateNotificationsFrequency);
    ReadMember(json, "_applicationPauseTimeout", asset._applicationPauseTimeout);
    ReadMember(json, "LongTouchDuration", asset.LongTouchDuration);
    ReadMember(json, "LongTouchProgressDelay", asset.LongTouchProgressDelay);
    ReadMember(json, "LongTouchCropDuration", asset.LongTouchCropDuration);
    ReadMember(json, "LongTouchDebrisDuration", asset.LongTouchDebrisDuration);
    ReadMember(json, "UseAnalytics", asset.UseAnalytics);
    ReadMember(json, "EnableAnalyticsDebug", asset.EnableAnalyticsDebug);
    ReadMember(json, "SkipStoryline", asset.SkipStoryline);
    ReadMember(json, "DisableGeneralTutorial", asset.DisableGeneralTutorial);
    ReadMember(json, "DisableHardTutorial", asset.DisableHardTutorial);
    ReadMember(json, "DisableSoftTutorials", asset.DisableSoftTutorials);
    ReadMember(json, "ShowLookerTouchZone", asset.ShowLookerTouchZone);
    ReadMember(json, "DisableOrbs", asset.DisableOrbs);
    ReadMember(json, "DisableBubbles", asset.DisableBubbles);
    ReadMember(json, "CheckBuildVersion", asset.CheckBuildVersion);
    ReadMember(json, "_screenSleepTimeout", asset._screenSleepTimeout);
    ReadMember(json, "_videoAdsRefreshInterval", asset._videoAdsRefreshInterval);
    ReadMember(json, "_localDataValidityHours", asset._localDataValidityHours);
    ReadMember(json, "_availableLanguages", asset._availableLanguages);
    ReadMember(json, "_forceEnglishLanguage", asset._forceEnglishLanguage);
    ReadMember(json, "_firstStartLanguage", asset._firstStartLanguage);
    ReadMember(json, "_debugLocalization", asset._debugLocalization);
    ReadMember(json, "_resourcesPolicyType", asset._resourcesPolicyType);
    ReadMember(json, "EnablePayments", asset.EnablePayments);
    ReadMember(json, "_vantorAdsPlacementId", asset._vantorAdsPlacementId);
    ReadMember(json, "_vantorAdsAndroidId", asset._vantorAdsAndroidId);
    ReadMember(json, "_vantorAdsIOSId", asset._vantorAdsIOSId);
    ReadMember(json, "_googleRewardedAdsAndroidId", asset._googleRewardedAdsAndroidId);
    ReadMember(json, "_googleRewardedAdsIOSId", asset._googleRewardedAdsIOSId);
    ReadMember(json, "_iOSTestDeviceIds", asset._iOSTestDeviceIds);
    ReadMember(json, "_androidTestDeviceIds", asset._androidTestDeviceIds);
    ReadMember(json, "_useTestAds", asset._useTestAds);
    ReadMember(json, "MergingCueTimeToStart", asset.MergingCueTimeToStart);
    ReadMember(json, "MergingCueTimeToHighlight", asset.MergingCueTimeToHighlight);
    ReadMember(json, "MergingCueTimeToRepeat", asset.MergingCueTimeToRepeat);
    ReadMember(json, "_playerUpdateFrequency", asset._playerUpdateFrequency);
    ReadMember(json, "_resourceLocations", asset._resourceLocations);
    ReadMember(json, "EnableMergeHelper", asset.EnableMergeHelper);
}

// Writes every key that from_json reads, so that the fields survive a round trip. A new field
// needs a line in both functions.
void to_json(nlohmann::json& json, const BuildSettingsAsset& asset) {
    json = nlohmann::json::object();
    json["_bundleVersion"] = asset._bundleVersion;
    json["_debugAds"] = asset._debugAds;
    json["EnableLiveAnalytics"] = asset.EnableLiveAnalytics;
    json["CustomUserId"] = asset.CustomUserId;
    json["CustomGameCenterId"] = asset.CustomGameCenterId;
    json["AppsFlyerDevKey"] = asset.AppsFlyerDevKey;
    json["AppsFlyerAppId"] = asset.AppsFlyerAppId;
    json["UseGameCenterId"] = asset.UseGameCenterId;
    json["UseDeviceIdAsCustomGameCenterId"] = asset.UseDeviceIdAsCustomGameCenterId;
    json["UpdateNotificationsFrequency"] = asset.UpdateNotificationsFrequency;
    json["_applicationPauseTimeout"] = asset._applicationPauseTimeout;
    json["LongTouchDuration"] = asset.LongTouchDuration;
    json["LongTouchProgressDelay"] = asset.LongTouchProgressDelay;
    json["LongTouchCropDuration"] = asset.LongTouchCropDuration;
    json["LongTouchDebrisDuration"] = asset.LongTouchDebrisDuration;
    json["UseAnalytics"] = asset.UseAnalytics;
    json["EnableAnalyticsDebug"] = asset.EnableAnalyticsDebug;
    json["SkipStoryline"] = asset.SkipStoryline;
    json["DisableGeneralTutorial"] = asset.DisableGeneralTutorial;
    json["DisableHardTutorial"] = asset.DisableHardTutorial;
    json["DisableSoftTutorials"] = asset.DisableSoftTutorials;
    json["ShowLookerTouchZone"] = asset.ShowLookerTouchZone;
    json["DisableOrbs"] = asset.DisableOrbs;
    json["DisableBubbles"] = asset.DisableBubbles;
    json["CheckBuildVersion"] = asset.CheckBuildVersion;
    json["_screenSleepTimeout"] = asset._screenSleepTimeout;
    json["_videoAdsRefreshInterval"] = asset._videoAdsRefreshInterval;
    json["_localDataValidityHours"] = asset._localDataValidityHours;
    json["_availableLanguages"] = asset._availableLanguages;
    json["_forceEnglishLanguage"] = asset._forceEnglishLanguage;
    json["_firstStartLanguage"] = asset._firstStartLanguage;
    json["_debugLocalization"] = asset._debugLocalization;
    json["_resourcesPolicyType"] = asset._resourcesPolicyType;
    json["EnablePayments"] = asset.EnablePayments;
    json["_vantorAdsPlacementId"] = asset._vantorAdsPlacementId;
    json["_vantorAdsAndroidId"] = asset._vantorAdsAndroidId;
    json["_vantorAdsIOSId"] = asset._vantorAdsIOSId;
    json["_googleRewardedAdsAndroidId"] = asset._googleRewardedAdsAndroidId;
    json["_googleRewardedAdsIOSId"] = asset._googleRewardedAdsIOSId;
    json["_iOSTestDeviceIds"] = asset._iOSTestDeviceIds;
    json["_androidTestDeviceIds"] = asset._androidTestDeviceIds;
    json["_useTestAds"] = asset._useTestAds;
    json["MergingCueTimeToStart"] = asset.MergingCueTimeToStart;
    json["MergingCueTimeToHighlight"] = asset.MergingCueTimeToHighlight;
    json["MergingCueTimeToRepeat"] = asset.MergingCueTimeToRepeat;
    json["_playerUpdateFrequency"] = asset._playerUpdateFrequency;
    json["_resourceLocations"] = asset._resourceLocations;
    json["EnableMergeHelper"] = asset.EnableMergeHelper;
}

void from_json(const nlohmann::json& json, CityMapSettings& asset) {
    ReadMember(json, "_gridCellScale", asset._gridCellScale);
    ReadMember(json, "_buildingViewScale", asset._buildingViewScale);
    ReadMember(json, "_roadViewScale", asset._roadViewScale);
    ReadMember(json, "_cellSize", asset._cellSize);
    ReadMember(json, "_buildingViewPivotMode", asset._buildingViewPivotMode);
    // Anything but an object is ignored here without an error, unlike the ArrayMember helper,
    // which throws on a wrong type. A partial object changes only the axes it names. Init later
    // replaces the offset with the one it computes.
    if (const auto it = json.find("_buildingViewOffset"); it != json.end() && it->is_object()) {
        ReadMember(*it, "x", asset._buildingViewOffset.X);
        ReadMember(*it, "y", asset._buildingViewOffset.Y);
        ReadMember(*it, "z", asset._buildingViewOffset.Z);
    }
    if (const auto it = json.find("_lockedSectorPanelData"); it != json.end() && it->is_array()) {
        // Collected apart, so the old panels stay if an entry throws, and replaced as a whole
        // instead of appended to.
        std::vector<CityMapSettings::PanelData> panels;
        for (const nlohmann::json& entry : *it) {
            CityMapSettings::PanelData panel;
            ReadMember(entry, "Name", panel.Name);
            ReadMember(entry, "Priority", panel.Priority);
            // Only the template's name is stored. Template stays null until the name is resolved,
            // and GetLockedSectorGameObject skips panels in that state.
            ReadMember(entry, "TemplateName", panel.TemplateName);
            panels.push_back(std::move(panel));
        }
        asset._lockedSectorPanelData = std::move(panels);
    }
}

void to_json(nlohmann::json& json, const CityMapSettings& asset) {
    json = nlohmann::json::object();
    json["_gridCellScale"] = asset._gridCellScale;
    json["_buildingViewScale"] = asset._buildingViewScale;
    json["_roadViewScale"] = asset._roadViewScale;
    json["_cellSize"] = asset._cellSize;
    json["_buildingViewPivotMode"] = asset._buildingViewPivotMode;
    // Each inner pair starts with a string, so nlohmann::json builds an object with the members x,
    // y and z from the braces, not an array of pairs.
    json["_buildingViewOffset"] = {{"x", asset._buildingViewOffset.X},
                                   {"y", asset._buildingViewOffset.Y},
                                   {"z", asset._buildingViewOffset.Z}};
    // Starting as an array makes an empty panel list come out as []; a default json would be
    // written as null.
    nlohmann::json panels = nlohmann::json::array();
    for (const CityMapSettings::PanelData& panel : asset._lockedSectorPanelData) {
        // The Template pointer is left out, since it means something only in the running process.
        panels.push_back(
            {{"Name", panel.Name}, {"Priority", panel.Priority}, {"TemplateName", panel.TemplateName}});
    }
    json["_lockedSectorPanelData"] = std::move(panels);
}

void from_json(const nlohmann::json& json, GlobalMapObjectViewSettings& asset) {
    ReadMember(json, "_motionReadyProductMoveUpDownTime", asset._motionReadyProductMoveUpDownTime);
    ReadReference(json, "_buildingNotFreeAreaMaterialRef", asset._buildingNotFreeAreaMaterialRef);
    ReadReference(json, "_buildingSemiTransparentMaterialRef", asset._buildingSemiTransparentMaterialRef);
    ReadReference(json, "_buildingInFreeAreaMaterialRef", asset._buildingInFreeAreaMaterialRef);
    ReadReference(json, "_flyingBuildingMaterialRef", asset._flyingBuildingMaterialRef);
    ReadReference(json, "_idleBuildingMaterialRef", asset._idleBuildingMaterialRef);
    ReadMember(json, "_mipMapBias", asset._mipMapBias);
    ReadMember(json, "_slotSizeSmall", asset._slotSizeSmall);
    ReadMember(json, "_slotSizeBig", asset._slotSizeBig);
    ReadReference(json, "_selectedBuildingMaterialRef", asset._selectedBuildingMaterialRef);
    ReadReference(json, "_pulsingGlowMaterialRef", asset._pulsingGlowMaterialRef);
    ReadReference(json, "_focusedLockedSectorMaterialRef", asset._focusedLockedSectorMaterialRef);
    ReadReference(json, "_focusedBuildingMaterialRef", asset._focusedBuildingMaterialRef);
    // When the gradient is present its keys are always replaced: one without colorKeys ends up
    // with an empty key list, whereas a missing or null gradient leaves the old keys.
    if (const nlohmann::json* gradient = Member(json, "_focusedBuildingColor")) {
        std::vector<engine::Gradient::ColorKey> keys;
        if (const nlohmann::json::array_t* rows = ArrayMember(*gradient, "colorKeys")) {
            for (const nlohmann::json& row : *rows) {
                engine::Gradient::ColorKey key;
                key.color = ReadColor(row.at("color"));
                ReadMember(row, "time", key.time);
                keys.push_back(key);
            }
        }
        asset._focusedBuildingColor.SetKeys(std::move(keys));
    }
    ReadMember(json, "_timeWaitBeforeFocusAnimation", asset._timeWaitBeforeFocusAnimation);
    ReadMember(json, "_timeForFocusBlink", asset._timeForFocusBlink);
    // Handled like the gradient, except that a key may lack both members and then keeps its
    // defaults.
    if (const nlohmann::json* curve = Member(json, "_blinkAnimation")) {
        std::vector<engine::AnimationCurve::Key> keys;
        if (const nlohmann::json::array_t* rows = ArrayMember(*curve, "keys")) {
            for (const nlohmann::json& row : *rows) {
                engine::AnimationCurve::Key key;
                ReadMember(row, "time", key.time);
                ReadMember(row, "value", key.value);
                keys.push_back(key);
            }
        }
        asset._blinkAnimation.SetKeys(std::move(keys));
    }
    ReadMember(json, "_focusedBuildingOutlineWidth", asset._focusedBuildingOutlineWidth);
    ReadFootprints(json, "_vfxMergeMap", asset._vfxMergeMap);
    ReadFootprints(json, "_vfxPickMap", asset._vfxPickMap);
    ReadFootprints(json, "_animatorTweetiMap", asset._animatorTweetiMap);
    ReadReference(json, "_isMergebleQuadMaterialRef", asset._isMergebleQuadMaterialRef);
    ReadReference(json, "_mergeableBuildingMaterialRef", asset._mergeableBuildingMaterialRef);
    // Written straight into the asset through a reference, so a partial object changes only the
    // values it names. With just Duration given, LiftHeightMax and the rest stay as they were.
    if (const nlohmann::json* lift = Member(json, "_buidlingAnimationSettings")) {
        BuidlingAnimationSettings& settings = asset._buidlingAnimationSettings;
        ReadMember(*lift, "Duration", settings.Duration);
        ReadMember(*lift, "LiftHeightMax", settings.LiftHeightMax);
        ReadMember(*lift, "PunchScaleAmount", settings.PunchScaleAmount);
        ReadMember(*lift, "PunchScaleTime", settings.PunchScaleTime);
        ReadMember(*lift, "MaximumShadowOpacity", settings.MaximumShadowOpacity);
        ReadMember(*lift, "ShadowOffset", settings.ShadowOffset);
        ReadMember(*lift, "UseSmoothPosition", settings.UseSmoothPosition);
        ReadMember(*lift, "FollowSmoothness", settings.FollowSmoothness);
        ReadMember(*lift, "CustomDepth", settings.CustomDepth);
    }
    ReadReference(json, "_buildingDarkMaterialRef", asset._buildingDarkMaterialRef);
    ReadReference(json, "_meshDarkMaterialRef", asset._meshDarkMaterialRef);
    if (const nlohmann::json* modes = Member(json, "_modeMaterialSettings")) {
        // Replaces the whole setting, without merging in earlier modes. The top level is copied
        // out of the shared pointer, while a fallback level stays shared through the pointer that
        // is copied along.
        asset._modeMaterialSettings = *ReadModeMaterials(*modes);
    }
    if (const nlohmann::json* order = Member(json, "_materialModeOrder")) {
        RequireJsonObject(*order, "the material mode order");
        // Each entry passes the range check of ReadMode, and the list is moved in only when all
        // have passed. Order and repeats are kept as given; without modes the earlier order stays.
        if (const nlohmann::json::array_t* rows = ArrayMember(*order, "modes")) {
            std::vector<MaterialMode> modes;
            for (const nlohmann::json& row : *rows) {
                modes.push_back(ReadMode(row));
            }
            asset._materialModeOrder.modes = std::move(modes);
        }
    }
}

}  // namespace fd
