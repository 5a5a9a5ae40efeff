#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/SettingsAssetStore.h"

namespace fd::addressables {
class IAddressables;
}

namespace fd {

class AssetReferenceStorage;
class ScriptableObjectsPathHandler;

// Settings assets that the application carries in its built-in resource store, found by name.
// The path table (the settings asset "ScriptableObjectsPathHandler") maps each name to the asset's
// path in the store; an asset is loaded once and kept until Unload or UnloadAll.
//
// The typed Get lives in ScriptableObjectsManagerJson.h (it brings the JSON library): only .cpp
// files include it. Errors that reach the caller are programming or content errors: a name the
// path table does not list raises PathNotFoundException, and a name asked for as another type
// than the one it was loaded as raises std::bad_cast.
//
// One object per process (ResourceManagers, owned by the process state and bound in the context
// as a value), so what it loaded outlives reloads of the game scene; a test makes its own. Main
// thread only.
class ScriptableObjectsManager final {
public:
    // Over `store`; null means the settings folder of the read-only data folder.
    explicit ScriptableObjectsManager(std::shared_ptr<assets::SettingsAssetStore> store = nullptr);
    ScriptableObjectsManager(const ScriptableObjectsManager&) = delete;
    ScriptableObjectsManager& operator=(const ScriptableObjectsManager&) = delete;

    // The built-in resource store.
    assets::SettingsAssetStore& Store();

    // The asset named `name` as a T; nothing (logged on the Core channel) when the table lists the
    // name without a path or the store has no asset at that path.
    template <typename T>
    std::shared_ptr<T> Get(std::string_view name);
    // The same under the type's asset name, T::kAssetName.
    template <typename T>
    std::shared_ptr<T> Get() {
        return Get<T>(T::kAssetName);
    }
    // The type-erased form behind Get: `make` builds the object of `type` from its JSON.
    std::shared_ptr<void> GetErased(std::string_view name, std::type_index type,
                                    const assets::SettingsAssetStore::Maker& make);

    // The path table: the one kept, or loaded from the store and kept; null when the store has none.
    std::shared_ptr<ScriptableObjectsPathHandler> PathHandler();

    // The AssetReferenceStorage asset of the store (the one it holds, else read), loading through
    // the content system given with UseAddressables; null when the store has none.
    std::shared_ptr<AssetReferenceStorage> AssetReferenceLinks();
    // The content system must outlive its use; null detaches it.
    void UseAddressables(addressables::IAddressables* system);

    // Unloads the first entry holding `asset` from the store and forgets it; a null asset logs the
    // warning "Specified ScriptableObject is null!" on the Core channel.
    void Unload(const std::shared_ptr<const void>& asset);
    // Unloads every asset and the path table; the next Get loads them again.
    void UnloadAll();

private:
    struct LoadedAsset {
        std::type_index type;
        std::shared_ptr<void> object;
        std::string path;
    };

    std::shared_ptr<assets::SettingsAssetStore> m_store;
    // In load order: Unload takes the first entry holding an asset.
    std::vector<std::pair<std::string, LoadedAsset>> m_loaded;
    std::shared_ptr<ScriptableObjectsPathHandler> m_pathHandler;
    addressables::IAddressables* m_addressables = nullptr;
};

}  // namespace fd
