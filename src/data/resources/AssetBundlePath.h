#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/RuntimePlatform.h"

namespace fd {

class ScriptableObjectsManager;

// The store folder under the remote root.
enum class AssetBundlesFolderName : std::int32_t { Main = 0, Reserve = 1, Test = 2 };

// The platforms a build can run on (names by engine::ToString).
using RuntimePlatform = engine::RuntimePlatform;

// The quality folders of the bundle store.
enum class QualityTypes : std::int32_t { HighQuality = 0, DefaultQuality = 1 };

// Builds the local and remote addresses of a bundle:
//   local:  <read-only data folder>/AssetBundles/<quality>/<platform>/<version>/<name>
//   remote: <AssetBundlesFolderURI>/Main/<quality>/<platform>/<version>/<name>
// The version folder is the build's bundle version, or "0" for a bundle that the store answered
// missing (see SetUseDefaultAssetBundlePath); the manifest bundle, named after the version, is then
// named "0" as well. The fallback is kept per bundle, so one missing bundle never redirects the
// others. Parts are joined with one "/" unless the left part already ends with a separator.
//
// Bundle names come from manifests, which are outside input: a name that is not a plain file name
// (bundles::IsSafeBundleName: empty, a path separator, ":", "..", "%", "?", "#", a control
// character) is refused with a logged error and gives an empty path, so that no name can reach
// outside the bundle folder.
//
// The quality folder is read from the stored game settings on every call, so a change of the
// graphics toggle redirects the next path at once. Process-wide state, kept across scene reloads;
// main thread only.
class AssetBundlePath final {
public:
    static constexpr std::string_view DefaultBundleVersion = "0";
    static constexpr std::string_view kAssetBundlesFolder = "AssetBundles";

    // The remote root; empty until the resources manager sets it from the current server entry.
    static const std::string& AssetBundlesFolderURI();
    static void AssetBundlesFolderURI(std::string uri);

    static AssetBundlesFolderName FolderName() { return AssetBundlesFolderName::Main; }

    // True once the store answered that `bundleName` is missing under the build's version.
    static bool UseDefaultAssetBundlePath(std::string_view bundleName);
    static void SetUseDefaultAssetBundlePath(std::string_view bundleName);
    // Forgets every fallback (a new process starts without any).
    static void ClearDefaultAssetBundlePaths();

    // The settings assets the build settings are read from (the process's manager, set by the
    // process for its run; it must outlive its use). Null detaches it.
    static void UseScriptableObjects(ScriptableObjectsManager* manager);
    // Detaches `manager` if it is the one set (a manager that ends calls it).
    static void ForgetScriptableObjects(const ScriptableObjectsManager& manager);

    // The build settings' bundle version as decimal text ("0", logged, when the build settings
    // asset cannot be read or no settings assets are set).
    static std::string AssetBundleVersion();
    // "0" for a bundle that falls back, else AssetBundleVersion().
    static std::string VersionFolder(std::string_view bundleName);

    // The platform the game runs on; LinuxPlayer unless set (tests and the start-up set it).
    static RuntimePlatform Platform();
    static void Platform(RuntimePlatform platform);

    // Empty for a refused name (logged).
    static std::string GetLocalAssetBundlePath(std::string_view bundleName);
    static std::string GetRemoteAssetBundlePath(std::string_view bundleName);
    // "HighQuality" when the stored game settings ask for high quality, else "DefaultQuality".
    static std::string GetQualityPath();
    // The platform's folder; throws std::domain_error "Platform <name> is not supported" for a
    // platform the store has no folder for.
    static std::string GetPlatformFolder();
    static std::string GetPlatformFolder(RuntimePlatform platform);

    // True when `bundleName` may become part of a path or address.
    static bool IsSafeBundleName(std::string_view bundleName);
    // Joins two parts with one "/" unless `left` already ends with "/" or "\".
    static std::string Combine(std::string_view left, std::string_view right);
};

}  // namespace fd
