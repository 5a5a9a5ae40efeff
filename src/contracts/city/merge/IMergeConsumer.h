#pragma once

#include "contracts/city/merge/IBaseConsumer.h"

namespace fd {

// A consumer reached by merging (a dwelling or a decoration that opens through a timer): while the
// pick-up animation of its merge plays, taps on it are ignored.
class IMergeConsumer : public virtual IBaseConsumer {
public:
    // True from the merge that made it until its pick-up animation has ended.
    virtual bool IsWaitingForPickUpAnimationEnd() const = 0;
    // The pick-up animation has ended: IsWaitingForPickUpAnimationEnd is false from now on.
    virtual void EndWaitingForPickUpAnimation() {}
};

}  // namespace fd
