#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

class IMapCharacterView;

// The map characters (generators and the other wish-giving characters) and their data from the
// server, as far as the player's boosters and the quests use them. Main thread only.
class IMapCharacterService {
public:
    IMapCharacterService() = default;
    IMapCharacterService(const IMapCharacterService&) = delete;
    IMapCharacterService& operator=(const IMapCharacterService&) = delete;
    virtual ~IMapCharacterService() = default;

    // The active booster of the first character data that has one.
    virtual std::optional<CharacterActiveBooster> GetActiveBooster() const = 0;
    // The view of a character (or of its building); null when there is none.
    virtual IMapCharacterView* GetObjectView(int characterId) = 0;
    // Refreshes the attention icons of the character's view and of its building view.
    virtual void UpdateCharacterAttention(int characterId) = 0;
    // Schedules a reload of the characters' data from the server (a pending one is replaced);
    // `onComplete` runs when it is done.
    virtual void UpdateCharacterData(std::function<void()> onComplete) = 0;
    // Re-creates the map characters from their loaded data.
    virtual void InitCharacters() = 0;
    // Whether a walking character view with that id exists and is visible.
    virtual bool IsVisibilityCharacter(int characterId) const = 0;
    // The type of the order data of the character's building model; None when it has none.
    virtual MapCharacterData::Type GetCharacterTypeById(int characterId) const = 0;
    // Whether a reload of the characters' data is scheduled and not yet done.
    virtual bool IsPendingCharactersUpdate() const { return false; }
    // Whether the character services have made their characters from the loaded data (the
    // prompts wait for it before they load).
    virtual bool CharacterServicesInited() const { return true; }
    // The loaded data of a character; null when it has none.
    virtual std::shared_ptr<MapCharacterData> GetMapCharacterData(int /*characterId*/) const {
        return nullptr;
    }
    // Lists a character view that woke before the service started under its character id.
    virtual void AddCharactersViewToList(IMapCharacterView& /*view*/) {}
    // Puts the character's view on a cell of the sector's map (through its MoveTo).
    virtual void SetCharacterPosition(int /*characterId*/, engine::Vector2Int /*cell*/,
                                      BusinessSectorsTypes /*sector*/) {}
};

}  // namespace fd
