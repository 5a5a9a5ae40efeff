#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/IBuildSettings.h"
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
// bundle store behind it (paths from AssetBundlePath). Every operation is static: the table lives
// as long as the process, across reloads of the game scene; the application root resets it when
// the application quits. The platform systems it works through are set with UseBundleSystem and
// UseAddressables and must outlive their use; without them the operations fail (logged).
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

    static void UseBundleSystem(bundles::AssetBundleSystem* system);
    static void UseAddressables(addressables::IAddressables* addressables);

    static AssetBundleLoadedEvent& OnAssetBundleLoaded();
    static LoadingProgressEvent& OnLoadingProgressUpdate();

    // Set by the bundle-loading start-up when it takes the remote route.
    static bool RemoteAssets();
    static void RemoteAssets(bool remote);
    static ResourcesPolicyType ResourcePolicyType();
    static void ResourcePolicyType(ResourcesPolicyType type);

    // The loaded bundles, in the order they were loaded.
    static std::vector<bundles::BundlePtr> Bundles();
    // The loaded bundle of that name; a miss logs "Bundle (<name>) not exists in loaded bundles list."
    static bundles::BundlePtr GetLoadedBundle(std::string_view bundleName);

    // Loads one bundle from the local layout (a bundle already in the table is handed over at once).
    // OnAssetBundleLoaded is raised also when the load failed; the completion then gets null.
    static engine::Routine LoadLocalAssetBundle(std::string bundleName, BundleCompletion completion);

    // Downloads one bundle from the remote layout; with a non-zero hash through the platform's
    // bundle cache. A bundle already in the table is handed over at once with Success. The size
    // for the progress event comes from a HEAD request; when that request fails the download goes
    // on (logged as a warning) with a total of 0, and only the download's own result counts.
    static engine::Routine DownloadAssetBundle(std::string bundleName, bundles::Hash128 hash,
                                               DownloadCompletion completion);

    // The manifest that a manifest bundle holds; null for no bundle or a bundle without one.
    static std::shared_ptr<bundles::AssetBundleManifest> ManifestOf(const bundles::BundlePtr& manifestBundle);

    // HEAD of the bundle's remote path: its "Content-Length" (0 when absent) with Success, or 0 and
    // the failing result (logged "<result> : <error>").
    static engine::Routine GetRemoteBundleSize(std::string bundleName, SizeCompletion completion);

    // True when every bundle of the manifest, at its hash, is in the platform's bundle cache; stops
    // at the first that is not (one line logged per bundle tested).
    static bool IsBundlesCached(const bundles::AssetBundleManifest& manifest);

    // The byte length of the local bundle file (0 when there is none).
    static std::uint64_t GetLocalBundleSize(std::string_view bundleName);

    // Downloads the addressable content of a key, raising progress each frame, then
    // OnAssetBundleLoaded(key) and the completion.
    static engine::Routine LoadBundle(std::string key, std::function<void()> completion);
    // Like LoadBundle, but only when the key has something to download, and without the event or
    // a completion (the hash is not used).
    static engine::Routine DownloadBundleASync(std::string key, bundles::Hash128 hash,
                                               std::function<void()> completion);
    // Loads one addressable asset of a kind; `action` is called on success only.
    static engine::Routine GetAssetFromAddressable(std::string key, assets::AssetKind kind,
                                                   std::function<void(const assets::AssetPtr& asset)> action);
    // Loads the asset named after an asset group from its loaded bundle; `action` gets null when
    // the group is unknown, its bundle is not loaded or it holds no such asset of that kind.
    static void GetAssetFromBundle(std::string assetGroupName, assets::AssetKind kind,
                                   std::function<void(const assets::AssetPtr& asset)> action);

    // Removes the bundle from the table and unloads it (with its loaded objects when asked).
    static void Unload(std::string_view bundleName, bool unloadAllLoadedObjects);
    // Unloads every bundle with its loaded objects and empties the table.
    static void UnloadAll();
    // Unsubscribe, then UnloadAll.
    static void Reset();
    // Drops every listener of both events.
    static void Unsubscribe();
};

}  // namespace fd
