#pragma once

#include <map>

#include "core/types/Id_IMapObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"

namespace fd {

class MapObjectView;

// The scene object of one business sector's city map; its transform places the sector in the
// world, cells of `GridCellScale` world units along X and Z from its position. It keeps the views
// of its map objects by map id (the maker of a view registers it). Main thread only.
class CityMapView : public engine::CloneableComponent<CityMapView> {
public:
    CityMapView() = default;
    // A clone shows no objects yet.
    CityMapView(const CityMapView& other) : CloneableComponent(other), GridCellScale(other.GridCellScale) {}

    // World units per cell.
    float GridCellScale = 1.0f;

    // The cell of a world point: (world X - view X) / GridCellScale and (world Z - view Z) /
    // GridCellScale, each truncated toward zero, or rounded half away from zero on an axis whose
    // `direction` component is positive.
    engine::Vector2Int ConvertToGridPos(const engine::Vector3& worldPoint,
                                        const engine::Vector3& direction = engine::Vector3::Zero()) const;

    // The view of a map id, or null.
    MapObjectView* GetMapObjectById(Id_IMapObject mapId) const;
    // `view` shows the object of `mapId` (a second view of the id replaces the first).
    void RegisterMapObjectView(Id_IMapObject mapId, MapObjectView& view);
    // Forgets the view of `mapId`; nothing when there is none.
    void UnregisterMapObjectView(Id_IMapObject mapId);
    // Depth order of a view from its cell: cells nearer the viewer (lower X + Y) are drawn later.
    void SortObject(MapObjectView& view) const;

private:
    std::map<int, MapObjectView*> m_views;  // not owned: the views' scene objects own them
};

}  // namespace fd
