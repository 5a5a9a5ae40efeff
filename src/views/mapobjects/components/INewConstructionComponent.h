#pragma once

#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class GameObject;
}

// The construction site of a view ("NewConstructionComponent"), as far as the material modes and
// the highlight follow it: the overlay views it shows over the building (the construction site and
// the reward box), each null while not shown, a signal when either changes, and the switch of the
// site view's effect particles. Main thread only.
class INewConstructionComponent {
public:
    INewConstructionComponent() = default;
    INewConstructionComponent(const INewConstructionComponent&) = delete;
    INewConstructionComponent& operator=(const INewConstructionComponent&) = delete;
    virtual ~INewConstructionComponent() = default;

    virtual engine::GameObject* ConstructView() const = 0;
    virtual engine::GameObject* RewardView() const = 0;
    // The construction site view's effect particles on or off.
    virtual void SwitchConstructViewParticles(bool on) = 0;

    // The new overlay view, null when it went.
    signals::Signal<engine::GameObject*> OnConstructionViewChanged;
    signals::Signal<engine::GameObject*> OnRewardViewChanged;
};

}  // namespace fd
