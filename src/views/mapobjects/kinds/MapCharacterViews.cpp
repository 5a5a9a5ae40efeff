/*
 * Stores view handles by character id: Add overwrites an existing entry, and Find looks up without
 * inserting an entry for a missing id.
 */
#include "views/mapobjects/kinds/MapCharacterViews.h"

#include "views/mapobjects/kinds/MapCharacterView.h"

namespace fd {

void MapCharacterViews::Add(int characterId, MapCharacterView& view) {
    m_views[characterId] = engine::ObjectRef<MapCharacterView>(&view);
}

MapCharacterView* MapCharacterViews::Find(int characterId) const {
    const auto found = m_views.find(characterId);
    return found != m_views.end() ? found->second.Get() : nullptr;
}

}  // namespace fd
