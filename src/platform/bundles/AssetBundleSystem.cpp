/*
 * Loads asset bundles from local files or over HTTP and reports each outcome through an
 * asynchronous operation. A request creates its operation and leaves the finishing to the shared
 * scheduler, so the handle is returned before it completes. A download tries the cache file for
 * its URL and hash first, then the HTTP client, and a body that reads as a bundle is written to
 * the cache when the hash is valid. File loads and HTTP callbacks reach the shared state through a
 * weak pointer and give up once the system is gone.
 */
#include "platform/bundles/AssetBundleSystem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/http/Encoding.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFolders.h"

namespace fd::bundles {

namespace {

constexpr const char* kLogTag = "[AssetBundles] ";

using DownloadOperation = assets::AsyncOperation<BundleDownload>;
using SizeOperation = assets::AsyncOperation<RemoteSize>;

// The decimal value of a "Content-Length" header; none when it is not a plain decimal number.
std::optional<std::uint64_t> ParseLength(std::string_view text) {
    // std::from_chars skips no whitespace, so blanks around the header value are trimmed first: "
    // 1024 " parses as 1024.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12ab", and the error check refuses signs and
    // values over 64 bits, such as 18446744073709551616.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The sizes are compared first because std::equal takes its length from `a` alone and would read
// past a shorter `b`. The casts keep bytes above 0x7f from reaching std::tolower as negative
// values, which is undefined.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// State that deferred work needs after the call has returned. The system holds it by shared
// pointer so that callbacks can keep a weak one and learn from a failed lock that the system was
// destroyed. The templates and the HTTP client are borrowed, not owned.
struct AssetBundleSystem::Impl {
    Impl(AssetBundleSystemOptions systemOptions, engine::IFrameHooks& frames,
         const assets::TemplateRegistry& registry, http::IHttpClient* client)
        : options(std::move(systemOptions)),
          templates(registry),
          http(client),
          scheduler(std::make_shared<assets::OperationScheduler>(frames)) {}

    AssetBundleSystemOptions options;
    const assets::TemplateRegistry& templates;
    // May be null: web requests then finish with ConnectionError, while file loads and cache hits
    // still work.
    http::IHttpClient* http;
    std::shared_ptr<assets::OperationScheduler> scheduler;
    std::filesystem::path cacheFolder;

    // Hands the bundle this system's scheduler, so its own asynchronous loads finish on the same
    // ticks. Null means failure, with the reason in `error`.
    BundlePtr ReadBundle(std::string_view text, std::string& error) const {
        return AssetBundle::Read(text, templates, scheduler, error);
    }

    // Finishes a download with its outcome, logging failures.
    static void Finish(const DownloadOperation& operation, const std::string& url, BundleDownload outcome) {
        if (outcome.result == WebRequestResult::Success) {
            operation.Succeed(std::move(outcome));
            return;
        }
        engine::Log::Error(std::string(kLogTag) + "Download of " + url +
                           " failed: " + std::string(ToString(outcome.result)) + " : " + outcome.error);
        // Copied before the call because `outcome` is moved in the same argument list, where the
        // order of evaluation is not fixed.
        std::string error = outcome.error;
        operation.Fail(std::move(error), std::move(outcome));
    }
};

AssetBundleSystem::AssetBundleSystem(AssetBundleSystemOptions options, engine::IFrameHooks& frames,
                                     const assets::TemplateRegistry& templates, http::IHttpClient* http)
    : m_impl(std::make_shared<Impl>(std::move(options), frames, templates, http)) {
    // An empty option selects the default folder below the persistent data path.
    m_cacheFolder = m_impl->options.cacheFolder.empty()
                        ? prefs::DataFolders::PersistentDataPath() / "BundleCache"
                        : m_impl->options.cacheFolder;
    m_impl->cacheFolder = m_cacheFolder;
}

AssetBundleSystem::~AssetBundleSystem() = default;

assets::AsyncOperation<BundlePtr> AssetBundleSystem::LoadFromFileAsync(const std::filesystem::path& path) {
    auto operation = assets::AsyncOperation<BundlePtr>::Create();
    // One body serves both the scheduled tick and WaitForCompletion. Whichever comes first
    // finishes the operation, and the IsDone test makes the other a no-op. The file is read when
    // this runs, not when the load is requested.
    const auto run = [weakImpl = std::weak_ptr<Impl>(m_impl),
                      path](const assets::AsyncOperation<BundlePtr>& op) {
        const std::shared_ptr<Impl> impl = weakImpl.lock();
        if (impl == nullptr || op.IsDone()) {
            return;
        }
        const std::optional<std::string> text = prefs::AtomicFile::Read(path);
        if (!text) {
            const std::string error = "no bundle file at " + path.string();
            engine::Log::Error(std::string(kLogTag) + error);
            op.Fail(error);
            return;
        }
        std::string error;
        BundlePtr bundle = impl->ReadBundle(*text, error);
        if (bundle == nullptr) {
            error = path.string() + ": " + error;
            engine::Log::Error(std::string(kLogTag) + error);
            op.Fail(error);
            return;
        }
        op.Succeed(std::move(bundle));
    };
    // The operation's own state stores this function, so it captures that state weakly; a strong
    // handle here would form a cycle and keep the operation alive for good.
    operation.Core()->runNow = [weak = operation.WeakState(), run] {
        if (const auto op = assets::AsyncOperation<BundlePtr>::FromWeak(weak); op.IsValid()) {
            run(op);
        }
    };
    // The queued task holds the operation strongly, so the load still runs if the caller drops the
    // handle.
    m_impl->scheduler->Post([operation, run] { run(operation); });
    return operation;
}

// Runs the asynchronous load to its end through runNow, so both forms share the same reading and
// logging. The task already posted later finds the operation done and returns.
BundlePtr AssetBundleSystem::LoadFromFile(const std::filesystem::path& path) {
    const assets::AsyncOperation<BundlePtr> operation = LoadFromFileAsync(path);
    operation.WaitForCompletion();
    return operation.Succeeded() ? operation.Result() : nullptr;
}

// Gives one folder per URL with one file per version in it: a hash of high 1 and low 2 is stored
// as "00000000000000010000000000000002.bundle".
std::filesystem::path AssetBundleSystem::CachePathOf(const std::string& url, const Hash128& hash) const {
    // The URL becomes a folder name through its digest, so no URL text reaches the file system.
    return m_cacheFolder / http::Md5Hex(url) / (hash.ToString() + ".bundle");
}

bool AssetBundleSystem::IsVersionCached(const std::string& url, const Hash128& hash) const {
    if (!hash.IsValid()) {
        return false;
    }
    // With an error code the check does not throw; a missing file or a file system error simply
    // counts as not cached.
    std::error_code error;
    return std::filesystem::is_regular_file(CachePathOf(url, hash), error);
}

bool AssetBundleSystem::ClearCache() {
    std::error_code error;
    // Removes the folder itself as well as its contents. A folder that does not exist is no error,
    // so clearing twice returns true both times.
    std::filesystem::remove_all(m_cacheFolder, error);
    if (error) {
        engine::Log::Error(std::string(kLogTag) + "Cannot clear the bundle cache " + m_cacheFolder.string() +
                           ": " + error.message());
        return false;
    }
    return true;
}

assets::AsyncOperation<BundleDownload> AssetBundleSystem::DownloadAsync(const std::string& url,
                                                                        const Hash128& hash) {
    auto operation = DownloadOperation::Create();
    const std::weak_ptr<Impl> weakImpl = m_impl;

    if (hash.IsValid() && IsVersionCached(url, hash)) {
        const std::filesystem::path cached = CachePathOf(url, hash);
        const std::optional<std::string> text = prefs::AtomicFile::Read(cached);
        std::string error;
        // An unreadable file and text that is not a bundle both give null here and take the same
        // path: drop the file, then download.
        BundlePtr bundle = text ? m_impl->ReadBundle(*text, error) : nullptr;
        if (bundle != nullptr) {
            // Even a cache hit is finished through the scheduler, so a caller can attach to the
            // handle before it completes. The status code stays 0 because no request was made.
            m_impl->scheduler->Post([op = operation, url, bundle] {
                if (op.IsDone()) {
                    return;
                }
                BundleDownload outcome;
                outcome.result = WebRequestResult::Success;
                outcome.fromCache = true;
                outcome.bundle = bundle;
                Impl::Finish(op, url, std::move(outcome));
            });
            return operation;
        }
        // A cached file that no longer reads as a bundle is dropped and fetched again.
        engine::Log::Warning(std::string(kLogTag) + "Cached bundle of " + url +
                             " is damaged; downloading it again.");
        std::error_code removeError;
        // A failed removal is ignored, as the download goes ahead either way and a successful one
        // writes to this same path.
        std::filesystem::remove(cached, removeError);
    }

    if (m_impl->http == nullptr) {
        m_impl->scheduler->Post([op = operation, url] {
            if (!op.IsDone()) {
                BundleDownload outcome;
                outcome.result = WebRequestResult::ConnectionError;
                outcome.error = "no HTTP client";
                Impl::Finish(op, url, std::move(outcome));
            }
        });
        return operation;
    }

    http::HttpRequest request;
    request.method = http::HttpMethod::Get;
    request.url = url;
    request.timeout = m_impl->options.timeout;
    // Worked out now and captured by value, so the callback does not need `this`. With a zero hash
    // the path is never written.
    const std::filesystem::path cachePath = CachePathOf(url, hash);
    // The callback holds the operation strongly but the shared state weakly, so a pending request
    // does not keep a destroyed system's state alive.
    m_impl->http->Send(request, [weakImpl, operation, url, hash,
                                 cachePath](const http::HttpResponse& response) {
        const std::shared_ptr<Impl> impl = weakImpl.lock();
        if (impl == nullptr) {
            return;
        }
        BundleDownload outcome;
        outcome.result = Classify(response);
        outcome.statusCode = response.statusCode;
        if (outcome.result != WebRequestResult::Success) {
            outcome.error = response.ErrorText();
        } else {
            // The body is parsed before it is stored, so text that does not read as a bundle never
            // enters the cache. Such an answer keeps its status code, for example 200, next to
            // DataProcessingError.
            const std::string text = response.BodyText();
            std::string error;
            outcome.bundle = impl->ReadBundle(text, error);
            if (outcome.bundle == nullptr) {
                outcome.result = WebRequestResult::DataProcessingError;
                outcome.error = error;
            } else if (hash.IsValid()) {
                if (const std::optional<std::string> writeError = prefs::AtomicFile::Write(cachePath, text)) {
                    // The bundle is still usable; only the next start will download it again.
                    engine::Log::Warning(std::string(kLogTag) + "Cannot cache " + url + ": " + *writeError);
                }
            }
        }
        const auto downloaded = static_cast<std::int64_t>(response.downloadedBytes);
        // The lambda is mutable so that the captured outcome can be moved out rather than copied.
        impl->scheduler->Post([op = operation, url, downloaded, outcome = std::move(outcome)]() mutable {
            if (op.IsDone()) {
                return;
            }
            // Set before finishing, so code that reacts to completion sees the final byte counts.
            // Total equals downloaded because progress is recorded once, after the whole answer
            // has arrived.
            op.Core()->download.downloadedBytes = downloaded;
            op.Core()->download.totalBytes = downloaded;
            Impl::Finish(op, url, std::move(outcome));
        });
    });
    return operation;
}

assets::AsyncOperation<RemoteSize> AssetBundleSystem::RequestSizeAsync(const std::string& url) {
    auto operation = SizeOperation::Create();
    // Counterpart of Impl::Finish for sizes. It owns a copy of the URL because it runs at a later
    // tick, when the caller's string may be gone.
    const auto finish = [url](const SizeOperation& op, RemoteSize outcome) {
        if (outcome.result == WebRequestResult::Success) {
            op.Succeed(std::move(outcome));
            return;
        }
        engine::Log::Error(std::string(kLogTag) + "HEAD " + url +
                           " failed: " + std::string(ToString(outcome.result)) + " : " + outcome.error);
        std::string error = outcome.error;
        op.Fail(std::move(error), std::move(outcome));
    };
    if (m_impl->http == nullptr) {
        m_impl->scheduler->Post([op = operation, finish] {
            if (!op.IsDone()) {
                RemoteSize outcome;
                outcome.result = WebRequestResult::ConnectionError;
                outcome.error = "no HTTP client";
                finish(op, std::move(outcome));
            }
        });
        return operation;
    }
    http::HttpRequest request;
    request.method = http::HttpMethod::Head;
    request.url = url;
    request.timeout = m_impl->options.timeout;
    const std::weak_ptr<Impl> weakImpl = m_impl;
    m_impl->http->Send(request, [weakImpl, operation, finish](const http::HttpResponse& response) {
        const std::shared_ptr<Impl> impl = weakImpl.lock();
        if (impl == nullptr) {
            return;
        }
        RemoteSize outcome;
        outcome.result = Classify(response);
        outcome.statusCode = response.statusCode;
        outcome.headers = response.headers;
        if (outcome.result != WebRequestResult::Success) {
            outcome.error = response.ErrorText();
        } else {
            // Header names are case-insensitive in HTTP, so "content-length" matches too. The
            // first match is used.
            const auto header = std::find_if(
                response.headers.begin(), response.headers.end(),
                [](const auto& entry) { return EqualsIgnoringCase(entry.name, "Content-Length"); });
            // Without the header the request still succeeds with size 0, so callers cannot tell
            // that apart from a real length of 0 by `size` alone; `headers` shows which it was.
            if (header != response.headers.end()) {
                const std::optional<std::uint64_t> size = ParseLength(header->value);
                if (size) {
                    outcome.size = *size;
                } else {
                    // Turns an answered request into a failure, so a malformed length is not
                    // reported as size 0.
                    outcome.result = WebRequestResult::DataProcessingError;
                    outcome.error = "Content-Length is not a decimal number";
                }
            }
        }
        impl->scheduler->Post([op = operation, finish, outcome = std::move(outcome)]() mutable {
            if (!op.IsDone()) {
                finish(op, std::move(outcome));
            }
        });
    });
    return operation;
}

}  // namespace fd::bundles
