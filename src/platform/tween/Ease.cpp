/*
 * Turns the linear progress of a tween into eased progress with one formula per ease, keeping no
 * state between calls. The input is clamped first, so each formula may take t to lie in [0, 1];
 * the back and elastic results may still leave that range. Several cases return their ends
 * directly, because the float sine, cosine or power would land beside 0 or 1.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fd::tween {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kPi = std::numbers::pi_v<float>;
    // The usual overshoot constants of the back eases.
    constexpr float kBackC1 = 1.70158f;
    constexpr float kBackC2 = kBackC1 * 1.525f;
    constexpr float kBackC3 = kBackC1 + 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // Two mirrored halves that meet at t = 0.5, where both formulas give 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return t >= 1.0f ? 1.0f : std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return t >= 1.0f ? 1.0f : (1.0f - std::cos(t * kPi)) / 2.0f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            const float u = 1.0f - t;
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        }
        // Without the check t = 0 would give 2^-10, about 0.001, and the tween would start with a
        // small jump.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // Negative at first: t = 0.5 gives 0.338 - 0.425, about -0.088.
        case Ease::InBack: return kBackC3 * t * t * t - kBackC1 * t * t;
        case Ease::OutElastic: {
            if (t <= 0.0f || t >= 1.0f) {
                return t <= 0.0f ? 0.0f : 1.0f;
            }
            constexpr float kPeriod = 2.0f * kPi / 3.0f;
            // The sine repeats every 0.3 of t while the power shrinks it. At t = 0 it stands at
            // -1, which cancels the added 1.
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kPeriod) + 1.0f;
        }
        case Ease::OutBounce: {
            constexpr float kN1 = 7.5625f;
            constexpr float kD1 = 2.75f;
            if (t < 1.0f / kD1) {
                // Rises from 0 to 1: at t = 1 / 2.75 the result is 7.5625 / 7.5625. The arcs after
                // it dip to 0.75, 0.9375 and 0.984375 before touching 1 again.
                return kN1 * t * t;
            }
            if (t < 2.0f / kD1) {
                const float u = t - 1.5f / kD1;
                return kN1 * u * u + 0.75f;
            }
            if (t < 2.5f / kD1) {
                const float u = t - 2.25f / kD1;
                return kN1 * u * u + 0.9375f;
            }
            const float u = t - 2.625f / kD1;
            return kN1 * u * u + 0.984375f;
        }
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + kBackC3 * u * u * u + kBackC1 * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) {
                return u * u * ((kBackC2 + 1.0f) * u - kBackC2) / 2.0f;
            }
            const float v = u - 2.0f;
            return (v * v * ((kBackC2 + 1.0f) * v + kBackC2) + 2.0f) / 2.0f;
        }
    }
    // Reached only with a value that names no enumerator; it then acts as Linear.
    return t;
}

}  // namespace fd::tween
