#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/data/settings/IBuildSettings.h"
#include "data/resources/AssetBundlePath.h"
#include "platform/assets/Asset.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/Hash128.h"
#include "platform/bundles/WebRequestResult.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"

namespace fd::bundles {
class AssetBundleSystem;
}
namespace fd::addressables {
class IAddressables;
}

namespace fd {

// Raised with a bundle name (or an addressable key) once it is loaded.
class AssetBundleLoadedEvent : public signals::Signal<std::string> {};
// Raised once per frame while a download runs: bytes loaded so far, bytes in all.
class LoadingProgressEvent : public signals::Signal<std::uint64_t, std::uint64_t> {};

// The table of loaded asset bundles, and the loading, downloading and size queries of the remote
// bundle store behind it (paths from its own AssetBundlePath, Paths()). The process owns one
// (ResourceManagers), so the table and the paths live as long as the process, across reloads of the
// game scene; each game context binds both as values. The platform systems it works through are set with
// UseBundleSystem and UseAddressables and must outlive their use; without them the operations fail (logged).
// The manager must outlive every routine it returns.
//
// "Routine" operations return a frame-stepped routine that the caller runs (StartRoutine, or
// co_await inside its own routine); their completion is called exactly once, when they end. The
// table holds one bundle per name: callers do not start two loads of one bundle at once.
// Messages go to the AssetBundles channel. Main thread only.
class AssetBundleManager final {
public:
    using BundleCompletion = std::function<void(const bundles::BundlePtr& bundle)>;
    using DownloadCompletion =
        std::function<void(const bundles::BundlePtr& bundle, bundles::WebRequestResult result)>;
    using SizeCompletion = std::function<void(std::uint64_t bytes, bundles::WebRequestResult result)>;
    using BundleDownloader = std::function<engine::Routine(
        const std::string& bundleName, const bundles::Hash128& hash, DownloadCompletion completion)>;

    AssetBundleManager() = default;
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    void UseBundleSystem(bundles::AssetBundleSystem* system);
    void UseAddressables(addressables::IAddressables* addressables);

    // Where this manager's bundles are found (its remote root, fallbacks and platform).
    AssetBundlePath& Paths() { return m_paths; }
    const AssetBundlePath& Paths() const { return m_paths; }

    AssetBundleLoadedEvent& OnAssetBundleLoaded();
    LoadingProgressEvent& OnLoadingProgressUpdate();

    // Set by the bundle-loading start-up when it takes the remote route.
    bool RemoteAssets();
    void RemoteAssets(bool remote);
    ResourcesPolicyType ResourcePolicyType();
    void ResourcePolicyType(ResourcesPolicyType type);

    // The loaded bundles, in the order they were loaded.
    std::vector<bundles::BundlePtr> Bundles();
    // The loaded bundle of that name; a miss logs "Bundle (<name>) not exists in loaded bundles list."
    bundles::BundlePtr GetLoadedBundle(std::string_view bundleName);

    // Loads one bundle from the local layout (a bundle already in the table is handed over at once).
    // OnAssetBundleLoaded is raised also when the load failed; the completion then gets null.
    engine::Routine LoadLocalAssetBundle(std::string bundleName, BundleCompletion completion);

    // Downloads one bundle from the remote layout; with a non-zero hash through the platform's
    // bundle cache. A bundle already in the table is handed over at once with Success. The size
    // for the progress event comes from a HEAD request; when that request fails the download goes
    // on (logged as a warning) with a total of 0, and only the download's own result counts.
    engine::Routine DownloadAssetBundle(std::string bundleName, bundles::Hash128 hash,
                                        DownloadCompletion completion);

    // The manifest that a manifest bundle holds; null for no bundle or a bundle without one.
    static std::shared_ptr<bundles::AssetBundleManifest> ManifestOf(const bundles::BundlePtr& manifestBundle);

    // HEAD of the bundle's remote path: its "Content-Length" (0 when absent) with Success, or 0 and
    // the failing result (logged "<result> : <error>").
    engine::Routine GetRemoteBundleSize(std::string bundleName, SizeCompletion completion);

    // True when every bundle of the manifest, at its hash, is in the platform's bundle cache; stops
    // at the first that is not (one line logged per bundle tested).
    bool IsBundlesCached(const bundles::AssetBundleManifest& manifest);

    // The byte length of the local bundle file (0 when there is none).
    std::uint64_t GetLocalBundleSize(std::string_view bundleName);

    // Downloads the addressable content of a key, raising progress each frame, then
    // OnAssetBundleLoaded(key) and the completion.
    engine::Routine LoadBundle(std::string key, std::function<void()> completion);
    // Like LoadBundle, but only when the key has something to download, and without the event or
    // a completion (the hash is not used).
    engine::Routine DownloadBundleASync(std::string key, bundles::Hash128 hash,
                                        std::function<void()> completion);
    // Loads one addressable asset of a kind; `action` is called on success only.
    engine::Routine GetAssetFromAddressable(std::string key, assets::AssetKind kind,
                                            std::function<void(const assets::AssetPtr& asset)> action);
    // Loads the asset named after an asset group from its loaded bundle; `action` gets null when
    // the group is unknown, its bundle is not loaded or it holds no such asset of that kind.
    void GetAssetFromBundle(std::string assetGroupName, assets::AssetKind kind,
                            std::function<void(const assets::AssetPtr& asset)> action);

    // Removes the bundle from the table and unloads it (with its loaded objects when asked).
    void Unload(std::string_view bundleName, bool unloadAllLoadedObjects);
    // Unloads every bundle with its loaded objects and empties the table.
    void UnloadAll();
    // Unsubscribe, then UnloadAll.
    void Reset();
    // Drops every listener of both events.
    void Unsubscribe();

    // DownloadAssetBundle of this manager, as the downloader of a bundle request operation.
    BundleDownloader Downloader();

private:
    bundles::BundlePtr Find(std::string_view name) const;
    void Store(const std::string& name, bundles::BundlePtr bundle);

    AssetBundlePath m_paths;
    std::vector<std::pair<std::string, bundles::BundlePtr>> m_loaded;
    bundles::AssetBundleSystem* m_system = nullptr;
    addressables::IAddressables* m_addressables = nullptr;
    AssetBundleLoadedEvent m_onLoaded;
    LoadingProgressEvent m_onProgress;
    bool m_remoteAssets = false;
    ResourcesPolicyType m_policyType = ResourcesPolicyType::LocalResources;
};

}  // namespace fd
