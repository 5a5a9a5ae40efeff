/*
 * Finds settings assets in two steps, from name to path through the path table and from path to
 * object through the store, and keeps a list of what it loaded. The list answers repeated requests
 * and tells Unload and UnloadAll which paths to release in the store. The table is held apart from
 * that list and is loaded by the first request that needs it.
 */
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

ScriptableObjectsManager::ScriptableObjectsManager(std::shared_ptr<assets::SettingsAssetStore> store)
    : m_store(store != nullptr ? std::move(store) : std::make_shared<assets::SettingsAssetStore>()) {}

assets::SettingsAssetStore& ScriptableObjectsManager::Store() {
    return *m_store;
}

std::shared_ptr<ScriptableObjectsPathHandler> ScriptableObjectsManager::PathHandler() {
    // A table the store could not supply is not remembered as missing; the next call asks the
    // store again.
    if (m_pathHandler == nullptr) {
        m_pathHandler =
            assets::Get<ScriptableObjectsPathHandler>(Store(), ScriptableObjectsPathHandler::kAssetName);
    }
    return m_pathHandler;
}

std::shared_ptr<void> ScriptableObjectsManager::GetErased(std::string_view name, std::type_index type,
                                                          const assets::SettingsAssetStore::Maker& make) {
    const auto found = std::find_if(m_loaded.begin(), m_loaded.end(),
                                    [name](const auto& entry) { return entry.first == name; });
    if (found != m_loaded.end()) {
        // The object is kept as a void pointer, which may only be cast back to the type it was
        // made as. The comparison is exact, so asking for a base class of that type throws as
        // well.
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
    // GetPath throws for an unlisted name, so an empty result here means a listed row without a
    // path.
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
    // Reached only after a successful load. Failures leave no entry, and a later request for the
    // name tries again.
    m_loaded.emplace_back(std::string(name), LoadedAsset{type, object, *path});
    return object;
}

std::shared_ptr<AssetReferenceStorage> ScriptableObjectsManager::AssetReferenceLinks() {
    std::shared_ptr<AssetReferenceStorage> storage =
        assets::Get<AssetReferenceStorage>(Store(), AssetReferenceStorage::kAssetName);
    if (storage != nullptr) {
        // The storage receives the current content system on each call, so a change made through
        // UseAddressables reaches it only when AssetReferenceLinks is called again.
        storage->UseAddressables(m_addressables);
    }
    return storage;
}

void ScriptableObjectsManager::UseAddressables(addressables::IAddressables* system) {
    m_addressables = system;
}

void ScriptableObjectsManager::Unload(const std::shared_ptr<const void>& asset) {
    if (asset == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Core, "Specified ScriptableObject is null!");
        return;
    }
    for (auto entry = m_loaded.begin(); entry != m_loaded.end(); ++entry) {
        if (entry->second.object == asset) {
            Store().Unload(entry->second.path);
            // Erasing invalidates the loop's iterator, so the method must return right after it.
            // An asset that no entry holds falls through the loop without a message.
            m_loaded.erase(entry);
            return;
        }
    }
}

void ScriptableObjectsManager::UnloadAll() {
    for (const auto& entry : m_loaded) {
        Store().Unload(entry.second.path);
    }
    // The table is not in m_loaded, so the loop above misses it and it needs its own release.
    Store().Unload(ScriptableObjectsPathHandler::kAssetName);
    m_loaded.clear();
    m_pathHandler.reset();
}

}  // namespace fd
