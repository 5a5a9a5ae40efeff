#include "data/resources/AtlasManager.h"

#include <map>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/addressables/IAddressables.h"

namespace fd {
namespace {

struct AtlasState {
    addressables::IAddressables* addressables = nullptr;
    std::map<std::string, std::vector<AtlasManager::AtlasCallback>> requests;
    std::map<std::string, std::shared_ptr<assets::SpriteAtlasAsset>> atlases;
    std::vector<assets::AsyncOperation<assets::AssetPtr>> handles;
    bool assetsLoaded = false;
};

AtlasState& State() {
    static AtlasState state;
    return state;
}

std::shared_ptr<assets::SpriteAtlasAsset> LoadAtlas(const std::string& name) {
    AtlasState& state = State();
    std::shared_ptr<assets::SpriteAtlasAsset> atlas;
    if (state.addressables == nullptr) {
        FD_LOG_ERROR(LoggingChannel::SpriteAtlases, "No content system to load the atlas " + name + " from.");
    } else {
        const assets::AsyncOperation<assets::AssetPtr> load = state.addressables->LoadSpriteAtlasAsync(name);
        state.handles.push_back(load);
        load.WaitForCompletion();
        if (load.Succeeded()) {
            atlas = assets::AssetAs<assets::SpriteAtlasAsset>(load.Result());
        }
    }
    state.atlases[name] = atlas;
    if (const auto waiting = state.requests.find(name); waiting != state.requests.end()) {
        const std::vector<AtlasManager::AtlasCallback> callbacks = std::move(waiting->second);
        state.requests.erase(waiting);
        for (const AtlasManager::AtlasCallback& callback : callbacks) {
            if (callback) {
                callback(atlas);
            }
        }
    }
    return atlas;
}

}  // namespace

void AtlasManager::UseAddressables(addressables::IAddressables* addressables) {
    State().addressables = addressables;
}

engine::Routine AtlasManager::LoadAtlases() {
    std::vector<std::string> names;
    for (const auto& entry : State().requests) {
        names.push_back(entry.first);
    }
    for (const std::string& name : names) {
        LoadAtlas(name);
    }
    State().assetsLoaded = true;
    co_await engine::NextFrame{};
}

void AtlasManager::RequestAtlas(const std::string& atlasName, AtlasCallback callback) {
    AtlasState& state = State();
    if (const auto loaded = state.atlases.find(atlasName); loaded != state.atlases.end()) {
        if (callback) {
            callback(loaded->second);
        }
        return;
    }
    if (state.assetsLoaded) {
        const std::shared_ptr<assets::SpriteAtlasAsset> atlas = LoadAtlas(atlasName);
        if (callback) {
            callback(atlas);
        }
        return;
    }
    state.requests[atlasName].push_back(std::move(callback));
}

void AtlasManager::Reset() {
    AtlasState& state = State();
    state.atlases.clear();
    state.requests.clear();
    const std::vector<assets::AsyncOperation<assets::AssetPtr>> handles = std::move(state.handles);
    state.handles.clear();
    if (state.addressables != nullptr) {
        for (const auto& handle : handles) {
            state.addressables->Release(handle);
        }
    }
}

bool AtlasManager::AssetsLoaded() {
    return State().assetsLoaded;
}

std::size_t AtlasManager::HandleCount() {
    return State().handles.size();
}

void AtlasManager::ResetAll() {
    Reset();
    State().assetsLoaded = false;
    State().addressables = nullptr;
}

}  // namespace fd
