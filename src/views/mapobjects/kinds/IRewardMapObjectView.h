#pragma once

#include <string_view>

namespace fd {

// The view of a reward chest, as far as its lift animation uses it. Main thread only.
class IRewardMapObjectView {
public:
    // The trigger of the chest's resting animation.
    static constexpr std::string_view kIdleAnimation = "Idle";

    IRewardMapObjectView() = default;
    IRewardMapObjectView(const IRewardMapObjectView&) = delete;
    IRewardMapObjectView& operator=(const IRewardMapObjectView&) = delete;
    virtual ~IRewardMapObjectView() = default;

    // Stops the routine that repeats the chest's attention animation.
    virtual void StopAttentionAnimation() = 0;
    // Plays the chest animation of the trigger `name`.
    virtual void PlayAnimation(std::string_view name) = 0;
};

}  // namespace fd
