/*
 * Declares a build's settings as an abstract record, plus the two enums some of them use. Most
 * settings are a pair of overloads with one name: the const form without arguments reads, the void
 * form with a value writes. Whoever fills the record calls the writers first, and consumers then
 * read through the const side. Nothing here signals a change, so a value written later reaches
 * only code that reads again.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fd {

// Which resources policy the context binds at start. Stored as one byte.
enum class ResourcesPolicyType : std::uint8_t {
    // The numbers are spelled out because they are the stored form: inserting or reordering
    // entries would make an already stored byte select another policy.
    LocalResources = 0,
    LocalAssetBundles = 1,
    RemoteAssetBundles = 2,
    LocalContent = 3,
    RemoteContent = 4,
};

// These are plain consecutive numbers, not bit flags. All is 5, so a mask test such as 5 & 2 gives
// 0 and would miss VantorServices; compare for equality and handle All as its own case.
enum class AnalyticsType : std::int32_t {
    Native = 0,
    Vantor = 1,
    VantorServices = 2,
    GameAnalytics = 3,
    AppsFlyer = 4,
    All = 5,
};

// The per-build configuration of the game, converted once at start from the build settings asset
// and bound as a value. Setters exist only to fill the record. Main thread only.
class IBuildSettings {
public:
    using LabelList = std::shared_ptr<const std::vector<std::string>>;

    // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
    // default constructor that implementations need.
    IBuildSettings() = default;
    // With copying deleted no move is generated either, so consumers share one record by reference
    // or pointer and cannot end up with diverging copies.
    IBuildSettings(const IBuildSettings&) = delete;
    IBuildSettings& operator=(const IBuildSettings&) = delete;
    virtual ~IBuildSettings() = default;

    virtual int BundleVersion() const = 0;
    virtual void BundleVersion(int value) = 0;
    virtual bool DebugAds() const = 0;
    virtual void DebugAds(bool value) = 0;
    virtual bool EnableLiveAnalytics() const = 0;
    virtual void EnableLiveAnalytics(bool value) = 0;
    // Text settings are returned by reference, so an implementation must return a string that
    // outlives the call, never a temporary. Copy the result if it has to survive a later write.
    virtual const std::string& CustomUdid() const = 0;
    virtual void CustomUdid(const std::string& value) = 0;
    virtual const std::string& CustomGameCenterId() const = 0;
    // The attribution service's developer key and application id; empty unless the deployment
    // sets them.
    virtual const std::string& AppsFlyerDevKey() const { return NoText(); }
    // Has a body, unlike the pure members around it, so an implementation compiles without
    // overriding it.
    virtual const std::string& AppsFlyerAppId() const { return NoText(); }
    virtual void CustomGameCenterId(const std::string& value) = 0;
    virtual bool UseCustomGameCenterId() const = 0;
    virtual void UseCustomGameCenterId(bool value) = 0;
    virtual bool UseDeviceIdAsCustomGameCenterId() const = 0;
    virtual void UseDeviceIdAsCustomGameCenterId(bool value) = 0;
    virtual float UpdateNotificationsFrequency() const = 0;
    virtual void UpdateNotificationsFrequency(float value) = 0;
    virtual float ApplicationPauseTimeout() const = 0;
    virtual void ApplicationPauseTimeout(float value) = 0;
    // The long-touch values are whole numbers, unlike the float timeout above: passing 0.5
    // converts to 0.
    virtual int LongTouchDuration() const = 0;
    virtual void LongTouchDuration(int value) = 0;
    virtual int LongTouchProgressDelay() const = 0;
    virtual void LongTouchProgressDelay(int value) = 0;
    virtual int LongTouchCropDuration() const = 0;
    virtual void LongTouchCropDuration(int value) = 0;
    virtual int LongTouchDebrisDuration() const = 0;
    virtual void LongTouchDebrisDuration(int value) = 0;
    // The method hides the enum of the same name inside the class, so the type must be written
    // fd::AnalyticsType here.
    virtual fd::AnalyticsType AnalyticsType() const = 0;
    virtual void AnalyticsType(fd::AnalyticsType value) = 0;
    virtual bool EnableAnalyticsDebug() const = 0;
    virtual void EnableAnalyticsDebug(bool value) = 0;
    virtual bool SkipStoryline() const = 0;
    virtual void SkipStoryline(bool value) = 0;
    // The tutorial switches are separate values; this interface does not make one imply another.
    virtual bool DisableGeneralTutorial() const = 0;
    virtual void DisableGeneralTutorial(bool value) = 0;
    virtual bool DisableHardTutorial() const = 0;
    virtual void DisableHardTutorial(bool value) = 0;
    virtual bool DisableSoftTutorials() const = 0;
    virtual void DisableSoftTutorials(bool value) = 0;
    virtual bool ShowLookerTouchZone() const = 0;
    virtual void ShowLookerTouchZone(bool value) = 0;
    virtual bool DisableOrbs() const = 0;
    virtual void DisableOrbs(bool value) = 0;
    virtual bool DisableBubbles() const = 0;
    virtual void DisableBubbles(bool value) = 0;
    virtual bool CheckBuildVersion() const = 0;
    virtual void CheckBuildVersion(bool value) = 0;
    virtual int ScreenSleepTimeout() const = 0;
    virtual void ScreenSleepTimeout(int value) = 0;
    virtual int VideoAdsRefreshInterval() const = 0;
    virtual void VideoAdsRefreshInterval(int value) = 0;
    virtual int LocalDataValidityHours() const = 0;
    virtual void LocalDataValidityHours(int value) = 0;
    virtual const std::vector<std::string>& AvailableLanguages() const = 0;
    virtual void AvailableLanguages(const std::vector<std::string>& value) = 0;
    virtual bool ForceEnglishLanguage() const = 0;
    virtual void ForceEnglishLanguage(bool value) = 0;
    virtual const std::string& FirstStartLanguage() const = 0;
    virtual void FirstStartLanguage(const std::string& value) = 0;
    virtual bool DebugLocalization() const = 0;
    virtual void DebugLocalization(bool value) = 0;
    virtual ResourcesPolicyType ResourcesPolicy() const = 0;
    virtual void ResourcesPolicy(ResourcesPolicyType value) = 0;
    virtual bool EnablePayments() const = 0;
    virtual void EnablePayments(bool value) = 0;
    virtual const std::string& VantorAdsPlacementId() const = 0;
    virtual void VantorAdsPlacementId(const std::string& value) = 0;
    virtual const std::string& VantorAdsAndroidId() const = 0;
    virtual void VantorAdsAndroidId(const std::string& value) = 0;
    // Has no writer here, like the ad ids and test device lists that follow, so an implementation
    // must supply the value in its own way.
    virtual const std::string& VantorAdsIOSId() const = 0;
    virtual const std::string& GoogleRewardedAdsAndroidId() const = 0;
    virtual const std::string& GoogleRewardedAdsIOSId() const = 0;
    virtual const std::vector<std::string>& IOSTestDeviceIds() const = 0;
    virtual const std::vector<std::string>& AndroidTestDeviceIds() const = 0;
    virtual bool UseTestAds() const = 0;
    virtual void UseTestAds(bool value) = 0;
    virtual float MergingCueTimeToStart() const = 0;
    virtual void MergingCueTimeToStart(float value) = 0;
    virtual float MergingCueTimeToHighlight() const = 0;
    virtual void MergingCueTimeToHighlight(float value) = 0;
    virtual float MergingCueTimeToRepeat() const = 0;
    virtual void MergingCueTimeToRepeat(float value) = 0;
    virtual int PlayerUpdateFrequency() const = 0;
    // The list's elements are const, so a change means passing a whole new list. Copy the pointer
    // to keep the old list alive across that, and check it for null before use.
    virtual const LabelList& ResourceLocations() const = 0;
    virtual void ResourceLocations(const LabelList& value) = 0;
    virtual bool EnableMergeHelper() const = 0;

private:
    static const std::string& NoText() {
        // A function-local static is built once, on the first call, and lives until the program
        // ends, so the returned reference stays valid. Returning a fresh string instead would
        // leave callers with a dangling reference.
        static const std::string kNone;
        return kNone;
    }
};

}  // namespace fd
