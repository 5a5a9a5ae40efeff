/*
 * Turns the authored asset into the record that the rest of the program reads through
 * IBuildSettings. Most values are handed over unchanged, while languages pass through
 * ConvertLanguageTypeToCode, whose empty result marks a value without a code. The record is a
 * snapshot: later edits of the asset do not reach it, except through the shared label list.
 */
#include "data/settings/BuildSettingsAsset.h"

#include <utility>

#include "core/logging/Logging.h"
#include "data/settings/BuildSettings.h"

namespace fd {

std::string BuildSettingsAsset::ConvertLanguageTypeToCode(LanguageType type) {
    switch (type) {
        case LanguageType::English: return "en";
        case LanguageType::Arabic: return "ar";
        case LanguageType::German: return "de";
        case LanguageType::Spanish: return "es";
        case LanguageType::French: return "fr";
        case LanguageType::Portuguese: return "pt";
        // "uk" is the ISO 639 code of the Ukrainian language, not a country code.
        case LanguageType::Ukrainian: return "uk";
        case LanguageType::LatinSpanish: return "es-US";
        case LanguageType::BrazilPortuguese: return "pt-BR";
    }
    // Reached when the stored number matches no enumerator, such as 9. Leaving out a default case
    // lets compilers warn when a new enumerator has no code.
    return std::string();
}

void BuildSettingsAsset::ResourcesPolicyType(fd::ResourcesPolicyType value) {
    // Writing the public field directly also changes the policy, but skips the log line below.
    _resourcesPolicyType = value;
    FD_LOG(LoggingChannel::Debug, "ResourcesPolicyType set to " + std::to_string(static_cast<int>(value)));
}

std::unique_ptr<IBuildSettings> BuildSettingsAsset::ConvertToBuildSettings() const {
    // Kept as the concrete type because some setters are not marked override. A property missed in
    // the list below raises no error: it silently keeps the record's default, for instance a pause
    // timeout of 0 instead of 60.
    auto record = std::make_unique<BuildSettings>();
    std::vector<std::string> languages;
    record->BundleVersion(_bundleVersion);
    record->DebugAds(_debugAds);
    // The argument is the asset's own field; the setter of the same name belongs to the record.
    record->EnableLiveAnalytics(EnableLiveAnalytics);
    record->CustomUdid(CustomUserId);
    record->CustomGameCenterId(CustomGameCenterId);
    record->AppsFlyerDevKey(AppsFlyerDevKey);
    record->AppsFlyerAppId(AppsFlyerAppId);
    record->UseCustomGameCenterId(UseGameCenterId);
    record->UseDeviceIdAsCustomGameCenterId(UseDeviceIdAsCustomGameCenterId);
    record->UpdateNotificationsFrequency(UpdateNotificationsFrequency);
    record->ApplicationPauseTimeout(_applicationPauseTimeout);
    record->LongTouchDuration(LongTouchDuration);
    record->LongTouchProgressDelay(LongTouchProgressDelay);
    record->LongTouchCropDuration(LongTouchCropDuration);
    record->LongTouchDebrisDuration(LongTouchDebrisDuration);
    record->AnalyticsType(UseAnalytics);
    record->EnableAnalyticsDebug(EnableAnalyticsDebug);
    record->SkipStoryline(SkipStoryline);
    record->DisableGeneralTutorial(DisableGeneralTutorial);
    record->DisableHardTutorial(DisableHardTutorial);
    record->DisableSoftTutorials(DisableSoftTutorials);
    record->ShowLookerTouchZone(ShowLookerTouchZone);
    record->DisableOrbs(DisableOrbs);
    record->DisableBubbles(DisableBubbles);
    record->CheckBuildVersion(CheckBuildVersion);
    record->ScreenSleepTimeout(_screenSleepTimeout);
    record->VideoAdsRefreshInterval(_videoAdsRefreshInterval);
    record->LocalDataValidityHours(_localDataValidityHours);
    // Order and duplicates are preserved. English, 42, German becomes {"en", "de"}, and an empty
    // list stays empty.
    for (const LanguageType type : _availableLanguages) {
        std::string code = ConvertLanguageTypeToCode(type);
        if (!code.empty()) {
            languages.push_back(std::move(code));
        }
    }
    record->AvailableLanguages(languages);
    record->ForceEnglishLanguage(_forceEnglishLanguage);
    // Unlike the list above, nothing is filtered here: an unknown value reaches the record as an
    // empty string.
    record->FirstStartLanguage(ConvertLanguageTypeToCode(_firstStartLanguage));
    record->DebugLocalization(_debugLocalization);
    record->ResourcesPolicy(_resourcesPolicyType);
    record->EnablePayments(EnablePayments);
    record->VantorAdsPlacementId(_vantorAdsPlacementId);
    record->VantorAdsAndroidId(_vantorAdsAndroidId);
    record->VantorAdsIOSId(_vantorAdsIOSId);
    record->GoogleRewardedAdsAndroidId(_googleRewardedAdsAndroidId);
    record->GoogleRewardedAdsIOSId(_googleRewardedAdsIOSId);
    record->IOSTestDeviceIds(_iOSTestDeviceIds);
    record->AndroidTestDeviceIds(_androidTestDeviceIds);
    record->UseTestAds(_useTestAds);
    record->MergingCueTimeToStart(MergingCueTimeToStart);
    record->MergingCueTimeToHighlight(MergingCueTimeToHighlight);
    record->MergingCueTimeToRepeat(MergingCueTimeToRepeat);
    record->PlayerUpdateFrequency(_playerUpdateFrequency);
    record->ResourceLocations(_resourceLocations);
    record->EnableMergeHelper(EnableMergeHelper);
    // Ownership passes to the caller as the pointer converts to the interface type.
    return record;
}

}  // namespace fd
