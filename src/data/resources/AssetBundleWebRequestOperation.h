#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "data/resources/AssetBundlePath.h"
#include "platform/bundles/Hash128.h"
#include "platform/bundles/WebRequestResult.h"
#include "platform/engine/Routine.h"

namespace fd {

using bundles::WebRequestResult;

// Runs one request of the remote bundle store to completion with retries. T is what is fetched: a
// bundle (the downloader is AssetBundleManager::DownloadAssetBundle) or a size in bytes (the
// downloader calls AssetBundleManager::GetRemoteBundleSize and ignores the hash).
//
// - Success: the completion gets the reported value.
// - ProtocolError (the store answered, e.g. 404): the first time, this bundle falls back to the
//   version folder "0" (SetUseDefaultAssetBundlePath of the given paths, kept for this bundle only)
//   and a fresh set of attempts starts; when the bundle already uses the fallback, the error
//   handler gets "ProtocolError: bundle with name [<name>] not found on server.".
// - Any other result (a transport error, or a downloader that ended without reporting): retried;
//   after MaxAttemptsCount attempts the error handler gets
//   "<result>: Can't download bundle [<name>] with [<attempts>] attempts.".
// - A bundle name that cannot become a path (see AssetBundlePath::IsSafeBundleName) ends at once
//   with "Bundle name [<name>] is not a valid bundle name.".
// Each new request after the first waits RetryDelaySeconds(n) of unscaled frame time (n = requests
// made so far: 0.5 s, 1 s, 2 s, 4 s, ... up to 8 s), so a failing store is not hammered.
//
// The completion and the error handler are each called at most once per Download, never both, and
// may be empty. Starting Download again after a success ends at once without calling anything.
// The operation must outlive the routine Download returns (the caller usually keeps it in a
// shared_ptr captured by its own routine). Main thread only.
template <typename T>
class AssetBundleWebRequestOperation {
public:
    static constexpr int MaxAttemptsCount = 5;

    using Completion = std::function<void(const T& value)>;
    using ErrorHandler = std::function<void(const std::string& message)>;
    using Report = std::function<void(const T& value, WebRequestResult result)>;
    using Downloader = std::function<engine::Routine(const std::string& bundleName,
                                                     const bundles::Hash128& hash, Report report)>;

    // `paths` (the bundle manager's) keeps the fallbacks; it must outlive the operation.
    AssetBundleWebRequestOperation(AssetBundlePath& paths, std::string bundleName, bundles::Hash128 hash,
                                   Completion onComplete, ErrorHandler onErrorReceived)
        : _paths(paths),
          _bundleName(std::move(bundleName)),
          _hash(hash),
          _onComplete(std::move(onComplete)),
          _onErrorReceived(std::move(onErrorReceived)) {}

    // The wait before the request that follows `requestsMade` earlier ones.
    static float RetryDelaySeconds(int requestsMade) {
        float delay = 0.5f;
        for (int step = 1; step < requestsMade && delay < 8.0f; ++step) {
            delay *= 2.0f;
        }
        return std::min(delay, 8.0f);
    }

    engine::Routine Download(Downloader downloader) {
        if (!AssetBundlePath::IsSafeBundleName(_bundleName)) {
            Fail("Bundle name [" + _bundleName + "] is not a valid bundle name.");
            co_return;
        }
        int attempts = 0;
        int requests = 0;
        while (_result != WebRequestResult::Success) {
            if (requests > 0) {
                engine::WaitForSecondsRealtime wait(RetryDelaySeconds(requests));
                co_await wait;
            }
            ++attempts;
            ++requests;
            _result = WebRequestResult::InProgress;
            engine::Routine request = downloader(
                _bundleName, _hash,
                [this](const T& value, WebRequestResult result) { OnDownloadResultReceived(value, result); });
            co_await std::move(request);

            if (_result == WebRequestResult::Success) {
                if (_onComplete) {
                    _onComplete(_object);
                }
                co_return;
            }
            if (_result == WebRequestResult::ProtocolError) {
                if (_paths.UseDefaultAssetBundlePath(_bundleName)) {
                    Fail(std::string(ToString(_result)) + ": bundle with name [" + _bundleName +
                         "] not found on server.");
                    co_return;
                }
                _paths.SetUseDefaultAssetBundlePath(_bundleName);
                attempts = 0;
                continue;
            }
            if (attempts >= MaxAttemptsCount) {
                Fail(std::string(ToString(_result)) + ": Can't download bundle [" + _bundleName + "] with [" +
                     std::to_string(attempts) + "] attempts.");
                co_return;
            }
        }
    }

    // The downloader's report: keeps the value and the result.
    void OnDownloadResultReceived(const T& value, WebRequestResult result) {
        _object = value;
        _result = result;
    }

    WebRequestResult Result() const { return _result; }

private:
    void Fail(const std::string& message) {
        if (_onErrorReceived) {
            _onErrorReceived(message);
        }
    }

    AssetBundlePath& _paths;
    std::string _bundleName;
    bundles::Hash128 _hash;
    Completion _onComplete;
    ErrorHandler _onErrorReceived;
    T _object{};
    WebRequestResult _result = WebRequestResult::InProgress;
};

}  // namespace fd
