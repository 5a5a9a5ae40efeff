#pragma once

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/signals/Signal.h"

namespace fd {

// A mineable rock or tree (kind RockMapObject): its partitions are bought in order, each timed and
// then drawn into reward buildings; the rock leaves the map once the last is used up. What its view
// and attentions use. Main thread only.
class IRockBuilding : public virtual IMapBuilding {
public:
    // The current partition's position in the rock's list (the count when all are used up).
    virtual int IndexPartition() const = 0;
    virtual int PartitionCount() const = 0;
    virtual bool HasPartitions() const = 0;
    virtual bool TreeMode() const = 0;
    // A partition timer is held, and it has ended.
    virtual bool IsTimerActive() const = 0;
    virtual bool IsTimerPartitionFinished() const = 0;
    // During the short delay before drawn rewards show.
    virtual bool MineAnimationIsActive() const = 0;
    // A tap on the rock's view with its map id; the debug console's fast claim.
    virtual void OnBuildingTap(int mapId) = 0;
    virtual void OnFastClaimTap(int mapId) = 0;
    // A tree at its final level draws at once; a rock behaves as tapped.
    virtual void OnBuildFinalLevel() = 0;
    // Hides the rock's mine button.
    virtual void HideButton() = 0;

    virtual signals::Signal<>& OnPartitionChanged() = 0;
    virtual signals::Signal<bool>& OnButtonStateChanged() = 0;
    // True when rewards were drawn, false when a partition timer started.
    virtual signals::Signal<bool>& OnClaimAnimation() = 0;
    virtual signals::Signal<>& OnTimerChanged() = 0;
};

}  // namespace fd
