#pragma once

#include <map>

#include "platform/engine/Object.h"

namespace fd {

class MapCharacterView;

// The map character views of the context by character id, each listed from its creation (the list
// the map character service will keep; the game manager finds a splitter character here). Views
// are held by handles, so a destroyed view reads as none; a later view of an id replaces the
// earlier one. Main thread only.
class MapCharacterViews {
public:
    void Add(int characterId, MapCharacterView& view);
    // The living view of the character; null when none is listed.
    MapCharacterView* Find(int characterId) const;

private:
    std::map<int, engine::ObjectRef<MapCharacterView>> m_views;
};

}  // namespace fd
