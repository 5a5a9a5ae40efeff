#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/engine/Routine.h"

namespace fd::addressables {
class IAddressables;
}

namespace fd {

// Keeps the sprite atlases loaded by name through the addressable content system. A request for
// an atlas already loaded is answered at once; one that comes before the game's content is ready
// waits until LoadAtlases; one after that loads the atlas on the spot (a blocking load). Every load
// handle is kept so that Reset can release every atlas.
//
// One object per process (ResourceManagers, bound in the context as a value), so its atlases
// outlive reloads of the game scene; a test makes its own. The content system is set with
// UseAddressables and must outlive its use; without it every load fails (an empty entry, logged).
// A failed load is kept as an empty entry: its callbacks get null, and so do later requests until
// Reset. Main thread only.
class AtlasManager final {
public:
    using AtlasCallback = std::function<void(const std::shared_ptr<assets::SpriteAtlasAsset>& atlas)>;

    AtlasManager() = default;
    AtlasManager(const AtlasManager&) = delete;
    AtlasManager& operator=(const AtlasManager&) = delete;

    void UseAddressables(addressables::IAddressables* addressables);

    // The platform's requests for atlases are not routed here; these keep their place in the
    // start-up and reload sequences.
    void Subscribe() {}
    void Unsubscribe() {}

    // Loads every atlas requested so far (in name order), answering the waiting requests, marks the
    // content ready and ends one frame later. The manager must outlive the routine.
    engine::Routine LoadAtlases();

    // The platform's request for the atlas a sprite needs (see the class comment).
    void RequestAtlas(const std::string& atlasName, AtlasCallback callback);

    // Forgets every atlas and waiting request and releases every load, in load order. The content
    // stays marked ready, so later requests load on demand.
    void Reset();

    // For inspection: whether LoadAtlases has run, and how many load handles are kept.
    bool AssetsLoaded() const { return m_assetsLoaded; }
    std::size_t HandleCount() const { return m_handles.size(); }

private:
    std::shared_ptr<assets::SpriteAtlasAsset> LoadAtlas(const std::string& name);

    addressables::IAddressables* m_addressables = nullptr;
    std::map<std::string, std::vector<AtlasCallback>> m_requests;
    std::map<std::string, std::shared_ptr<assets::SpriteAtlasAsset>> m_atlases;
    std::vector<assets::AsyncOperation<assets::AssetPtr>> m_handles;
    bool m_assetsLoaded = false;
};

}  // namespace fd
