#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fd {

class IMapBuilding;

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

// A booster running on a map character, as the character data reports it ("booster").
struct CharacterActiveBooster {
    int BoosterId = 0;          // "booster_id"
    std::int64_t CoolDown = 0;  // "done_at": server seconds at which the boost ends
    int CharacterId = 0;        // the character's object id, set by the map character service
};

// The server's data of one map character: the character tied to a building, its order's state,
// its cooldown and, for a generator, its wishes and what a claim costs.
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

    int ObjectID = 0;                                     // "object_id"
    CharacterState Status = CharacterState::None;         // "status"
    Type CharacterType = Type::None;                      // "type"
    std::int64_t CoolDown = 0;                            // "cool_down": server seconds at which it ends
    int EntityId = 0;                                     // "entity_id"
    std::vector<WishData> Wishes;                         // "wishes": the character's current wishes
    int ObjectType = 0;                                   // "object_type"
    int ClaimAmount = 0;                                  // "claim_amount": wishes one claim takes
    float Frequency = 0.0f;                               // "frequency"
    std::optional<CharacterActiveBooster> ActiveBooster;  // "booster"
    int Sector = 0;                                       // "bss_id": the business sector it places in
    int EnergyCost = 0;                                   // "energy_cost": energy one claim costs
};

// One wish a generator's claim places: written to the server as "id" (the wish's id), "x", "y"
// (the cell it was placed at), "building_id" and "level" (the placed building's type and level).
// The character, the wish and the placed building stay on the client.
struct ClaimedWishData {
    int Id = 0;
    int X = 0;
    int Y = 0;
    int BuildingId = 0;
    int Level = 0;
    int CharacterId = 0;
    WishData Wish;
    std::shared_ptr<IMapBuilding> MapBuilding;
};

}  // namespace fd
