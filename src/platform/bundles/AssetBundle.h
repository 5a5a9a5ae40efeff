#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/bundles/Hash128.h"

namespace fd::assets {
class OperationScheduler;
}

namespace fd::bundles {

// The manifest of a bundle build: every bundle name with its content hash, in build order. It is
// the asset "assetbundlemanifest" (kind "manifest") of the manifest bundle.
class AssetBundleManifest final : public assets::Asset {
public:
    struct Entry {
        std::string name;
        Hash128 hash;
    };

    AssetBundleManifest(std::string name, std::vector<Entry> entries);

    std::vector<std::string> GetAllAssetBundles() const;
    // The hash of `bundleName`; all zero for a name not in the manifest.
    Hash128 GetAssetBundleHash(std::string_view bundleName) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// A loaded bundle: a named set of assets read from one bundle file. A bundle file is JSON:
//
//   { "bundle": "map",
//     "assets": [ { "name": "Map", "path": "Assets/Art/Prefabs/Map/Map.prefab", "kind": "template",
//                   "template": "Map" },
//                 { "name": "assetbundlemanifest", "kind": "manifest",
//                   "bundles": [ { "name": "map", "hash": "<32 hex digits>" } ] } ] }
//
// Each entry is an asset record of assets/AssetJson.h with its "name", optional "path" and "kind".
// A manifest entry whose bundle name is not a safe path part (IsSafeBundleName) or whose hash is
// not 32 hex digits is left out with a logged error; the rest of the manifest stays usable.
//
// Assets are built when the bundle is read and are shared: every load of one name hands out the
// same object. Asynchronous loads finish at a tick of the system that read the bundle; once that
// system is gone they finish only through WaitForCompletion. Main thread only.
class AssetBundle final : public std::enable_shared_from_this<AssetBundle> {
public:
    // Reads a bundle file's text. None, with `error` set, when it is not such JSON or an asset
    // record does not fit its kind. `scheduler` finishes the asynchronous loads at a tick.
    static std::shared_ptr<AssetBundle> Read(std::string_view text, const assets::TemplateRegistry& templates,
                                             std::shared_ptr<assets::OperationScheduler> scheduler,
                                             std::string& error);

    AssetBundle(std::string name, std::vector<std::pair<std::string, assets::AssetPtr>> assets,
                std::shared_ptr<assets::OperationScheduler> scheduler);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return m_name; }
    bool IsUnloaded() const { return m_unloaded; }

    // The names of the assets (their paths where given, else their names), in file order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view nameOrPath) const;

    // The asset whose path or name is `nameOrPath` and whose kind fits (Any: any kind); null when
    // there is none (not logged: callers search several bundles) or the bundle is unloaded (logged).
    assets::AssetPtr LoadAsset(std::string_view nameOrPath,
                               assets::AssetKind kind = assets::AssetKind::Any) const;
    // Every asset of the kind, in file order.
    assets::AssetList LoadAllAssets(assets::AssetKind kind = assets::AssetKind::Any) const;
    // The same, finished at the next tick: the load fails (error text) when nothing fits or the
    // bundle is unloaded.
    assets::AsyncOperation<assets::AssetPtr> LoadAssetAsync(
        std::string nameOrPath, assets::AssetKind kind = assets::AssetKind::Any) const;
    // Finished at the next tick; an empty list is a success. Fails only for an unloaded bundle.
    assets::AsyncOperation<assets::AssetList> LoadAllAssetsAsync(
        assets::AssetKind kind = assets::AssetKind::Any) const;

    // Unloads the bundle: later loads give nothing. With `unloadAllLoadedObjects` the assets handed
    // out are marked unloaded too (Asset::IsUnloaded); holders keep the objects. A second unload
    // does nothing.
    void Unload(bool unloadAllLoadedObjects);

private:
    std::string m_name;
    std::vector<std::pair<std::string, assets::AssetPtr>> m_assets;  // path-or-name, asset
    // Weak: the scheduler's queue may hold operations whose results hold this bundle.
    std::weak_ptr<assets::OperationScheduler> m_scheduler;
    bool m_unloaded = false;
};

using BundlePtr = std::shared_ptr<AssetBundle>;

}  // namespace fd::bundles
