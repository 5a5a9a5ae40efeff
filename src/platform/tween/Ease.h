#pragma once

namespace fd::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine
};

// The eased fraction of `t` in [0, 1]; 0 gives 0 and 1 gives 1 for every ease.
float Evaluate(Ease ease, float t);

}  // namespace fd::tween
