#pragma once

#include <cstdint>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/signals/Signal.h"

namespace fd {

// What a reward chest's view plays: nothing pending, rewards waiting, opened for good, opened and
// closed again.
enum class ChestAnimationState : std::int32_t { Idle = 0, Waiting = 1, OpenStay = 2, OpenClose = 3 };

// A reward chest on the map. Its view follows CurrentChestAnimationState through
// OnChestAnimationChange, calls OnBuildingTap on a tap, OnRewardBoxOpenAnimationHandler when the
// open animation ends and RemoveMapObjectInternal once the chest has opened for good and its
// disappear delay passed. The defaults serve doubles that are chests by kind only. Main thread only.
class IRewardMapObject : public virtual IMapBuilding {
public:
    // Gives the chest's view the animation of the chest's present state.
    virtual void UpdateAnimationState() = 0;
    virtual signals::Signal<>* OnChestAnimationChange() { return nullptr; }
    virtual ChestAnimationState CurrentChestAnimationState() const { return ChestAnimationState::Idle; }
    virtual void OnBuildingTap() {}
    // The open button's press: starts the chest's reward timer.
    virtual void OnOpenTap() {}
    virtual void OnRewardBoxOpenAnimationHandler() {}
    virtual void RemoveMapObjectInternal() {}
};

}  // namespace fd
