/*
 * Index access works on integer parts, while length, normalising and text use the stored floats.
 * The hash packs the same truncated parts that Equals compares, so the two must change together.
 */
#include "vocabulary/Vector2F.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "vocabulary/TextForm.h"

namespace fd {

int Vector2F::operator[](int index) const {
    switch (index) {
        case 0: return intX();
        case 1: return intY();
        default: throw std::invalid_argument("Vector2F index must be 0 or 1, got " + std::to_string(index));
    }
}

// Writing back what operator[] read drops the fraction: X = 1.7 reads as 1, and SetAt(0, 1) stores
// 1.0.
void Vector2F::SetAt(int index, int value) {
    switch (index) {
        case 0: SetIntX(value); return;
        case 1: SetIntY(value); return;
        default: throw std::invalid_argument("Vector2F index must be 0 or 1, got " + std::to_string(index));
    }
}

float Vector2F::magnitude() const {
    return std::sqrt(X * X + Y * Y);
}

Vector2F Vector2F::normalized() const {
    const float length = magnitude();
    return {X / length, Y / length};
}

void Vector2F::Normalize() {
    *this = normalized();
}

std::string Vector2F::ToString() const {
    return FloatToText(X) + " " + FloatToText(Y);
}

}  // namespace fd

std::size_t std::hash<fd::Vector2F>::operator()(const fd::Vector2F& v) const noexcept {
    const auto x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.intX()));
    // The step through uint32 stops a negative y from sign-extending over the x half: (1, -1)
    // packs to 0x00000001FFFFFFFF.
    const auto y = static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.intY()));
    return std::hash<std::uint64_t>{}((x << 32) | y);
}
