#pragma once

#include <cstdint>

namespace fd {

class MapObjectView;

// Where an order icon stands on the view it follows (the values of the map object looker's
// pivot modes).
enum class OrderIconPivot : std::int32_t { Center = 0, Bottom = 1 };

// An icon over a map object that an order on show asks for, from the world-space canvas's pool
// (IWorldSpaceCanvas::PopOrderIcon); it follows its target until it goes back. Main thread only.
class IOrderMapObjectIcon {
public:
    virtual ~IOrderMapObjectIcon() = default;

    virtual void SetPivot(OrderIconPivot pivot) = 0;
    // Follows the view; null stops following.
    virtual void SetTarget(MapObjectView* view) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace fd
