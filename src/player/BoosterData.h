#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vocabulary/Price.h"

namespace fd::ui {
struct Sprite;
}

namespace fd {

// One booster of a wish-generating character as the server reports it ("/v1/user/booster").
struct BoosterData {
    std::string Name;                                 // "name"; replaced on load by the localized label
    float Frequency = 0;                              // "frequency": passed to the views while the boost runs
    float Duration = 0;                               // "duration", seconds
    std::string ArtId;                                // "art_id": the booster's sprite
    fd::Price Price;                                  // "cost": one booster
    int Amount = 0;                                   // "amount": boosters the player owns
    int UnlockLevel = 0;                              // "unlock_level"
    int WishId = 0;                                   // "wish_id"
    int BoosterId = 0;                                // "id"
    int CharacterId = 0;                              // "character_id"
    std::string Description;                          // set on load
    std::shared_ptr<const ui::Sprite> BoosterSprite;  // set on load from ArtId
};

// The answer of using a booster ("/v1/character/boost").
struct UseSeedBoosterResponse {
    std::int64_t Cooldown = 0;  // "cool_down": server seconds at which the boost ends
};

}  // namespace fd
