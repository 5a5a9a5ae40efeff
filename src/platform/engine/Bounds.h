#pragma once

#include <algorithm>

#include "platform/engine/Vector3.h"

namespace fd::engine {

// An axis-aligned box given by its centre and its size (the full extent on each axis).
struct Bounds {
    Vector3 center;
    Vector3 size;

    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, max - min};
    }

    constexpr Vector3 Extents() const { return size * 0.5f; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }

    // Grows the box just enough to hold `point`.
    constexpr void Encapsulate(const Vector3& point) {
        const Vector3 low = Min();
        const Vector3 high = Max();
        *this = FromMinMax({std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)},
                           {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)});
    }
    // True when `point` lies inside or on the box.
    constexpr bool Contains(const Vector3& point) const {
        const Vector3 low = Min();
        const Vector3 high = Max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
               point.z >= low.z && point.z <= high.z;
    }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace fd::engine
