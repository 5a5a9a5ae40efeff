#pragma once

#include <vector>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

// A platform: a building whose slots take other buildings; it takes only some cells of its
// rectangle. Declared as far as the code built so far uses it.
class IPlatformMapObject : public virtual IMapBuilding {
public:
    // The cells it takes, relative to its map position; none without its view.
    virtual std::vector<engine::Vector2Int> Points() const = 0;
    // Whether the cell lies in its rectangle and is one of its points.
    virtual bool ContainsPoint(engine::Vector2Int cell) const = 0;
};

}  // namespace fd
