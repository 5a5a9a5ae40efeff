#pragma once

#include <memory>

namespace fd {

class IMapBuilding;

// The view of a walking map character as far as the boosters and the quests use it: the boost
// effect and the character it shows.
class IMapCharacterView {
public:
    IMapCharacterView() = default;
    IMapCharacterView(const IMapCharacterView&) = delete;
    IMapCharacterView& operator=(const IMapCharacterView&) = delete;
    virtual ~IMapCharacterView() = default;

    // Starts (true) or stops (false) the boost effect.
    virtual void PlayFx(bool enable) = 0;
    // The id of the character it shows.
    virtual int CharacterId() const = 0;
    // The character's map object model; null before the view made one.
    virtual std::shared_ptr<IMapBuilding> CharacterBuilding() const { return nullptr; }
};

}  // namespace fd
