#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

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
// graphics toggle redirects the next path at once. The process's bundle manager owns one
// (AssetBundleManager::Paths), so its remote root, fallbacks and platform are kept across scene
// reloads and never shared with another process; each game context binds it as a value. Main
// thread only.
class AssetBundlePath final {
public:
    static constexpr std::string_view DefaultBundleVersion = "0";
    static constexpr std::string_view kAssetBundlesFolder = "AssetBundles";

    // The build settings' bundle version is read from `scriptableObjects` (it must outlive its
    // use); null reads none.
    explicit AssetBundlePath(ScriptableObjectsManager* scriptableObjects = nullptr)
        : m_scriptableObjects(scriptableObjects) {}

    // The remote root; empty until the resources manager sets it from the current server entry.
    const std::string& AssetBundlesFolderURI() const { return m_uri; }
    void AssetBundlesFolderURI(std::string uri) { m_uri = std::move(uri); }

    static AssetBundlesFolderName FolderName() { return AssetBundlesFolderName::Main; }

    // True once the store answered that `bundleName` is missing under the build's version.
    bool UseDefaultAssetBundlePath(std::string_view bundleName) const;
    void SetUseDefaultAssetBundlePath(std::string_view bundleName);
    // Forgets every fallback.
    void ClearDefaultAssetBundlePaths() { m_fallbacks.clear(); }

    // The settings assets the build settings are read from; null detaches them.
    void UseScriptableObjects(ScriptableObjectsManager* manager) { m_scriptableObjects = manager; }

    // The build settings' bundle version as decimal text ("0", logged, when the build settings
    // asset cannot be read or no settings assets are set).
    std::string AssetBundleVersion() const;
    // "0" for a bundle that falls back, else AssetBundleVersion().
    std::string VersionFolder(std::string_view bundleName) const;

    // The platform the game runs on; LinuxPlayer unless set (tests and the start-up set it).
    RuntimePlatform Platform() const { return m_platform; }
    void Platform(RuntimePlatform platform) { m_platform = platform; }

    // Empty for a refused name (logged).
    std::string GetLocalAssetBundlePath(std::string_view bundleName) const;
    std::string GetRemoteAssetBundlePath(std::string_view bundleName) const;
    // "HighQuality" when the stored game settings ask for high quality, else "DefaultQuality".
    static std::string GetQualityPath();
    // The platform's folder; throws std::domain_error "Platform <name> is not supported" for a
    // platform the store has no folder for.
    std::string GetPlatformFolder() const { return GetPlatformFolder(m_platform); }
    static std::string GetPlatformFolder(RuntimePlatform platform);

    // True when `bundleName` may become part of a path or address.
    static bool IsSafeBundleName(std::string_view bundleName);
    // Joins two parts with one "/" unless `left` already ends with "/" or "\".
    static std::string Combine(std::string_view left, std::string_view right);

private:
    std::string m_uri;
    std::set<std::string, std::less<>> m_fallbacks;
    RuntimePlatform m_platform = RuntimePlatform::LinuxPlayer;
    ScriptableObjectsManager* m_scriptableObjects = nullptr;  // not owned
};

}  // namespace fd
