#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/resources/LocalAddressableCache.h"
#include "platform/addressables/AssetReference.h"
#include "platform/assets/Asset.h"

namespace fd {

// One entry of the storage: a name and the content reference it stands for.
struct NamedAssetReference {
    std::string Name;
    addressables::AssetReference AssetReference;
};

// The settings asset "AssetReferenceStorage": content references by name, so that code can ask
// for an asset such as the car configs by name. Stored as
//   {"AssetReferences": [{"Name": "CarConfigsStorage", "AssetReference": "<32 hex digit GUID>"}]}.
// Loads go through the content system given with UseAddressables (not owned; it must outlive the
// storage's loads); the blocking loads are kept in the storage's cache. Main thread only.
class AssetReferenceStorage {
public:
    static constexpr const char* kAssetName = "AssetReferenceStorage";

    AssetReferenceStorage() = default;
    AssetReferenceStorage(const AssetReferenceStorage&) = delete;
    AssetReferenceStorage& operator=(const AssetReferenceStorage&) = delete;

    // The content system to load through; a new system starts a new cache.
    void UseAddressables(addressables::IAddressables* system);
    addressables::IAddressables* Addressables() const { return m_system; }

    // The reference of the first entry of that name; none (with the engine warning "AssetReference
    // with name '<name>' not found in <storage name>.") when there is none.
    const addressables::AssetReference* GetAssetReferenceByName(std::string_view assetName) const;

    // The asset of a name, loaded once through the storage's cache; null when the name is unknown,
    // the load fails (both logged) or it is not a T.
    template <typename T = assets::Asset>
    std::shared_ptr<T> LoadAssetByName(std::string_view assetName) {
        if (m_cache == nullptr) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(m_cache->LoadAsset(GetAssetReferenceByName(assetName)));
    }

    // Loads the asset of a name (or of a reference) asynchronously and hands it to `done` when the
    // load ends: null when there is no reference, the load failed (logged "Failed to load asset
    // '<name>': <error>") or the asset is of another kind. The asset is not cached: the caller owns
    // the load and gives it back with ReleaseAsset.
    void LoadAssetByNameAsync(std::string_view assetName, assets::AssetKind kind,
                              std::function<void(const assets::AssetPtr& asset)> done);
    void LoadAssetByAssetReferenceAsync(const addressables::AssetReference& reference, assets::AssetKind kind,
                                        std::function<void(const assets::AssetPtr& asset)> done);
    // Gives back an asset handed out by the asynchronous loads; null does nothing.
    void ReleaseAsset(const assets::AssetPtr& loadedAsset);

    std::vector<NamedAssetReference> AssetReferences;

private:
    void LoadAsync(const std::string& key, const std::string& label, assets::AssetKind kind,
                   std::function<void(const assets::AssetPtr& asset)> done);

    addressables::IAddressables* m_system = nullptr;
    std::unique_ptr<LocalAddressableCache<assets::Asset>> m_cache;
};

void from_json(const nlohmann::json& json, AssetReferenceStorage& storage);

}  // namespace fd
