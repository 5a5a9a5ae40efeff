#pragma once

#include <functional>
#include <optional>
#include <string>

#include "vocabulary/MapObjectId.h"
#include "vocabulary/Vector3F.h"

namespace fd {

// What a world button over a map object shows: where (a world position and an offset from it),
// whether it shows the workers image or hints at other attentions, its title and what its press
// does.
struct MapObjectWorldButtonData {
    Vector3F Position;
    Vector3F Offset;
    bool Worker = false;
    bool OtherAttentions = false;
    std::string Title;
    // The catalogue key of the building whose sprite the button shows ("" for none).
    std::string SpriteKey;
    // The same building, for its shop sprite.
    std::optional<MapObjectId> Building;
    std::function<void()> Action;
};

// A pooled world button over a map object: the open button of a reward box (RewardBoxButtonView)
// and the info button of a mergeable object (MergeableWorldButtonView). Taken from the world-space
// canvas's pool, shown, hidden and given back. Main thread only.
class IMapObjectWorldButton {
public:
    IMapObjectWorldButton() = default;
    IMapObjectWorldButton(const IMapObjectWorldButton&) = delete;
    IMapObjectWorldButton& operator=(const IMapObjectWorldButton&) = delete;
    virtual ~IMapObjectWorldButton() = default;

    virtual void Show(const MapObjectWorldButtonData& data) = 0;
    virtual void Hide() = 0;
    // Asks whether the button is still there to be hidden and given back: false once its scene
    // object is gone (when the game ends, the scene's objects may go before the models holding
    // their buttons). Taken when the button is taken; a button that is no scene object stays.
    virtual std::function<bool()> AliveCheck() const {
        return [] { return true; };
    }
};

}  // namespace fd
