/*
 * Keeps a name-to-bundle table and fills it through coroutines that poll a platform operation once
 * per frame until it is done. Local loads and downloads look in the table first, ask m_paths for a
 * path, wait, store a non-null bundle, then raise the loaded event and call the completion. The
 * addressable routines go through m_addressables instead and leave the table alone. Both platform
 * pointers have to be set before the routines start, since each routine tests its pointer and
 * gives up on null.
 */
#include "data/resources/AssetBundleManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/logging/Logging.h"
#include "data/resources/AssetBundlePath.h"
#include "data/resources/AssetBundlesNames.h"
#include "platform/addressables/IAddressables.h"
#include "platform/bundles/AssetBundleSystem.h"

namespace fd {
namespace {

using bundles::BundlePtr;
using bundles::Hash128;
using bundles::WebRequestResult;
using Clock = std::chrono::steady_clock;

// Measures on the steady clock, so a change of the system time cannot distort a duration. The cast
// cuts off fractions: 1999 microseconds count as 1 ms.
long long ElapsedMs(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

void LogError(const std::string& message) {
    FD_LOG_ERROR(LoggingChannel::AssetBundles, message);
}
void LogInfo(const std::string& message) {
    FD_LOG(LoggingChannel::AssetBundles, message);
}

}  // namespace

// A linear scan that logs nothing on a miss. The loading routines use it for that reason: for them
// a miss is the normal case, while GetLoadedBundle reports it as an error.
BundlePtr AssetBundleManager::Find(std::string_view name) const {
    for (const auto& [bundleName, bundle] : m_loaded) {
        if (bundleName == name) {
            return bundle;
        }
    }
    return nullptr;
}

// Keeps names unique: a known name has its bundle replaced in place, so its position in the load
// order stays, and a new name goes to the end. Both loading routines call Find before they start,
// so a replacement happens only if the same name was stored while they waited. Both also pass a
// non-null bundle.
void AssetBundleManager::Store(const std::string& name, BundlePtr bundle) {
    for (auto& entry : m_loaded) {
        if (entry.first == name) {
            entry.second = std::move(bundle);
            return;
        }
    }
    m_loaded.emplace_back(name, std::move(bundle));
}

// The returned function captures this manager, so it must not be called after the manager is gone.
// The name and hash arrive as references, but DownloadAssetBundle takes them by value, which
// copies them into the routine's frame; the caller's originals need not outlive the call.
AssetBundleManager::BundleDownloader AssetBundleManager::Downloader() {
    return [this](const std::string& bundleName, const Hash128& hash, DownloadCompletion completion) {
        return DownloadAssetBundle(bundleName, hash, std::move(completion));
    };
}

void AssetBundleManager::UseBundleSystem(bundles::AssetBundleSystem* system) {
    m_system = system;
}

void AssetBundleManager::UseAddressables(addressables::IAddressables* addressables) {
    m_addressables = addressables;
}

AssetBundleLoadedEvent& AssetBundleManager::OnAssetBundleLoaded() {
    return m_onLoaded;
}

LoadingProgressEvent& AssetBundleManager::OnLoadingProgressUpdate() {
    return m_onProgress;
}

bool AssetBundleManager::RemoteAssets() {
    return m_remoteAssets;
}

void AssetBundleManager::RemoteAssets(bool remote) {
    m_remoteAssets = remote;
}

ResourcesPolicyType AssetBundleManager::ResourcePolicyType() {
    return m_policyType;
}

void AssetBundleManager::ResourcePolicyType(ResourcesPolicyType type) {
    m_policyType = type;
}

// Returns a separate list, so a caller may load or unload bundles while walking it without
// invalidating its iteration.
std::vector<BundlePtr> AssetBundleManager::Bundles() {
    std::vector<BundlePtr> bundles;
    bundles.reserve(m_loaded.size());
    for (const auto& entry : m_loaded) {
        bundles.push_back(entry.second);
    }
    return bundles;
}

BundlePtr AssetBundleManager::GetLoadedBundle(std::string_view bundleName) {
    BundlePtr bundle = Find(bundleName);
    if (bundle == nullptr) {
        LogError("Bundle (" + std::string(bundleName) + ") not exists in loaded bundles list.");
    }
    return bundle;
}

engine::Routine AssetBundleManager::LoadLocalAssetBundle(std::string bundleName,
                                                         BundleCompletion completion) {
    // A table hit calls the completion at once and raises no loaded event; listeners hear of a
    // bundle only from the load that brought it in.
    if (BundlePtr loaded = Find(bundleName)) {
        if (completion) {
            completion(loaded);
        }
        co_return;
    }
    const Clock::time_point start = Clock::now();
    const std::string path = m_paths.GetLocalAssetBundlePath(bundleName);
    BundlePtr bundle;
    if (path.empty() || m_system == nullptr) {
        // An empty path was already logged by AssetBundlePath when it refused the name, so only
        // the absent system needs a message here.
        if (m_system == nullptr) {
            LogError("No bundle system to load " + bundleName + " from.");
        }
    } else {
        const assets::AsyncOperation<BundlePtr> load = m_system->LoadFromFileAsync(path);
        LogInfo("Loading asset bundle " + bundleName + " from StreamingAssets. TotalPath: " + path);
        while (!load.IsDone()) {
            co_await engine::NextFrame{};
        }
        if (load.Succeeded() && load.Result() != nullptr) {
            bundle = load.Result();
            Store(bundleName, bundle);
        }
    }
    LogInfo("Asset bundle " + bundleName + " loaded for " + std::to_string(ElapsedMs(start)) + "ms.");
    // Listeners run before the completion, and by now the bundle is in the table, so a listener
    // can already fetch it with GetLoadedBundle.
    m_onLoaded.Dispatch(bundleName);
    if (completion) {
        completion(bundle);
    }
}

// Unlike LoadLocalAssetBundle, this raises the loaded event only when a bundle arrived; a failure
// reaches the caller through the completion's null bundle and result code.
engine::Routine AssetBundleManager::DownloadAssetBundle(std::string bundleName, Hash128 hash,
                                                        DownloadCompletion completion) {
    if (BundlePtr loaded = Find(bundleName)) {
        if (completion) {
            completion(loaded, WebRequestResult::Success);
        }
        co_return;
    }
    const std::string path = m_paths.GetRemoteAssetBundlePath(bundleName);
    const Clock::time_point start = Clock::now();
    BundlePtr bundle;
    // Starts as a failure, so the two branches below that never reach the network need to set only
    // the error text.
    WebRequestResult result = WebRequestResult::DataProcessingError;
    std::string errorText;
    if (path.empty()) {
        errorText = "refused bundle name";
    } else if (m_system == nullptr) {
        errorText = "no bundle system";
    } else {
        // The download is requested before its size, so it can go on while the size request is
        // awaited. Progress events begin only after that wait.
        const assets::AsyncOperation<bundles::BundleDownload> download = m_system->DownloadAsync(path, hash);
        LogInfo("Remote downloading started: " + bundleName + " TotalPath: " + path);
        // A download that is already finished needs no total: the size request is skipped and no
        // progress is raised.
        if (!download.IsDone()) {
            std::uint64_t size = 0;
            WebRequestResult sizeResult = WebRequestResult::InProgress;
            // The callback writes to size and sizeResult by reference. Both live in this routine's
            // frame, which stays suspended at the co_await below until the size request has ended,
            // so the references remain valid.
            engine::Routine sizeRequest = GetRemoteBundleSize(
                bundleName, [&size, &sizeResult](std::uint64_t bytes, WebRequestResult reported) {
                    size = bytes;
                    sizeResult = reported;
                });
            co_await std::move(sizeRequest);
            if (sizeResult != WebRequestResult::Success) {
                // Only the download itself decides the outcome: without a size the progress has
                // no total.
                FD_LOG_WARNING(LoggingChannel::AssetBundles, "Size of bundle " + bundleName + " unknown (" +
                                                                 std::string(bundles::ToString(sizeResult)) +
                                                                 "); downloading without progress total.");
                size = 0;
            }
            while (!download.IsDone()) {
                const auto status = download.GetDownloadStatus();
                // A negative count is raised to 0 before the cast, because -1 as an unsigned
                // 64-bit value would be reported as 18446744073709551615 bytes.
                m_onProgress.Dispatch(
                    static_cast<std::uint64_t>(std::max<std::int64_t>(0, status.downloadedBytes)), size);
                co_await engine::NextFrame{};
            }
        }
        result = download.Result().result;
        errorText = download.Result().error;
        if (result == WebRequestResult::Success && download.Result().bundle != nullptr) {
            // Success without a bundle is turned into DataProcessingError below, so a completion
            // that sees Success can rely on a non-null bundle.
            bundle = download.Result().bundle;
        } else if (result == WebRequestResult::Success) {
            result = WebRequestResult::DataProcessingError;
            errorText = "the download gave no bundle";
        }
    }
    if (bundle != nullptr) {
        Store(bundleName, bundle);
        m_onLoaded.Dispatch(bundleName);
    } else {
        LogError("Error while loading bundle: " + bundleName +
                 ". Error: " + std::string(bundles::ToString(result)) + " : " + errorText);
    }
    LogInfo("Remote downloading completed: " + bundleName + ".\nURI: " + path +
            ".\nTime: " + std::to_string(ElapsedMs(start)) +
            "ms.\nHash128: " + (hash.IsValid() ? hash.ToString() : "-") + ".\n");
    if (completion) {
        completion(bundle, result);
    }
}

// Builds the path from the name again and tests the system itself, so it also works when called on
// its own and not from DownloadAssetBundle.
engine::Routine AssetBundleManager::GetRemoteBundleSize(std::string bundleName, SizeCompletion completion) {
    const std::string path = m_paths.GetRemoteAssetBundlePath(bundleName);
    WebRequestResult result = WebRequestResult::DataProcessingError;
    std::string errorText;
    std::uint64_t size = 0;
    if (path.empty()) {
        errorText = "refused bundle name";
    } else if (m_system == nullptr) {
        errorText = "no bundle system";
    } else {
        const assets::AsyncOperation<bundles::RemoteSize> request = m_system->RequestSizeAsync(path);
        while (!request.IsDone()) {
            co_await engine::NextFrame{};
        }
        result = request.Result().result;
        errorText = request.Result().error;
        size = request.Result().size;
    }
    if (result != WebRequestResult::Success) {
        LogError(std::string(bundles::ToString(result)) + " : " + errorText);
        // Whatever size came with a failed request is discarded, so a non-zero size always goes
        // with Success.
        size = 0;
    }
    if (completion) {
        completion(size, result);
    }
}

// A refused name or an absent bundle system counts as not cached. A manifest without entries gives
// true, as nothing in it is left to fetch.
bool AssetBundleManager::IsBundlesCached(const bundles::AssetBundleManifest& manifest) {
    for (const bundles::AssetBundleManifest::Entry& entry : manifest.Entries()) {
        const std::string path = m_paths.GetRemoteAssetBundlePath(entry.name);
        const bool cached =
            !path.empty() && m_system != nullptr && m_system->IsVersionCached(path, entry.hash);
        LogInfo("Is asset bundle by path " + path + " cached: " + (cached ? "True" : "False"));
        if (!cached) {
            return false;
        }
    }
    return true;
}

std::uint64_t AssetBundleManager::GetLocalBundleSize(std::string_view bundleName) {
    const std::string path = m_paths.GetLocalAssetBundlePath(bundleName);
    if (path.empty()) {
        return 0;
    }
    std::error_code error;
    // The error_code overload reports a missing file without throwing. On error the returned size
    // is the largest uintmax_t value, so the error has to be tested before the size is used.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

engine::Routine AssetBundleManager::LoadBundle(std::string key, std::function<void()> completion) {
    // The pointer is copied once, so a call to UseAddressables during the waits cannot switch
    // systems between the size query and the download. The old system must therefore live until
    // this routine ends.
    addressables::IAddressables* content = m_addressables;
    if (content == nullptr) {
        LogError("No content system to download " + key + " from.");
        if (completion) {
            completion();
        }
        co_return;
    }
    const assets::AsyncOperation<std::int64_t> sizeRequest = content->GetDownloadSizeAsync(key);
    while (!sizeRequest.IsDone()) {
        co_await engine::NextFrame{};
    }
    const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(0, sizeRequest.Result()));
    const assets::AsyncOperation<addressables::Done> download =
        content->DownloadDependenciesAsync(key, false);
    while (!download.IsDone()) {
        // Bytes are derived from the completed fraction: 0.25 of 4000 bytes is raised as 1000 of
        // 4000. With a size of 0 both numbers stay 0.
        m_onProgress.Dispatch(
            static_cast<std::uint64_t>(download.PercentComplete() * static_cast<float>(size)), size);
        co_await engine::NextFrame{};
    }
    m_onLoaded.Dispatch(key);
    if (completion) {
        completion();
    }
}

engine::Routine AssetBundleManager::DownloadBundleASync(std::string key, Hash128 /*hash*/,
                                                        std::function<void()> /*completion*/) {
    addressables::IAddressables* content = m_addressables;
    if (content == nullptr) {
        LogError("No content system to download " + key + " from.");
        co_return;
    }
    const assets::AsyncOperation<std::int64_t> sizeRequest = content->GetDownloadSizeAsync(key);
    while (!sizeRequest.IsDone()) {
        co_await engine::NextFrame{};
    }
    // Zero or negative ends the routine before any download is requested, which also makes the
    // unsigned cast below valid without a clamp.
    if (sizeRequest.Result() <= 0) {
        co_return;
    }
    const auto size = static_cast<std::uint64_t>(sizeRequest.Result());
    const assets::AsyncOperation<addressables::Done> download =
        content->DownloadDependenciesAsync(key, false);
    while (!download.IsDone()) {
        m_onProgress.Dispatch(
            static_cast<std::uint64_t>(download.PercentComplete() * static_cast<float>(size)), size);
        co_await engine::NextFrame{};
    }
}

engine::Routine AssetBundleManager::GetAssetFromAddressable(
    std::string key, assets::AssetKind kind, std::function<void(const assets::AssetPtr& asset)> action) {
    addressables::IAddressables* content = m_addressables;
    if (content == nullptr) {
        LogError("No content system to load " + key + " from.");
        co_return;
    }
    const assets::AsyncOperation<assets::AssetPtr> load = content->LoadAssetAsync(key, kind);
    while (!load.IsDone()) {
        co_await engine::NextFrame{};
    }
    // On failure the routine just ends; a caller that must notice this has to watch the routine,
    // not the action.
    if (load.Succeeded() && action) {
        action(load.Result());
    }
}

void AssetBundleManager::GetAssetFromBundle(std::string assetGroupName, assets::AssetKind kind,
                                            std::function<void(const assets::AssetPtr& asset)> action) {
    const std::string bundleName = AssetBundlesNames::GetBundleName(assetGroupName);
    if (bundleName.empty()) {
        LogError("Bundle name for asset " + assetGroupName + " not found!");
        if (action) {
            action(nullptr);
        }
        return;
    }
    const BundlePtr bundle = Find(bundleName);
    if (bundle == nullptr) {
        if (action) {
            action(nullptr);
        }
        LogInfo("Bundle (" + bundleName + ") not exists in loaded bundles list.");
        return;
    }
    // The callback captures copies of the group name, kind and action and does not use the
    // manager, so it can run after this method has returned.
    bundle->LoadAllAssetsAsync().OnCompleted(
        [assetGroupName, kind, action](const assets::AsyncOperation<assets::AssetList>& load) {
            assets::AssetPtr found;
            for (const assets::AssetPtr& asset : load.Result()) {
                if (asset != nullptr && asset->Name() == assetGroupName) {
                    // The kind is compared only once the name matches; Any accepts the asset
                    // whatever its kind.
                    if (kind == assets::AssetKind::Any || asset->Kind() == kind) {
                        found = asset;
                    }
                    break;
                }
            }
            if (action) {
                action(found);
            }
        });
}

void AssetBundleManager::Unload(std::string_view bundleName, bool unloadAllLoadedObjects) {
    auto& loaded = m_loaded;
    const auto entry = std::find_if(loaded.begin(), loaded.end(),
                                    [bundleName](const auto& item) { return item.first == bundleName; });
    if (entry == loaded.end()) {
        return;
    }
    // The pointer is copied out first because erase invalidates the entry. The bundle leaves the
    // table before it is unloaded, so a lookup can no longer return it from then on. An unknown
    // name is a silent no-op.
    const BundlePtr bundle = entry->second;
    loaded.erase(entry);
    if (bundle != nullptr) {
        bundle->Unload(unloadAllLoadedObjects);
    }
}

void AssetBundleManager::UnloadAll() {
    // The table is moved to a local and emptied before the first Unload, so code that reaches the
    // manager during the loop finds no half-unloaded entries. The explicit clear is needed because
    // a moved-from vector has no guaranteed content.
    auto loaded = std::move(m_loaded);
    m_loaded.clear();
    for (const auto& entry : loaded) {
        if (entry.second != nullptr) {
            entry.second->Unload(true);
        }
    }
}

// Paths, fallbacks, platform pointers, the remote flag and the policy type keep their values.
// Listeners have to subscribe again afterwards.
void AssetBundleManager::Reset() {
    Unsubscribe();
    UnloadAll();
}

void AssetBundleManager::Unsubscribe() {
    m_onLoaded.RemoveAllListeners();
    m_onProgress.RemoveAllListeners();
}

// Static and independent of the table, so the manifest bundle need not have been stored first.
std::shared_ptr<bundles::AssetBundleManifest> AssetBundleManager::ManifestOf(
    const bundles::BundlePtr& manifestBundle) {
    if (manifestBundle == nullptr) {
        return nullptr;
    }
    return assets::AssetAs<bundles::AssetBundleManifest>(
        manifestBundle->LoadAsset(AssetBundlesNames::ManifestFileName, assets::AssetKind::Manifest));
}

}  // namespace fd
