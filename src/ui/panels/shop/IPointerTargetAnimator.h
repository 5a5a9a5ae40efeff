#pragma once

#include <functional>

#include "data/tutorial/PointerMode.h"

namespace fd {

// Lets a highlighted object drive the rhythm of the tutorial's pointer: the animator calls the
// callback whenever the pointer is to be shown, and the pointer's owner calls the action it was
// given once its pointer has finished.
class IPointerTargetAnimator {
public:
    using PointerCallback = std::function<void(PointerMode, std::function<void()>)>;

    IPointerTargetAnimator() = default;
    IPointerTargetAnimator(const IPointerTargetAnimator&) = default;
    IPointerTargetAnimator& operator=(const IPointerTargetAnimator&) = default;
    virtual ~IPointerTargetAnimator() = default;

    virtual void PlayItemAnimation(PointerCallback callback, PointerMode mode) = 0;
    virtual void StopItemAnimation() = 0;
};

}  // namespace fd
