#pragma once

#include <string_view>

#include "core/types/Vector3F.h"

namespace fd {

// The style of a floating hint over the map.
enum class TypeHintText : int {
    Default = 1,
    // The not-enough-workers hint.
    Worker = 2,
};

// The canvas of buttons, hints and effects over the city map. Declared as far as the code built so
// far uses it. Main thread only.
class IWorldSpaceCanvas {
public:
    IWorldSpaceCanvas() = default;
    IWorldSpaceCanvas(const IWorldSpaceCanvas&) = delete;
    IWorldSpaceCanvas& operator=(const IWorldSpaceCanvas&) = delete;
    virtual ~IWorldSpaceCanvas() = default;

    // Shows `text` as a floating hint of the style at the world position; it goes when its
    // animation ends.
    virtual void ShowHint(Vector3F worldPosition, std::string_view text, TypeHintText type) = 0;
};

}  // namespace fd
