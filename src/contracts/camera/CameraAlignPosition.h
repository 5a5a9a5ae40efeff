#pragma once

#include <cstdint>

namespace fd {

// Where AlignCamera places the camera over a city map. Other values keep the camera's x and z.
enum class CameraAlignPosition : std::int32_t { Top = 0, Left = 1, Right = 2, Bottom = 3, Center = 4 };

}  // namespace fd
