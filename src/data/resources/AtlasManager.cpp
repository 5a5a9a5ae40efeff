/*
 * Loads sprite atlases by name with blocking loads and answers the callbacks that wait for them.
 * RequestAtlas replies from m_atlases, loads on the spot or queues the callback in m_requests;
 * LoadAtlases later drains that queue through LoadAtlas, where loads are started and their results
 * stored. UseAddressables has to come before the first load.
 */
#include "data/resources/AtlasManager.h"

#include <utility>

#include "core/logging/Logging.h"
#include "platform/addressables/IAddressables.h"

namespace fd {

std::shared_ptr<assets::SpriteAtlasAsset> AtlasManager::LoadAtlas(const std::string& name) {
    std::shared_ptr<assets::SpriteAtlasAsset> atlas;
    if (m_addressables == nullptr) {
        FD_LOG_ERROR(LoggingChannel::SpriteAtlases, "No content system to load the atlas " + name + " from.");
    } else {
        const assets::AsyncOperation<assets::AssetPtr> load = m_addressables->LoadSpriteAtlasAsync(name);
        // The handle is kept before the outcome is known, so Reset releases failed loads as well.
        m_handles.push_back(load);
        load.WaitForCompletion();
        if (load.Succeeded()) {
            atlas = assets::AssetAs<assets::SpriteAtlasAsset>(load.Result());
        }
    }
    // Stored before the callbacks run, so a callback that requests the same atlas again is
    // answered from m_atlases, even with null.
    m_atlases[name] = atlas;
    if (const auto waiting = m_requests.find(name); waiting != m_requests.end()) {
        // The list is moved out and its entry erased first, since a callback may call RequestAtlas
        // and change m_requests during the loop.
        const std::vector<AtlasCallback> callbacks = std::move(waiting->second);
        m_requests.erase(waiting);
        for (const AtlasCallback& callback : callbacks) {
            if (callback) {
                callback(atlas);
            }
        }
    }
    return atlas;
}

void AtlasManager::UseAddressables(addressables::IAddressables* addressables) {
    m_addressables = addressables;
}

engine::Routine AtlasManager::LoadAtlases() {
    // LoadAtlas erases entries from m_requests, which would invalidate an iterator over the map,
    // so the names are copied first.
    std::vector<std::string> names;
    for (const auto& entry : m_requests) {
        names.push_back(entry.first);
    }
    for (const std::string& name : names) {
        LoadAtlas(name);
    }
    m_assetsLoaded = true;
    co_await engine::NextFrame{};
}

void AtlasManager::RequestAtlas(const std::string& atlasName, AtlasCallback callback) {
    if (const auto loaded = m_atlases.find(atlasName); loaded != m_atlases.end()) {
        if (callback) {
            callback(loaded->second);
        }
        return;
    }
    if (m_assetsLoaded) {
        const std::shared_ptr<assets::SpriteAtlasAsset> atlas = LoadAtlas(atlasName);
        if (callback) {
            callback(atlas);
        }
        return;
    }
    m_requests[atlasName].push_back(std::move(callback));
}

void AtlasManager::Reset() {
    m_atlases.clear();
    m_requests.clear();
    const std::vector<assets::AsyncOperation<assets::AssetPtr>> handles = std::move(m_handles);
    m_handles.clear();
    if (m_addressables != nullptr) {
        for (const auto& handle : handles) {
            m_addressables->Release(handle);
        }
    }
}

}  // namespace fd
