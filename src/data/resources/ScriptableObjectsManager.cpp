#include "data/resources/ScriptableObjectsManager.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/logging/Logging.h"
#include "data/resources/AssetReferenceStorage.h"
#include "data/resources/PathNotFoundException.h"
#include "data/resources/ScriptableObjectsPathHandler.h"
#include "platform/assets/SettingsAssetStoreJson.h"

namespace fd {
namespace {

struct LoadedAsset {
    std::type_index type;
    std::shared_ptr<void> object;
    std::string path;
};

struct ManagerState {
    std::shared_ptr<assets::SettingsAssetStore> store;
    // In load order: Unload takes the first entry holding an asset.
    std::vector<std::pair<std::string, LoadedAsset>> loaded;
    std::shared_ptr<ScriptableObjectsPathHandler> pathHandler;
    addressables::IAddressables* addressables = nullptr;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

}  // namespace

assets::SettingsAssetStore& ScriptableObjectsManager::Store() {
    ManagerState& state = State();
    if (state.store == nullptr) {
        state.store = std::make_shared<assets::SettingsAssetStore>();
    }
    return *state.store;
}

void ScriptableObjectsManager::UseStore(std::shared_ptr<assets::SettingsAssetStore> store) {
    ManagerState& state = State();
    state.loaded.clear();
    state.pathHandler.reset();
    state.store = std::move(store);
}

std::shared_ptr<ScriptableObjectsPathHandler> ScriptableObjectsManager::PathHandler() {
    ManagerState& state = State();
    if (state.pathHandler == nullptr) {
        state.pathHandler =
            assets::Get<ScriptableObjectsPathHandler>(Store(), ScriptableObjectsPathHandler::kAssetName);
    }
    return state.pathHandler;
}

std::shared_ptr<void> ScriptableObjectsManager::GetErased(std::string_view name, std::type_index type,
                                                          const assets::SettingsAssetStore::Maker& make) {
    ManagerState& state = State();
    const auto found = std::find_if(state.loaded.begin(), state.loaded.end(),
                                    [name](const auto& entry) { return entry.first == name; });
    if (found != state.loaded.end()) {
        if (found->second.type != type) {
            throw std::bad_cast();
        }
        return found->second.object;
    }
    const std::shared_ptr<ScriptableObjectsPathHandler> table = PathHandler();
    if (table == nullptr) {
        // Without the table no name has an entry.
        throw PathNotFoundException("Path for ScriptableObject with name " + std::string(name) +
                                    " not found!");
    }
    const std::optional<std::string> path = table->GetPath(name);
    if (!path) {
        FD_LOG_ERROR(LoggingChannel::Core, "Path for ScriptableObject " + std::string(name) + " not found!");
        return nullptr;
    }
    std::shared_ptr<void> object = Store().GetErased(*path, type, make);
    if (object == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Core, "ScriptableObject with path " + *path + " not found!");
        return nullptr;
    }
    state.loaded.emplace_back(std::string(name), LoadedAsset{type, object, *path});
    return object;
}

std::shared_ptr<AssetReferenceStorage> ScriptableObjectsManager::AssetReferenceLinks() {
    std::shared_ptr<AssetReferenceStorage> storage =
        assets::Get<AssetReferenceStorage>(Store(), AssetReferenceStorage::kAssetName);
    if (storage != nullptr) {
        storage->UseAddressables(State().addressables);
    }
    return storage;
}

void ScriptableObjectsManager::UseAddressables(addressables::IAddressables* system) {
    State().addressables = system;
}

void ScriptableObjectsManager::Unload(const std::shared_ptr<const void>& asset) {
    if (asset == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Core, "Specified ScriptableObject is null!");
        return;
    }
    ManagerState& state = State();
    for (auto entry = state.loaded.begin(); entry != state.loaded.end(); ++entry) {
        if (entry->second.object == asset) {
            Store().Unload(entry->second.path);
            state.loaded.erase(entry);
            return;
        }
    }
}

void ScriptableObjectsManager::UnloadAll() {
    ManagerState& state = State();
    for (const auto& entry : state.loaded) {
        Store().Unload(entry.second.path);
    }
    Store().Unload(ScriptableObjectsPathHandler::kAssetName);
    state.loaded.clear();
    state.pathHandler.reset();
}

}  // namespace fd
