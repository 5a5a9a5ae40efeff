/*
 * Turns a bundle name into a local file path or a remote address by joining root, quality,
 * platform, version and name. The name is checked before anything else, and a refused one ends the
 * build with an empty string. Quality and version are read anew from preferences and settings on
 * each build, while the fallback set and platform are state kept in the object. Callers must
 * handle two kinds of failure: an empty path for a bad name and an exception for an unsupported
 * platform.
 */
#include "data/resources/AssetBundlePath.h"

#include <exception>
#include <set>
#include <stdexcept>

#include "core/logging/Logging.h"
#include "data/resources/ScriptableObjectsManagerJson.h"
#include "data/settings/BuildSettingsAsset.h"
#include "data/settings/GameSettings.h"
#include "data/settings/SettingsAssetsJson.h"
#include "data/settings/ToggleSettings.h"
#include "platform/bundles/BundlePaths.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/prefs/DataFolders.h"

namespace fd {

bool AssetBundlePath::UseDefaultAssetBundlePath(std::string_view bundleName) const {
    return m_fallbacks.contains(bundleName);
}

// Marking the same bundle twice changes nothing, since the names form a set.
void AssetBundlePath::SetUseDefaultAssetBundlePath(std::string_view bundleName) {
    m_fallbacks.emplace(bundleName);
}

// A bundle version of 12 gives "12". A missing manager, a null asset and a thrown std::exception
// all end in "0", so a path can still be built.
std::string AssetBundlePath::AssetBundleVersion() const {
    ScriptableObjectsManager* manager = m_scriptableObjects;
    if (manager == nullptr) {
        FD_LOG_ERROR(LoggingChannel::AssetBundles,
                     "Bundle version unknown: no settings assets to read it from.");
        return std::string(DefaultBundleVersion);
    }
    try {
        const auto settings = manager->Get<BuildSettingsAsset>(BuildSettingsAsset::kAssetName);
        if (settings != nullptr) {
            return std::to_string(settings->GetBundleVersion());
        }
    } catch (const std::exception& error) {
        FD_LOG_ERROR(LoggingChannel::AssetBundles,
                     std::string("Bundle version not readable from the build settings: ") + error.what());
    }
    return std::string(DefaultBundleVersion);
}

std::string AssetBundlePath::VersionFolder(std::string_view bundleName) const {
    return UseDefaultAssetBundlePath(bundleName) ? std::string(DefaultBundleVersion) : AssetBundleVersion();
}

bool AssetBundlePath::IsSafeBundleName(std::string_view bundleName) {
    return bundles::IsSafeBundleName(bundleName);
}

// An empty left part adds no separator: "" and "a" give "a", while "root" and "a", or "root/" and
// "a", give "root/a". Separators at the start of the right part are kept.
std::string AssetBundlePath::Combine(std::string_view left, std::string_view right) {
    std::string joined(left);
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') {
        joined += '/';
    }
    joined += right;
    return joined;
}

namespace {

// True means refused, so callers return at once on true.
bool RefuseUnsafe(std::string_view bundleName) {
    if (AssetBundlePath::IsSafeBundleName(bundleName)) {
        return false;
    }
    FD_LOG_ERROR(LoggingChannel::AssetBundles,
                 "Bundle name [" + std::string(bundleName) + "] refused: it is not a plain file name.");
    return true;
}

}  // namespace

std::string AssetBundlePath::GetLocalAssetBundlePath(std::string_view bundleName) const {
    if (RefuseUnsafe(bundleName)) {
        return {};
    }
    std::string path = Combine(prefs::DataFolders::ReadOnlyDataPath().string(), kAssetBundlesFolder);
    path = Combine(path, GetQualityPath());
    path = Combine(path, GetPlatformFolder());
    path = Combine(path, VersionFolder(bundleName));
    return Combine(path, bundleName);
}

std::string AssetBundlePath::GetRemoteAssetBundlePath(std::string_view bundleName) const {
    if (RefuseUnsafe(bundleName)) {
        return {};
    }
    const bool fallback = UseDefaultAssetBundlePath(bundleName);
    // Needed even for a fallback, to recognise the manifest by its name. It is held in a local
    // because the string_view below points into it. With version "12", "heroes" ends in 12/heroes,
    // or 0/heroes after a fallback, and a fallen-back "12" ends in 0/0.
    const std::string version = AssetBundleVersion();
    std::string path = Combine(AssetBundlesFolderURI(), "Main");
    path = Combine(path, GetQualityPath());
    path = Combine(path, GetPlatformFolder());
    path = Combine(path, fallback ? DefaultBundleVersion : std::string_view(version));
    // The manifest bundle is named after the version; under the fallback folder it is "0" too.
    return Combine(path, fallback && bundleName == version ? DefaultBundleVersion : bundleName);
}

std::string AssetBundlePath::GetQualityPath() {
    const std::string text = engine::PlayerPrefs::GetString(GameSettings::kGameSettingsKey);
    ToggleSettings record;
    const Result<bool> read = ReadJsonText(text, record);
    // The value is looked at only after Ok(). A failed read, or one that yields false, selects
    // DefaultQuality.
    const bool high = read.Ok() && read.Value() && record.IsHighQualityGraphic;
    return high ? "HighQuality" : "DefaultQuality";
}

std::string AssetBundlePath::GetPlatformFolder(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::OSXEditor: return "StandaloneOSX";
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return "Windows";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::LinuxPlayer: return "StandaloneLinux64";
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::WebGLPlayer: break;
    }
    // Reached by the platforms that break above and by a value outside the enum. Neither path
    // builder catches it, so it passes on to their callers.
    throw std::domain_error("Platform " + std::string(ToString(platform)) + " is not supported");
}

}  // namespace fd
