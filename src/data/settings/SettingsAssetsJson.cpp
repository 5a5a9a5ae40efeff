#include "data/settings/SettingsAssetsJson.h"

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, BuildSettingsAsset& asset) {
    ReadMember(json, "_bundleVersion", asset._bundleVersion);
    ReadMember(json, "_debugAds", asset._debugAds);
    ReadMember(json, "EnableLiveAnalytics", asset.EnableLiveAnalytics);
    ReadMember(json, "CustomUserId", asset.CustomUserId);
    ReadMember(json, "CustomGameCenterId", asset.CustomGameCenterId);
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

void to_json(nlohmann::json& json, const BuildSettingsAsset& asset) {
    json = nlohmann::json::object();
    json["_bundleVersion"] = asset._bundleVersion;
    json["_debugAds"] = asset._debugAds;
    json["EnableLiveAnalytics"] = asset.EnableLiveAnalytics;
    json["CustomUserId"] = asset.CustomUserId;
    json["CustomGameCenterId"] = asset.CustomGameCenterId;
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
    if (const auto it = json.find("_buildingViewOffset"); it != json.end() && it->is_object()) {
        ReadMember(*it, "x", asset._buildingViewOffset.X);
        ReadMember(*it, "y", asset._buildingViewOffset.Y);
        ReadMember(*it, "z", asset._buildingViewOffset.Z);
    }
    if (const auto it = json.find("_lockedSectorPanelData"); it != json.end() && it->is_array()) {
        std::vector<PanelData> panels;
        for (const nlohmann::json& entry : *it) {
            PanelData panel;
            ReadMember(entry, "Name", panel.Name);
            ReadMember(entry, "Priority", panel.Priority);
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
    json["_buildingViewOffset"] = {{"x", asset._buildingViewOffset.X},
                                   {"y", asset._buildingViewOffset.Y},
                                   {"z", asset._buildingViewOffset.Z}};
    nlohmann::json panels = nlohmann::json::array();
    for (const PanelData& panel : asset._lockedSectorPanelData) {
        panels.push_back(
            {{"Name", panel.Name}, {"Priority", panel.Priority}, {"TemplateName", panel.TemplateName}});
    }
    json["_lockedSectorPanelData"] = std::move(panels);
}

}  // namespace fd
