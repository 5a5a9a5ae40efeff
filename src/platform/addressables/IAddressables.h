#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/addressables/ContentCatalogue.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"

namespace fd::addressables {

using Done = std::monostate;

// Called once per asset of a multi-asset load, as it is loaded, before the operation completes.
using PerAssetCallback = std::function<void(const assets::AssetPtr& asset)>;

// The addressable content system: assets found by key (address, GUID or label) in a content
// catalogue, loaded from a local content folder or downloaded from a remote content root first.
//
// Rules common to every operation:
// - Main thread only. Every operation returns a handle (assets/AsyncOperation.h) and finishes at a
//   later frame tick (Deferred phase), never inside the call that started it. Work that needs only
//   local files (local content, content already downloaded) can be finished at once with the
//   handle's WaitForCompletion; work that needs the network cannot.
// - Before InitializeAsync has succeeded every other operation fails with "not initialised".
// - Failures are values: the handle fails with an error text, and the system also logs it
//   (engine log, "[Addressables] ..."). Nothing throws for bad content or missing keys.
// - Loaded assets are counted: every successful load of an asset holds it once, and each Release
//   of that load's handle gives it back. While any load holds an asset, every load of it hands out
//   the same object; once all are released the system forgets it (holders of the shared pointer
//   keep theirs) and the next load builds it anew.
class IAddressables {
public:
    IAddressables() = default;
    IAddressables(const IAddressables&) = delete;
    IAddressables& operator=(const IAddressables&) = delete;
    virtual ~IAddressables() = default;

    // Reads the catalogue (local file or GET of the remote one). A second call while the first
    // runs returns the same operation; after success a call returns a new operation that succeeds
    // at the next tick without reading again; after a failure a call tries again.
    virtual assets::AsyncOperation<Done> InitializeAsync() = 0;
    virtual bool IsInitialized() const = 0;
    // Every key of the catalogue (see ContentCatalogue::Keys); empty before initialisation.
    virtual std::vector<std::string> Keys() const = 0;

    // The locations of `key`, possibly none (that is a success with an empty list).
    virtual assets::AsyncOperation<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        const std::string& key, assets::AssetKind kind = assets::AssetKind::Any) = 0;

    // Bytes still to download for the assets of the keys (each asset counted once): 0 for local
    // content and for content already in the download cache. Unknown keys add nothing.
    virtual assets::AsyncOperation<std::int64_t> GetDownloadSizeAsync(
        const std::vector<std::string>& keys) = 0;
    assets::AsyncOperation<std::int64_t> GetDownloadSizeAsync(const std::string& key) {
        return GetDownloadSizeAsync(std::vector<std::string>{key});
    }

    // Downloads the files of every asset of `key` not yet in the download cache, one after the
    // other; the handle's GetDownloadStatus/PercentComplete tell the progress (bytes of the
    // catalogue sizes). Succeeds at once (next tick) when nothing is missing, fails on the first
    // failed file (files downloaded so far stay cached) and for a key without locations. The handle
    // must be released when `autoReleaseHandle` is false (release frees nothing else).
    virtual assets::AsyncOperation<Done> DownloadDependenciesAsync(const std::string& key,
                                                                   bool autoReleaseHandle = false) = 0;

    // Drops the downloaded files of the assets of `key` from the cache; succeeds with true when the
    // key has locations (false, not a failure, otherwise). Local content has nothing to drop.
    virtual assets::AsyncOperation<bool> ClearDependencyCacheAsync(const std::string& key) = 0;

    // Loads the first asset of `key` of `kind` (Any: of any kind). Fails for a key without such a
    // location, a file that cannot be read or does not fit its kind, and, for remote content, an
    // asset that is not downloaded yet: an asynchronous load downloads it first, WaitForCompletion
    // then cannot finish it.
    virtual assets::AsyncOperation<assets::AssetPtr> LoadAssetAsync(
        const std::string& key, assets::AssetKind kind = assets::AssetKind::Any) = 0;

    // Loads the asset at `location` (a location this system resolved): LoadAssetAsync by its GUID
    // and kind.
    assets::AsyncOperation<assets::AssetPtr> LoadAssetAsync(const ResourceLocation& location) {
        return LoadAssetAsync(location.guid, location.kind);
    }

    // Loads every asset of `key` (of `kind`) in catalogue order, calling `perAsset` for each as it
    // is loaded; the result lists them. A key without locations succeeds with an empty list. With
    // `failOnAnyError` one failed asset fails the whole operation (the loaded ones are released);
    // without it failed assets are left out (and logged).
    virtual assets::AsyncOperation<assets::AssetList> LoadAssetsAsync(
        const std::string& key, PerAssetCallback perAsset, assets::AssetKind kind = assets::AssetKind::Any,
        bool failOnAnyError = false) = 0;

    // Gives back what a handle of this system holds (a load's assets; nothing else for other
    // operations) and marks it released. An invalid handle, one of another system, or a second
    // release is logged and has no effect. Releasing a running load releases its assets when it
    // completes.
    virtual void Release(const assets::OperationHandle& handle) = 0;
    // Releases one load that handed out `asset`; logged, without effect, when none holds it.
    virtual void ReleaseAsset(const assets::AssetPtr& asset) = 0;
    // How many loads hold the asset of `guid` now (0 when it is not loaded).
    virtual int LoadCount(const std::string& guid) const = 0;

    // Reads the catalogue source again and lists the ids of the catalogues whose version differs
    // from the loaded one (empty when up to date).
    virtual assets::AsyncOperation<std::vector<std::string>> CheckForCatalogUpdatesAsync() = 0;
    // Reads the catalogue again and takes it when its version differs; lists the ids updated.
    // Assets loaded before keep being served until released.
    virtual assets::AsyncOperation<std::vector<std::string>> UpdateCatalogsAsync() = 0;

    // Sprite atlases by name, as the atlas keeper uses them: LoadAssetAsync(name, SpriteAtlas).
    // Wait with WaitForCompletion; give back with Release.
    assets::AsyncOperation<assets::AssetPtr> LoadSpriteAtlasAsync(const std::string& name) {
        return LoadAssetAsync(name, assets::AssetKind::SpriteAtlas);
    }
};

}  // namespace fd::addressables
