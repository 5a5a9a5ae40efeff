#pragma once

#include "vocabulary/Vector3F.h"

namespace fd {

// A map object that the player collects with one tap or through the pick button over it, and that
// then hands out what it holds and leaves the map (a crop field; debris and gems when they come).
// Declared as far as the crop field implements it. Main thread only.
class ICollectable {
public:
    ICollectable() = default;
    ICollectable(const ICollectable&) = delete;
    ICollectable& operator=(const ICollectable&) = delete;
    virtual ~ICollectable() = default;

    // Whether the object can be collected now (read by the map's tap handling).
    virtual bool IsCollectable() const = 0;
    // Whether a tap shows the pick button instead of collecting at once.
    virtual bool ShowPickButton() const = 0;
    virtual void ShowPickButton(bool value) = 0;
    // Whether a pick button is attached to the object and shown; false until the pick button comes.
    virtual bool IsPickButtonVisible() const = 0;
    // Read by the reward button over the object.
    virtual bool ShouldShowRewardButton() const = 0;
    virtual void ShouldShowRewardButton(bool value) = 0;
    // Collects the object; `position` is the world point of the pick button's target.
    virtual void CollectMapBuilding(Vector3F position) = 0;
    // Draws the rewards again (after a product was dropped on the map, a level-up, ...).
    virtual void RecalculateReward() = 0;
};

}  // namespace fd
