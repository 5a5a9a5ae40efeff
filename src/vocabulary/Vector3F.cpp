/*
 * Index access goes through integers truncated toward zero, while length, normalising, text and
 * the hash work on the stored floats.
 */
#include "vocabulary/Vector3F.h"

#include <cmath>
#include <stdexcept>

#include "vocabulary/TextForm.h"

namespace fd {

int Vector3F::operator[](int index) const {
    switch (index) {
        case 0: return IntX();
        case 1: return IntY();
        case 2: return IntZ();
        default:
            throw std::invalid_argument("Vector3F index must be 0, 1 or 2, got " + std::to_string(index));
    }
}

// The int replaces the whole component, fraction included: SetAt(2, 4) on Z = 4.9 leaves 4.0.
void Vector3F::SetAt(int index, int value) {
    switch (index) {
        case 0: SetIntX(value); return;
        case 1: SetIntY(value); return;
        case 2: SetIntZ(value); return;
        default:
            throw std::invalid_argument("Vector3F index must be 0, 1 or 2, got " + std::to_string(index));
    }
}

float Vector3F::Magnitude() const {
    return std::sqrt(X * X + Y * Y + Z * Z);
}

// Each component is divided by the one length taken beforehand: (0, 3, 4) has length 5 and gives
// about (0, 0.6, 0.8).
Vector3F Vector3F::Normalized() const {
    const float length = Magnitude();
    return {X / length, Y / length, Z / length};
}

void Vector3F::Normalize() {
    *this = Normalized();
}

std::string Vector3F::ToString() const {
    return FloatToText(X) + " " + FloatToText(Y) + " " + FloatToText(Z);
}

}  // namespace fd

// Has to agree with operator==: vectors that compare equal must hash equal, or a hash container
// would miss existing keys.
std::size_t std::hash<fd::Vector3F>::operator()(const fd::Vector3F& v) const noexcept {
    // std::hash<float> gives 0.0f and -0.0f the same hash, as they compare equal.
    const std::hash<float> hashFloat;
    std::size_t seed = hashFloat(v.X);
    // Mixing in the running seed makes the order of components count; a plain xor would give (1,
    // 2, 3) and (3, 2, 1) the same hash.
    seed ^= hashFloat(v.Y) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    seed ^= hashFloat(v.Z) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return seed;
}
