#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AsyncOperation.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/Hash128.h"
#include "platform/bundles/WebRequestResult.h"
#include "platform/http/IHttpClient.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd::bundles {

// What a bundle download ended with. `bundle` is set on Success only.
struct BundleDownload {
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;    // empty on Success
    long statusCode = 0;  // of the answer; 0 when none came or the bundle came from the cache
    bool fromCache = false;
    BundlePtr bundle;
};

// What a HEAD request ended with. `size` is the decimal "Content-Length" of a successful answer
// (0 when the header is missing); a header that is not a decimal number is a DataProcessingError.
struct RemoteSize {
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    long statusCode = 0;
    std::uint64_t size = 0;
    std::vector<http::HttpHeader> headers;
};

struct AssetBundleSystemOptions {
    // Where downloaded bundles are kept: "<cacheFolder>/<MD5 of the URL>/<hash>". Unset: "BundleCache"
    // in the persistent data folder.
    std::filesystem::path cacheFolder;
    std::chrono::milliseconds timeout{0};
};

// The platform side of asset bundles: reading bundle files, downloading them from a remote store
// through a cache keyed by URL and content hash, asking the cache, and HEAD requests for sizes.
//
// Rules:
// - Main thread only. Each operation returns a handle (assets/AsyncOperation.h) that finishes at a
//   later frame tick (Deferred phase), never inside the call; file loads can be finished at once
//   with WaitForCompletion, web requests cannot.
// - Failures are values (the handle fails; BundleDownload/RemoteSize say how) and are logged on
//   the engine log as "[AssetBundles] ...". The handle of a web request fails unless the result is
//   Success, and its Result() is filled either way.
// - The system keeps no table of loaded bundles: that is the caller's (the bundle manager's). A
//   bundle stays usable while a shared pointer holds it and until it is unloaded.
// - The frame hooks, the templates and the HTTP client must outlive the system. Requests still
//   running when it is destroyed never finish.
class AssetBundleSystem final {
public:
    AssetBundleSystem(AssetBundleSystemOptions options, engine::IFrameHooks& frames,
                      const assets::TemplateRegistry& templates, http::IHttpClient* http);
    ~AssetBundleSystem();
    AssetBundleSystem(const AssetBundleSystem&) = delete;
    AssetBundleSystem& operator=(const AssetBundleSystem&) = delete;

    // Reads the bundle file at `path` (for example below the read-only data folder). Fails for a
    // missing file or a file that is not a bundle.
    assets::AsyncOperation<BundlePtr> LoadFromFileAsync(const std::filesystem::path& path);
    // The same at once; null, logged, on failure.
    BundlePtr LoadFromFile(const std::filesystem::path& path);

    // Downloads the bundle at `url`. With a valid hash the download goes through the cache: a
    // version already cached for this URL and hash is read from the cache without a request
    // (fromCache), otherwise it is fetched and then stored under the URL and hash. With a zero hash
    // it is fetched and not stored. A 2xx answer that is not a bundle is DataProcessingError.
    // Progress: GetDownloadStatus of the handle (bytes arrive all at once, when the answer does).
    assets::AsyncOperation<BundleDownload> DownloadAsync(const std::string& url, const Hash128& hash);

    // HEAD of `url`.
    assets::AsyncOperation<RemoteSize> RequestSizeAsync(const std::string& url);

    // True when the version `hash` of the bundle at `url` is in the cache (false for a zero hash).
    bool IsVersionCached(const std::string& url, const Hash128& hash) const;
    // Removes every cached bundle; false, logged, when the folder cannot be removed.
    bool ClearCache();

    const std::filesystem::path& CacheFolder() const { return m_cacheFolder; }
    // The cache file of `url` at `hash` (whether or not it exists).
    std::filesystem::path CachePathOf(const std::string& url, const Hash128& hash) const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
    std::filesystem::path m_cacheFolder;
};

}  // namespace fd::bundles
