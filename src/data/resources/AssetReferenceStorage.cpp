/*
 * Finds asset references by name and loads them through an addressables system supplied from
 * outside. UseAddressables must come first, since without a system the load calls answer null at
 * once. Both public load methods reduce their input to a guid and an error label and meet in
 * LoadAsync, which reports the outcome through the done callback. A successfully loaded asset is
 * handed back through ReleaseAsset.
 */
#include "data/resources/AssetReferenceStorage.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace fd {

void AssetReferenceStorage::UseAddressables(addressables::IAddressables* system) {
    if (system == m_system) {
        return;
    }
    // The cache was built on the old system, so it is dropped before the switch. Setting the same
    // system again returns above and keeps the cache.
    m_cache.reset();
    m_system = system;
    if (system != nullptr) {
        m_cache = std::make_unique<LocalAddressableCache<assets::Asset>>(*system);
    }
}

const addressables::AssetReference* AssetReferenceStorage::GetAssetReferenceByName(
    std::string_view assetName) const {
    for (const NamedAssetReference& entry : AssetReferences) {
        if (entry.Name == assetName) {
            // Points into AssetReferences, so it is valid only until that list changes, for
            // example when from_json refills it. With duplicate names the first entry wins.
            return &entry.AssetReference;
        }
    }
    engine::Log::Warning("AssetReference with name '" + std::string(assetName) + "' not found in " +
                         kAssetName + ".");
    return nullptr;
}

void AssetReferenceStorage::LoadAssetByNameAsync(std::string_view assetName, assets::AssetKind kind,
                                                 std::function<void(const assets::AssetPtr& asset)> done) {
    const addressables::AssetReference* reference = GetAssetReferenceByName(assetName);
    if (reference == nullptr || m_system == nullptr) {
        if (done) {
            done(nullptr);
        }
        return;
    }
    LoadAsync(reference->AssetGuid(), "Failed to load asset '" + std::string(assetName) + "': ", kind,
              std::move(done));
}

void AssetReferenceStorage::LoadAssetByAssetReferenceAsync(
    const addressables::AssetReference& reference, assets::AssetKind kind,
    std::function<void(const assets::AssetPtr& asset)> done) {
    if (m_system == nullptr) {
        if (done) {
            done(nullptr);
        }
        return;
    }
    LoadAsync(reference.AssetGuid(), "Failed to load asset '" + reference.AssetGuid() + "': ", kind,
              std::move(done));
}

// Requires m_system to be set; both callers check it.
void AssetReferenceStorage::LoadAsync(const std::string& key, const std::string& label,
                                      assets::AssetKind kind,
                                      std::function<void(const assets::AssetPtr& asset)> done) {
    // The callback captures this local pointer instead of the storage, so a failed load is
    // released on the system that started it, even if UseAddressables has switched since. That
    // system must outlive the load.
    addressables::IAddressables* system = m_system;
    system->LoadAssetAsync(key, kind).OnCompleted(
        [system, label, done = std::move(done)](const assets::AsyncOperation<assets::AssetPtr>& load) {
            // A load that succeeds with a null result is handled as a failure too, so done
            // receives either a real asset or null.
            if (load.Succeeded() && load.Result() != nullptr) {
                if (done) {
                    done(load.Result());
                }
                return;
            }
            engine::Log::Error(label + load.Error());
            // The failed handle is released here because the caller gets only null and has nothing
            // to release.
            system->Release(load);
            if (done) {
                done(nullptr);
            }
        });
}

void AssetReferenceStorage::ReleaseAsset(const assets::AssetPtr& loadedAsset) {
    if (loadedAsset != nullptr && m_system != nullptr) {
        m_system->ReleaseAsset(loadedAsset);
    }
}

// Replaces the whole list. A missing or null "AssetReferences" leaves it empty, and a value that
// is not an array throws. In each entry "Name" is required and throws when absent, while a missing
// or non-string "AssetReference" becomes an empty guid.
void from_json(const nlohmann::json& json, AssetReferenceStorage& storage) {
    storage.AssetReferences.clear();
    const auto entries = json.find("AssetReferences");
    if (entries == json.end() || entries->is_null()) {
        return;
    }
    for (const nlohmann::json& entry : entries->get_ref<const nlohmann::json::array_t&>()) {
        const auto guid = entry.find("AssetReference");
        storage.AssetReferences.push_back(
            {entry.at("Name").get<std::string>(),
             addressables::AssetReference(guid != entry.end() && guid->is_string() ? guid->get<std::string>()
                                                                                   : "")});
    }
}

}  // namespace fd
