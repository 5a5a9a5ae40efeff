#pragma once

namespace fd::engine {

// An RGBA colour with components in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    // The colour `k` of the way from `from` to `to`, with `k` clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float k) {
        k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
        return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                from.a + (to.a - from.a) * k};
    }
};

}  // namespace fd::engine
