#pragma once

#include <string>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

// What the map character service knows of one map character besides its server data: "id",
// "name", "bss_id" (its business sector), "position" (its grid cell), "lock" (it does not walk) and
// "type".
struct CharacterInfo {
    int Id = 0;
    std::string Name;
    int Sector = 0;
    engine::Vector2Int GridPosition{0, 0};
    bool LockMovement = false;
    MapCharacterData::Type CharacterType = MapCharacterData::Type::None;
};

}  // namespace fd
