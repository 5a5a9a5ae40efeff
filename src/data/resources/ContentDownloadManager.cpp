/*
 * Runs content downloads as coroutines that poll each operation and yield a frame until it is
 * done. The full download goes through initialisation, the key list, the total size and then one
 * key at a time, so two keys never download together within one run. Both routines are static, so
 * the keys and running totals live in the coroutine frame.
 */
#include "data/resources/ContentDownloadManager.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/addressables/IAddressables.h"
#include "platform/engine/Log.h"

namespace fd {
namespace {

// The shortest text that reads back as the same float ("0.312", "12").
std::string Text(float value) {
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr; 32
    // characters hold any float in this form.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

template <typename T>
bool Succeeded(const assets::AsyncOperation<T>& operation, const char* what) {
    if (operation.Succeeded()) {
        return true;
    }
    engine::Log::Error(std::string("Content download: ") + what + " failed: " + operation.Error());
    return false;
}

}  // namespace

engine::Routine ContentDownloadManager::DownloadAllBundlesAsync(addressables::IAddressables& content) {
    const assets::AsyncOperation<addressables::Done> init = content.InitializeAsync();
    while (!init.IsDone()) {
        co_await engine::NextFrame{};
    }
    if (!Succeeded(init, "initialisation")) {
        co_return;
    }
    const std::vector<std::string> keys = content.Keys();
    const assets::AsyncOperation<std::int64_t> totalSize = content.GetDownloadSizeAsync(keys);
    while (!totalSize.IsDone()) {
        co_await engine::NextFrame{};
    }
    if (!Succeeded(totalSize, "the download size")) {
        co_return;
    }
    const float total = BToKb(totalSize.Result());
    engine::Log::Info("Download kbs required: " + Text(total));
    float downloaded = 0.0f;
    for (const std::string& key : keys) {
        const assets::AsyncOperation<std::int64_t> keySize = content.GetDownloadSizeAsync(key);
        while (!keySize.IsDone()) {
            co_await engine::NextFrame{};
        }
        // A failed size query counts as 0, so the key is skipped and the run goes on.
        const float size = keySize.Succeeded() ? BToKb(keySize.Result()) : 0.0f;
        if (size <= 0.0f) {
            continue;
        }
        const assets::AsyncOperation<addressables::Done> download =
            content.DownloadDependenciesAsync(key, false);
        while (!download.IsDone()) {
            co_await engine::NextFrame{};
            // PercentComplete is used as a fraction from 0 to 1. With 1000 kb done, a 500 kb key
            // at 0.5 and a total of 2000 kb, current is 1250 and the line shows 62.50%.
            const float current = downloaded + download.PercentComplete() * size;
            char percent[32];
            std::snprintf(percent, sizeof percent, "%.2f", static_cast<double>(current / total * 100.0f));
            engine::Log::Info("Download progress: " + std::string(percent) + "% - " + Text(current) + "kb /" +
                              Text(total) + "kb");
        }
        downloaded += size;
    }
}

// The key is taken by value because the coroutine still needs it after its first suspension, when
// the caller's argument may be gone.
engine::Routine ContentDownloadManager::DownloadBundleASync(addressables::IAddressables& content,
                                                            std::string key) {
    content.ClearDependencyCacheAsync(key);
    const assets::AsyncOperation<std::int64_t> size = content.GetDownloadSizeAsync(key);
    while (!size.IsDone()) {
        co_await engine::NextFrame{};
    }
    if (!size.Succeeded() || size.Result() <= 0) {
        co_return;
    }
    const assets::AsyncOperation<addressables::Done> download = content.DownloadDependenciesAsync(key, false);
    while (!download.IsDone()) {
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

}  // namespace fd
