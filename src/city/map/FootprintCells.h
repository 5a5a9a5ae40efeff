#pragma once

#include "platform/engine/Vector2Int.h"

namespace fd {

// The last cell a footprint of `size` cells covers when its first cell is `origin`.
inline engine::Vector2Int LastCellOf(engine::Vector2Int origin, engine::Vector2Int size) {
    return {origin.x + size.x - 1, origin.y + size.y - 1};
}

}  // namespace fd
