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
    InOutSine,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    // Overshooting eases: they leave [0, 1] on the way (back by about 10 %) and land on 1.
    InBack,
    OutBack,
    InOutBack,
    // A spring: it overshoots and swings back a few times, less each time, then rests on 1.
    OutElastic,
    // A dropped ball: it reaches 1 and bounces back below it three times, lower each time.
    OutBounce
};

// The ease that the UI tween shortcuts (UiTweens.h) start with, as the panel effects expect of
// "the default ease". Tweener::To keeps Linear.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction of `t` in [0, 1]; 0 gives 0 and 1 gives 1 for every ease.
float Evaluate(Ease ease, float t);

}  // namespace fd::tween
