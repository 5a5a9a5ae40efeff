#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/logging/Logging.h"
#include "platform/addressables/AssetReference.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"

namespace fd {

// Loads the asset of a content reference once, with a blocking wait, and keeps it until Dispose
// (or the cache's end). T is an asset class (assets::TemplateAsset, SpriteAsset, SpriteAtlasAsset,
// MaterialAsset, or assets::Asset for any kind). Entries are keyed by the reference's GUID and added by
// successful loads only: a failed load is logged on the Debug channel and tried again on the next
// request. Each cache holds its own loads, so two caches of one reference load it twice.
//
// The content system is not owned and must outlive the cache. Main thread only.
template <typename T>
class LocalAddressableCache {
public:
    explicit LocalAddressableCache(addressables::IAddressables& system) : m_system(&system) {}
    LocalAddressableCache(const LocalAddressableCache&) = delete;
    LocalAddressableCache& operator=(const LocalAddressableCache&) = delete;
    ~LocalAddressableCache() { Dispose(); }

    // The asset of `reference` (null: an absent reference), loaded on the first request.
    std::shared_ptr<T> LoadAsset(const addressables::AssetReference* reference) {
        if (reference != nullptr) {
            if (const auto found = m_loaded.find(reference->AssetGuid()); found != m_loaded.end()) {
                return found->second.asset;
            }
        }
        std::string reason;
        if (reference == nullptr) {
            reason = "Can not use null addressable as key!";
        } else {
            const assets::AsyncOperation<assets::AssetPtr> load =
                m_system->LoadAssetAsync(reference->AssetGuid(), assets::AssetKindOf<T>());
            load.WaitForCompletion();
            std::shared_ptr<T> asset =
                load.Succeeded() ? std::dynamic_pointer_cast<T>(load.Result()) : nullptr;
            if (asset != nullptr) {
                m_loaded.emplace(reference->AssetGuid(), Entry{load, asset});
                return asset;
            }
            m_system->Release(load);
            reason =
                load.Succeeded() || load.Error().empty()
                    ? "Invalid addressable status received: " + std::string(StatusName(load.Status())) + "!"
                    : load.Error();
        }
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Failed to load asset at address: " +
                         (reference != nullptr ? reference->AssetGuid() : std::string()) + ". " + reason);
        return nullptr;
    }

    // The asset as U: null stays null; an asset of another class throws std::bad_cast.
    template <typename U>
    std::shared_ptr<U> LoadAsset(const addressables::AssetReference* reference) {
        std::shared_ptr<T> asset = LoadAsset(reference);
        if (asset == nullptr) {
            return nullptr;
        }
        std::shared_ptr<U> typed = std::dynamic_pointer_cast<U>(asset);
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        return typed;
    }

    // Releases every load and forgets them.
    void Dispose() {
        for (const auto& [guid, entry] : m_loaded) {
            if (!entry.load.IsReleased()) {
                m_system->Release(entry.load);
            }
        }
        m_loaded.clear();
    }

    std::size_t Count() const { return m_loaded.size(); }

private:
    struct Entry {
        assets::AsyncOperation<assets::AssetPtr> load;
        std::shared_ptr<T> asset;
    };

    static const char* StatusName(assets::OperationStatus status) {
        switch (status) {
            case assets::OperationStatus::InProgress: return "None";
            case assets::OperationStatus::Succeeded: return "Succeeded";
            case assets::OperationStatus::Failed: return "Failed";
        }
        return "None";
    }

    addressables::IAddressables* m_system;
    std::map<std::string, Entry> m_loaded;
};

}  // namespace fd
