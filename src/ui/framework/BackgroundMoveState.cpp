/*
 * Supplies the arithmetic of a background transition: a curve turns a time into a value, and Lerp
 * blends two looks by a factor. Both rest on the same linear Mix, which does not clamp, so a curve
 * may give values outside [0, 1] while Lerp cuts its factor to that range.
 */
#include "ui/framework/BackgroundMoveState.h"

#include <algorithm>

namespace fd {

namespace {

float Mix(float from, float to, float t) {
    return from + (to - from) * t;
}

engine::Color Mix(const engine::Color& from, const engine::Color& to, float t) {
    return {Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t), Mix(from.a, to.a, t)};
}

}  // namespace

float TransitionCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t index = 1; index < keys.size(); ++index) {
        const Key& before = keys[index - 1];
        const Key& after = keys[index];
        // The first key at or after the time closes the segment, which needs keys in ascending
        // time order. With keys (0, 0) and (2, 1), time 0.5 gives 0.5 / 2 = 0.25 of the way, so
        // 0.25. Two keys at one time make a jump: that exact time gives the first one's value.
        if (time <= after.time) {
            const float span = after.time - before.time;
            return span > 0.0f ? Mix(before.value, after.value, (time - before.time) / span) : after.value;
        }
    }
    return keys.back().value;
}

BackgroundMoveState BackgroundMoveState::Lerp(const BackgroundMoveState& from, const BackgroundMoveState& to,
                                              float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    BackgroundMoveState state;
    state.circleCenter = {Mix(from.circleCenter.x, to.circleCenter.x, clamped),
                          Mix(from.circleCenter.y, to.circleCenter.y, clamped)};
    state.circleLightRadius = Mix(from.circleLightRadius, to.circleLightRadius, clamped);
    state.circleShadowRadius = Mix(from.circleShadowRadius, to.circleShadowRadius, clamped);
    state.lineEnd = Mix(from.lineEnd, to.lineEnd, clamped);
    state.lineStart = Mix(from.lineStart, to.lineStart, clamped);
    state.shadowColor = Mix(from.shadowColor, to.shadowColor, clamped);
    state.lightColor = Mix(from.lightColor, to.lightColor, clamped);
    return state;
}

}  // namespace fd
