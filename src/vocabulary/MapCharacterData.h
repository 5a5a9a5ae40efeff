#pragma once

#include <cstdint>
#include <vector>

namespace fd {

// One wish of a character: the building it asks for and the server time it is ready at ("id",
// "done_at", "building" with "id" and "level").
struct WishData {
    struct WishedBuilding {
        int Id = 0;
        int Level = 0;
    };
    int Id = 0;
    std::int64_t DoneAt = 0;
    WishedBuilding Building;
};

// The server's data of one map character, as far as the map object models read it: the
// character tied to a building, its order's state and its cooldown.
struct MapCharacterData {
    enum class CharacterState : std::int32_t { None = 0, Available = 1, Cooldown = 2 };
    enum class Type : std::int32_t {
        None = 0,
        Seaport = 1,
        Quest = 2,
        Generator = 3,
        Car = 4,
        SeedWishes = 5,
        ObjectItemCharacter = 6,
    };

    int ObjectID = 0;                              // "object_id"
    CharacterState Status = CharacterState::None;  // "status"
    Type CharacterType = Type::None;               // "type"
    std::int64_t CoolDown = 0;                     // "cool_down": server seconds at which it ends
    int EntityId = 0;                              // "entity_id"
    std::vector<WishData> Wishes;                  // "wishes": the character's current wishes
};

}  // namespace fd
