#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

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
// than the one it was loaded as raises std::bad_cast. Process-wide state, main thread only.
class ScriptableObjectsManager final {
public:
    // The built-in resource store; by default the settings folder of the read-only data folder.
    static assets::SettingsAssetStore& Store();
    // Replaces the store and forgets everything loaded (tests point it at a folder of their own);
    // null restores the default store.
    static void UseStore(std::shared_ptr<assets::SettingsAssetStore> store);

    // The asset named `name` as a T; nothing (logged on the Core channel) when the table lists the
    // name without a path or the store has no asset at that path.
    template <typename T>
    static std::shared_ptr<T> Get(std::string_view name);
    // The same under the type's asset name, T::kAssetName.
    template <typename T>
    static std::shared_ptr<T> Get() {
        return Get<T>(T::kAssetName);
    }
    // The type-erased form behind Get: `make` builds the object of `type` from its JSON.
    static std::shared_ptr<void> GetErased(std::string_view name, std::type_index type,
                                           const assets::SettingsAssetStore::Maker& make);

    // The path table: the one kept, or loaded from the store and kept; null when the store has none.
    static std::shared_ptr<ScriptableObjectsPathHandler> PathHandler();

    // The AssetReferenceStorage asset of the store (the one it holds, else read), loading through
    // the content system given with UseAddressables; null when the store has none.
    static std::shared_ptr<AssetReferenceStorage> AssetReferenceLinks();
    static void UseAddressables(addressables::IAddressables* system);

    // Unloads the first entry holding `asset` from the store and forgets it; a null asset logs the
    // warning "Specified ScriptableObject is null!" on the Core channel.
    static void Unload(const std::shared_ptr<const void>& asset);
    // Unloads every asset and the path table; the next Get loads them again.
    static void UnloadAll();
};

}  // namespace fd
