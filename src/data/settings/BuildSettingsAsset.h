#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contracts/data/settings/IBuildSettings.h"

namespace fd {

enum class LanguageType : std::int32_t {
    English = 0,
    Arabic = 1,
    German = 2,
    Spanish = 3,
    French = 4,
    Portuguese = 5,
    Ukrainian = 6,
    LatinSpanish = 7,
    BrazilPortuguese = 8,
};

// The build settings asset ("BuildSettings" in the settings-asset store): the authored form of
// the per-build configuration, converted once at start into the BuildSettings record. The stored
// fields keep their stored names; their initial values are the defaults of a new asset. Main
// thread only.
class BuildSettingsAsset {
public:
    static constexpr const char* kAssetName = "BuildSettings";

    // A new record holding the asset's values (the label list is shared, not copied); languages
    // become codes, unknown ones dropped.
    std::unique_ptr<IBuildSettings> ConvertToBuildSettings() const;
    // "en", "ar", "de", "es", "fr", "pt", "uk", "es-US", "pt-BR" for 0 to 8; empty otherwise.
    static std::string ConvertLanguageTypeToCode(LanguageType type);

    int GetBundleVersion() const { return _bundleVersion; }
    void SetBundleVersion(int version) { _bundleVersion = version; }
    const std::vector<LanguageType>& AvailableLanguages() const { return _availableLanguages; }
    void AvailableLanguages(std::vector<LanguageType> value) { _availableLanguages = std::move(value); }
    fd::ResourcesPolicyType ResourcesPolicyType() const { return _resourcesPolicyType; }
    // Logs the new value on the Debug channel.
    void ResourcesPolicyType(fd::ResourcesPolicyType value);

    int _bundleVersion = 0;
    bool _debugAds = false;
    bool EnableLiveAnalytics = false;
    std::string CustomUserId;
    std::string CustomGameCenterId;
    // The attribution service's developer key and application id: values of the deployment, empty
    // in the repository.
    std::string AppsFlyerDevKey;
    std::string AppsFlyerAppId;
    bool UseGameCenterId = false;
    bool UseDeviceIdAsCustomGameCenterId = false;
    float UpdateNotificationsFrequency = 0.0f;
    float _applicationPauseTimeout = 60.0f;
    int LongTouchDuration = 0;
    int LongTouchProgressDelay = 0;
    int LongTouchCropDuration = 0;
    int LongTouchDebrisDuration = 0;
    fd::AnalyticsType UseAnalytics = fd::AnalyticsType::Native;
    bool EnableAnalyticsDebug = false;
    bool SkipStoryline = false;
    bool DisableGeneralTutorial = false;
    bool DisableHardTutorial = false;
    bool DisableSoftTutorials = false;
    bool ShowLookerTouchZone = false;
    bool DisableOrbs = false;
    bool DisableBubbles = false;
    bool CheckBuildVersion = false;
    int _screenSleepTimeout = 600;
    int _videoAdsRefreshInterval = 20;
    int _localDataValidityHours = 24;
    std::vector<LanguageType> _availableLanguages;
    bool _forceEnglishLanguage = false;
    LanguageType _firstStartLanguage = LanguageType::English;
    bool _debugLocalization = true;
    fd::ResourcesPolicyType _resourcesPolicyType = fd::ResourcesPolicyType::LocalResources;
    bool EnablePayments = false;
    std::string _vantorAdsPlacementId;
    std::string _vantorAdsAndroidId;
    std::string _vantorAdsIOSId;
    std::string _googleRewardedAdsAndroidId;
    std::string _googleRewardedAdsIOSId;
    std::vector<std::string> _iOSTestDeviceIds;
    std::vector<std::string> _androidTestDeviceIds;
    bool _useTestAds = false;
    float MergingCueTimeToStart = 0.0f;
    float MergingCueTimeToHighlight = 0.0f;
    float MergingCueTimeToRepeat = 0.0f;
    int _playerUpdateFrequency = 0;
    std::shared_ptr<std::vector<std::string>> _resourceLocations =
        std::make_shared<std::vector<std::string>>();
    bool EnableMergeHelper = false;
};

}  // namespace fd
