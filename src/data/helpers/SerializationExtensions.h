#pragma once

#include <string>

#include "vocabulary/Vector2F.h"

namespace fd {

class SerializationExtensions final {
public:
    // "x y", each as the game writes a float ("{0} {1}").
    static std::string ToReadableValue(const Vector2F& cell);
    // {"x":..,"y":..}
    static std::string ToJsonString(const Vector2F& cell);
};

}  // namespace fd
