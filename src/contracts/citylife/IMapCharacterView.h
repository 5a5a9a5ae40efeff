#pragma once

namespace fd {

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
};

}  // namespace fd
