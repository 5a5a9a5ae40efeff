#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"

namespace fd::engine {

// A colour gradient over 0..1: colour keys at times, blended linearly between them and held before
// the first and after the last. Without keys it is opaque white.
class Gradient {
public:
    struct ColorKey {
        Color color;
        float time = 0.0f;
    };

    // Keys are kept sorted by time.
    void SetKeys(std::vector<ColorKey> keys) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
        m_keys = std::move(keys);
    }
    const std::vector<ColorKey>& Keys() const { return m_keys; }

    Color Evaluate(float time) const {
        if (m_keys.empty()) {
            return Color{1, 1, 1, 1};
        }
        if (time <= m_keys.front().time) {
            return m_keys.front().color;
        }
        for (std::size_t i = 1; i < m_keys.size(); ++i) {
            const ColorKey& to = m_keys[i];
            if (time <= to.time) {
                const ColorKey& from = m_keys[i - 1];
                const float span = to.time - from.time;
                const float k = span > 0.0f ? (time - from.time) / span : 1.0f;
                return {from.color.r + (to.color.r - from.color.r) * k,
                        from.color.g + (to.color.g - from.color.g) * k,
                        from.color.b + (to.color.b - from.color.b) * k,
                        from.color.a + (to.color.a - from.color.a) * k};
            }
        }
        return m_keys.back().color;
    }

private:
    std::vector<ColorKey> m_keys;
};

// A curve of values over time: keys joined by straight lines, held before the first and after the
// last; 0 without keys.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) { SetKeys(std::move(keys)); }
    // The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear() { return AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}); }

    void SetKeys(std::vector<Key> keys) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        m_keys = std::move(keys);
    }
    const std::vector<Key>& Keys() const { return m_keys; }

    float Evaluate(float time) const {
        if (m_keys.empty()) {
            return 0.0f;
        }
        if (time <= m_keys.front().time) {
            return m_keys.front().value;
        }
        for (std::size_t i = 1; i < m_keys.size(); ++i) {
            if (time <= m_keys[i].time) {
                const Key& from = m_keys[i - 1];
                const Key& to = m_keys[i];
                const float span = to.time - from.time;
                return span > 0.0f ? from.value + (to.value - from.value) * (time - from.time) / span
                                   : to.value;
            }
        }
        return m_keys.back().value;
    }

private:
    std::vector<Key> m_keys;
};

}  // namespace fd::engine
