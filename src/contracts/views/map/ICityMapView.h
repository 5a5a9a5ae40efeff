#pragma once

#include "platform/engine/Vector3.h"
#include "vocabulary/Vector2F.h"

namespace fd {

// The city map view of one business sector as the view components reach it (the game manager's
// GetCityMapView): the grid under a world point. Main thread only.
class ICityMapView {
public:
    ICityMapView() = default;
    ICityMapView(const ICityMapView&) = delete;
    ICityMapView& operator=(const ICityMapView&) = delete;
    virtual ~ICityMapView() = default;

    // The truncated cell of a world point, as floats.
    virtual Vector2F ConvertToGridPosOnMap(const engine::Vector3& worldPoint) const = 0;
};

}  // namespace fd
