#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Vector2Int.h"

namespace fd {

// The cliff cells and the unplayable cells of the map, filled from JSON texts: an array of points,
// each an object with the numbers "x" and "y" ([{"x": 3, "y": 7}, {"x": 4.5, "y": 7}]). A point
// becomes the cell of its coordinates truncated toward zero (4.5 gives 4, -0.5 gives 0); an empty
// text is an empty array. A text of another shape, or with a coordinate beyond the grid's range,
// is logged and changes nothing.
class BlockServiceAsset {
public:
    std::vector<engine::Vector2Int> CliffPoints;
    std::vector<engine::Vector2Int> UnplayablePoints;

    // Each replaces its list with the cells of `json`; false, logged, when the text is not read.
    bool LoadCliffsFromJson(std::string_view json);
    bool LoadUnplayableZonesJson(std::string_view json);
};

}  // namespace fd
