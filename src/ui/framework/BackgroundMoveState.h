#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace fd {

// The easing of a background transition: the value at a time, between keys joined by straight
// lines; before the first key the first value, after the last the last value, without keys 0.
// A new curve runs straight from (0, 0) to (1, 1).
struct TransitionCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;

        friend bool operator==(const Key&, const Key&) = default;
    };

    std::vector<Key> keys{{0.0f, 0.0f}, {1.0f, 1.0f}};

    float Evaluate(float time) const;

    friend bool operator==(const TransitionCurve&, const TransitionCurve&) = default;
};

// One look of the full-screen UI background, as a panel wants it (the editor sets them; the
// fields keep their stored names): a lit circle (centre, light and shadow radius), a line band
// (end, start), the shadow and light colours, and how a transition towards this look runs. A look
// whose isImplemented is false is ignored by the background.
struct BackgroundMoveState {
    bool isImplemented = false;
    engine::Vector2 circleCenter{0.0f, 0.0f};
    float circleLightRadius = 0.5f;
    float circleShadowRadius = 0.8f;
    float lineEnd = 0.4f;
    float lineStart = 0.2f;
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color lightColor{1.0f, 1.0f, 1.0f, 0.0f};
    TransitionCurve transitionCurve;
    float transitionTime = 1.0f;

    // A new look between `from` and `to`: circle, line and colours are from + (to - from) * t, with t
    // clamped to [0, 1]; isImplemented, the curve and the time are those of a new look.
    static BackgroundMoveState Lerp(const BackgroundMoveState& from, const BackgroundMoveState& to, float t);

    friend bool operator==(const BackgroundMoveState&, const BackgroundMoveState&) = default;
};

}  // namespace fd
