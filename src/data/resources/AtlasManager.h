#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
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
// Process-wide state, kept across reloads of the game scene. The content system is set with
// UseAddressables and must outlive its use; without it every load fails (an empty entry, logged).
// A failed load is kept as an empty entry: its callbacks get null, and so do later requests until
// Reset. Main thread only.
class AtlasManager final {
public:
    using AtlasCallback = std::function<void(const std::shared_ptr<assets::SpriteAtlasAsset>& atlas)>;

    static void UseAddressables(addressables::IAddressables* addressables);

    // The platform's requests for atlases are not routed here; these keep their place in the
    // start-up and reload sequences.
    static void Subscribe() {}
    static void Unsubscribe() {}

    // Loads every atlas requested so far (in name order), answering the waiting requests, marks the
    // content ready and ends one frame later.
    static engine::Routine LoadAtlases();

    // The platform's request for the atlas a sprite needs (see the class comment).
    static void RequestAtlas(const std::string& atlasName, AtlasCallback callback);

    // Forgets every atlas and waiting request and releases every load, in load order. The content
    // stays marked ready, so later requests load on demand.
    static void Reset();

    // For inspection: whether LoadAtlases has run, and how many load handles are kept.
    static bool AssetsLoaded();
    static std::size_t HandleCount();
    // Back to the state of a new process (tests).
    static void ResetAll();
};

}  // namespace fd
