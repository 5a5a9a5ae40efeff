/*
 * Holds the configuration of a build as plain in-memory values behind the IBuildSettings
 * interface. Each property is a pair of overloads sharing one name: the const one returns the
 * field, the other overwrites it without range checks, logging or notification.
 * BuildSettingsAsset::ConvertToBuildSettings fills a fresh record one property at a time and hands
 * it out as IBuildSettings, so the authored values are complete only after that pass. No field
 * influences another, and there is no lock, so a write must not overlap a read on another thread.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/data/settings/IBuildSettings.h"

namespace fd {

// The plain build settings record. Its constructor leaves every property at zero, false or
// empty: the defaults of a new build belong to the asset (BuildSettingsAsset).
class BuildSettings final : public IBuildSettings {
public:
    // The argument list picks the overload: BundleVersion(7) stores 7 and BundleVersion() then
    // returns it. Numbers are kept exactly as given, so a negative one comes back unchanged.
    int BundleVersion() const override { return m_bundleVersion; }
    void BundleVersion(int value) override { m_bundleVersion = value; }
    bool DebugAds() const override { return m_debugAds; }
    void DebugAds(bool value) override { m_debugAds = value; }
    bool EnableLiveAnalytics() const override { return m_enableLiveAnalytics; }
    void EnableLiveAnalytics(bool value) override { m_enableLiveAnalytics = value; }
    // The string getters return a reference into the record, not a copy. It dangles once the
    // record is destroyed, and a later call of the setter changes the text seen through it, so
    // copy the string to keep it. The asset's field for this property is called CustomUserId.
    const std::string& CustomUdid() const override { return m_customUdid; }
    void CustomUdid(const std::string& value) override { m_customUdid = value; }
    const std::string& CustomGameCenterId() const override { return m_customGameCenterId; }
    const std::string& AppsFlyerDevKey() const override { return m_appsFlyerDevKey; }
    // Not marked override, unlike most setters here. ConvertToBuildSettings calls it while it
    // still holds the record as a BuildSettings, before the result becomes an IBuildSettings
    // pointer; the same goes for the other setters without the keyword.
    void AppsFlyerDevKey(const std::string& value) { m_appsFlyerDevKey = value; }
    const std::string& AppsFlyerAppId() const override { return m_appsFlyerAppId; }
    void AppsFlyerAppId(const std::string& value) { m_appsFlyerAppId = value; }
    void CustomGameCenterId(const std::string& value) override { m_customGameCenterId = value; }
    // This flag, the device id flag below and the CustomGameCenterId text are stored
    // independently. Both flags can be true at once, or one can be true while the text is empty;
    // the record neither rejects nor resolves such a combination, so that falls to whoever reads
    // them.
    bool UseCustomGameCenterId() const override { return m_useCustomGameCenterId; }
    void UseCustomGameCenterId(bool value) override { m_useCustomGameCenterId = value; }
    bool UseDeviceIdAsCustomGameCenterId() const override { return m_useDeviceIdAsCustomGameCenterId; }
    void UseDeviceIdAsCustomGameCenterId(bool value) override { m_useDeviceIdAsCustomGameCenterId = value; }
    float UpdateNotificationsFrequency() const override { return m_updateNotificationsFrequency; }
    void UpdateNotificationsFrequency(float value) override { m_updateNotificationsFrequency = value; }
    float ApplicationPauseTimeout() const override { return m_applicationPauseTimeout; }
    void ApplicationPauseTimeout(float value) override { m_applicationPauseTimeout = value; }
    // The four long touch values are not checked against each other: a progress delay of 500 with
    // a duration of 300 is stored as it stands.
    int LongTouchDuration() const override { return m_longTouchDuration; }
    void LongTouchDuration(int value) override { m_longTouchDuration = value; }
    int LongTouchProgressDelay() const override { return m_longTouchProgressDelay; }
    void LongTouchProgressDelay(int value) override { m_longTouchProgressDelay = value; }
    int LongTouchCropDuration() const override { return m_longTouchCropDuration; }
    void LongTouchCropDuration(int value) override { m_longTouchCropDuration = value; }
    int LongTouchDebrisDuration() const override { return m_longTouchDebrisDuration; }
    void LongTouchDebrisDuration(int value) override { m_longTouchDebrisDuration = value; }
    // The type needs its fd:: prefix because inside this class the plain name AnalyticsType means
    // these methods, which hide the enum.
    fd::AnalyticsType AnalyticsType() const override { return m_analyticsType; }
    void AnalyticsType(fd::AnalyticsType value) override { m_analyticsType = value; }
    bool EnableAnalyticsDebug() const override { return m_enableAnalyticsDebug; }
    void EnableAnalyticsDebug(bool value) override { m_enableAnalyticsDebug = value; }
    bool SkipStoryline() const override { return m_skipStoryline; }
    void SkipStoryline(bool value) override { m_skipStoryline = value; }
    // The three tutorial switches are separate. Setting one leaves the other two as they were, so
    // turning all tutorials off takes three calls.
    bool DisableGeneralTutorial() const override { return m_disableGeneralTutorial; }
    void DisableGeneralTutorial(bool value) override { m_disableGeneralTutorial = value; }
    bool DisableHardTutorial() const override { return m_disableHardTutorial; }
    void DisableHardTutorial(bool value) override { m_disableHardTutorial = value; }
    bool DisableSoftTutorials() const override { return m_disableSoftTutorials; }
    void DisableSoftTutorials(bool value) override { m_disableSoftTutorials = value; }
    bool ShowLookerTouchZone() const override { return m_showLookerTouchZone; }
    void ShowLookerTouchZone(bool value) override { m_showLookerTouchZone = value; }
    bool DisableOrbs() const override { return m_disableOrbs; }
    void DisableOrbs(bool value) override { m_disableOrbs = value; }
    bool DisableBubbles() const override { return m_disableBubbles; }
    void DisableBubbles(bool value) override { m_disableBubbles = value; }
    bool CheckBuildVersion() const override { return m_checkBuildVersion; }
    void CheckBuildVersion(bool value) override { m_checkBuildVersion = value; }
    int ScreenSleepTimeout() const override { return m_screenSleepTimeout; }
    void ScreenSleepTimeout(int value) override { m_screenSleepTimeout = value; }
    int VideoAdsRefreshInterval() const override { return m_videoAdsRefreshInterval; }
    void VideoAdsRefreshInterval(int value) override { m_videoAdsRefreshInterval = value; }
    int LocalDataValidityHours() const override { return m_localDataValidityHours; }
    void LocalDataValidityHours(int value) override { m_localDataValidityHours = value; }
    // Holds language codes such as "en" or "pt-BR", not LanguageType values. The setter replaces
    // the whole list rather than adding to it: {"en"} followed by {"de"} leaves just {"de"}.
    const std::vector<std::string>& AvailableLanguages() const override { return m_availableLanguages; }
    void AvailableLanguages(const std::vector<std::string>& value) override { m_availableLanguages = value; }
    // Setting this does not touch AvailableLanguages or FirstStartLanguage, which keep reporting
    // the authored languages; a reader has to combine the three itself.
    bool ForceEnglishLanguage() const override { return m_forceEnglishLanguage; }
    void ForceEnglishLanguage(bool value) override { m_forceEnglishLanguage = value; }
    // Can be empty even after conversion, when the asset's language value has no code. It is not
    // required to appear in AvailableLanguages either.
    const std::string& FirstStartLanguage() const override { return m_firstStartLanguage; }
    void FirstStartLanguage(const std::string& value) override { m_firstStartLanguage = value; }
    bool DebugLocalization() const override { return m_debugLocalization; }
    void DebugLocalization(bool value) override { m_debugLocalization = value; }
    // No prefix is needed here, since the method is named ResourcesPolicy and so does not hide the
    // enum ResourcesPolicyType.
    ResourcesPolicyType ResourcesPolicy() const override { return m_resourcesPolicy; }
    void ResourcesPolicy(ResourcesPolicyType value) override { m_resourcesPolicy = value; }
    bool EnablePayments() const override { return m_enablePayments; }
    void EnablePayments(bool value) override { m_enablePayments = value; }
    const std::string& VantorAdsPlacementId() const override { return m_vantorAdsPlacementId; }
    void VantorAdsPlacementId(const std::string& value) override { m_vantorAdsPlacementId = value; }
    const std::string& VantorAdsAndroidId() const override { return m_vantorAdsAndroidId; }
    void VantorAdsAndroidId(const std::string& value) override { m_vantorAdsAndroidId = value; }
    const std::string& VantorAdsIOSId() const override { return m_vantorAdsIOSId; }
    void VantorAdsIOSId(const std::string& value) { m_vantorAdsIOSId = value; }
    const std::string& GoogleRewardedAdsAndroidId() const override { return m_googleRewardedAdsAndroidId; }
    void GoogleRewardedAdsAndroidId(const std::string& value) { m_googleRewardedAdsAndroidId = value; }
    const std::string& GoogleRewardedAdsIOSId() const override { return m_googleRewardedAdsIOSId; }
    void GoogleRewardedAdsIOSId(const std::string& value) { m_googleRewardedAdsIOSId = value; }
    const std::vector<std::string>& IOSTestDeviceIds() const override { return m_iOSTestDeviceIds; }
    // Copies the strings, so editing the asset's list after the conversion does not reach the
    // record. ResourceLocations below behaves differently.
    void IOSTestDeviceIds(const std::vector<std::string>& value) { m_iOSTestDeviceIds = value; }
    const std::vector<std::string>& AndroidTestDeviceIds() const override { return m_androidTestDeviceIds; }
    void AndroidTestDeviceIds(const std::vector<std::string>& value) { m_androidTestDeviceIds = value; }
    bool UseTestAds() const override { return m_useTestAds; }
    void UseTestAds(bool value) override { m_useTestAds = value; }
    float MergingCueTimeToStart() const override { return m_mergingCueTimeToStart; }
    void MergingCueTimeToStart(float value) override { m_mergingCueTimeToStart = value; }
    float MergingCueTimeToHighlight() const override { return m_mergingCueTimeToHighlight; }
    void MergingCueTimeToHighlight(float value) override { m_mergingCueTimeToHighlight = value; }
    float MergingCueTimeToRepeat() const override { return m_mergingCueTimeToRepeat; }
    void MergingCueTimeToRepeat(float value) override { m_mergingCueTimeToRepeat = value; }
    int PlayerUpdateFrequency() const override { return m_playerUpdateFrequency; }
    void PlayerUpdateFrequency(int value) { m_playerUpdateFrequency = value; }
    // The setter takes over a handle to the same label list the asset holds, not a copy of the
    // labels. A label added to the asset's list after the conversion therefore shows up here as
    // well.
    const LabelList& ResourceLocations() const override { return m_resourceLocations; }
    void ResourceLocations(const LabelList& value) override { m_resourceLocations = value; }
    bool EnableMergeHelper() const override { return m_enableMergeHelper; }
    void EnableMergeHelper(bool value) { m_enableMergeHelper = value; }

private:
    int m_bundleVersion = 0;
    bool m_debugAds = false;
    bool m_enableLiveAnalytics = false;
    std::string m_customUdid;
    std::string m_customGameCenterId;
    std::string m_appsFlyerDevKey;
    std::string m_appsFlyerAppId;
    bool m_useCustomGameCenterId = false;
    bool m_useDeviceIdAsCustomGameCenterId = false;
    float m_updateNotificationsFrequency = 0.0f;
    // A new asset carries 60 here, so a record built by hand differs from a converted one: it
    // reports 0 until the setter is called.
    float m_applicationPauseTimeout = 0.0f;
    int m_longTouchDuration = 0;
    int m_longTouchProgressDelay = 0;
    int m_longTouchCropDuration = 0;
    int m_longTouchDebrisDuration = 0;
    // Same starting value as the asset's UseAnalytics, so a bare record and one converted from a
    // new asset agree on it.
    fd::AnalyticsType m_analyticsType = fd::AnalyticsType::Native;
    bool m_enableAnalyticsDebug = false;
    bool m_skipStoryline = false;
    bool m_disableGeneralTutorial = false;
    bool m_disableHardTutorial = false;
    bool m_disableSoftTutorials = false;
    bool m_showLookerTouchZone = false;
    bool m_disableOrbs = false;
    bool m_disableBubbles = false;
    bool m_checkBuildVersion = false;
    // This value and the next two start at 600, 20 and 24 in a new asset, but at 0 in a record
    // that has not been through the conversion.
    int m_screenSleepTimeout = 0;
    int m_videoAdsRefreshInterval = 0;
    int m_localDataValidityHours = 0;
    std::vector<std::string> m_availableLanguages;
    bool m_forceEnglishLanguage = false;
    // Empty here, while a new asset starts at English and converts to "en".
    std::string m_firstStartLanguage;
    // The one bool whose default differs between the two classes: a new asset starts with true, so
    // conversion normally switches this on.
    bool m_debugLocalization = false;
    ResourcesPolicyType m_resourcesPolicy = ResourcesPolicyType::LocalResources;
    bool m_enablePayments = false;
    std::string m_vantorAdsPlacementId;
    std::string m_vantorAdsAndroidId;
    std::string m_vantorAdsIOSId;
    std::string m_googleRewardedAdsAndroidId;
    std::string m_googleRewardedAdsIOSId;
    std::vector<std::string> m_iOSTestDeviceIds;
    std::vector<std::string> m_androidTestDeviceIds;
    bool m_useTestAds = false;
    float m_mergingCueTimeToStart = 0.0f;
    float m_mergingCueTimeToHighlight = 0.0f;
    float m_mergingCueTimeToRepeat = 0.0f;
    int m_playerUpdateFrequency = 0;
    // Only default-constructed here, whereas the asset starts out with an allocated, empty list.
    // Conversion replaces this value with the asset's handle.
    LabelList m_resourceLocations;
    bool m_enableMergeHelper = false;
};

}  // namespace fd
