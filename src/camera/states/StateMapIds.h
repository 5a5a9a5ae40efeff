#pragma once

#include <optional>

#include "views/mapobjects/MapObjectView.h"

namespace fd::camera_states {

// The view's map id, -1 for a view that has none.
inline int MapIdOf(const MapObjectView& view) {
    const std::optional<Id_IMapObject> id = view.MapId();
    return id.has_value() ? id->Value() : -1;
}

}  // namespace fd::camera_states
