#pragma once

#include "platform/signals/Signal.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"

namespace fd {

class IRewardMapObjectView;

// The lift animation of a reward chest ("RewardBuildingAnimationsComponent"): besides the lift, it
// changes the chest's animation with the lift's status. Whenever the status changes the chest's
// attention animation stops; back at rest the chest takes the animation of its state, and while
// lifted or landing it rests on "Idle". Main thread only.
class RewardBuildingAnimationsComponent final : public BuildingAnimationsComponent {
public:
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

private:
    void OnChangedBuildingStatus(BuildingStatus status);

    IRewardMapObjectView* m_target = nullptr;  // not owned: the chest view, during a use
    signals::ScopedConnection m_onStatusChanged;
};

}  // namespace fd
