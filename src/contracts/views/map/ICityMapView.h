#pragma once

#include "platform/engine/Vector3.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace engine {
class GameObject;
}

// The city map view of one business sector as the view components reach it (the game manager's
// GetCityMapView): the grid under a world point and the view's scene object. Main thread only.
class ICityMapView {
public:
    ICityMapView() = default;
    ICityMapView(const ICityMapView&) = delete;
    ICityMapView& operator=(const ICityMapView&) = delete;
    virtual ~ICityMapView() = default;

    // The truncated cell of a world point, as floats.
    virtual Vector2F ConvertToGridPosOnMap(const engine::Vector3& worldPoint) const = 0;
    // The scene object of the sector's map view; null for the doubles that have none.
    virtual engine::GameObject* MapViewObject() const { return nullptr; }
};

}  // namespace fd
