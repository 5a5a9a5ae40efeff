#pragma once

namespace fd::engine {

// A 4D vector of floats, as shader vector properties hold them.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

}  // namespace fd::engine
