#pragma once

#include <map>

#include "core/types/Id_IMapObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class MapObjectView;

// The scene object of one business sector's city map; its transform places the sector in the
// world, cells of `GridCellScale` world units along X and Z from its position (the grid's x runs
// along world X, its y along world Z, world Y is up). It keeps the views of its map objects by
// map id (the maker of a view registers it). Its mediator registers it with the game manager
// under `BusinessSector` and sizes it when the sector's map starts its initialisation. Main
// thread only.
class CityMapView : public engine::CloneableComponent<CityMapView, ioc::View> {
public:
    CityMapView() = default;
    // A clone shows no objects yet.
    CityMapView(const CityMapView& other)
        : CloneableComponent(other),
          BusinessSector(other.BusinessSector),
          GridCellScale(other.GridCellScale) {}

    // The sector this view shows (an editor value): the key of its registration.
    BusinessSectorsTypes BusinessSector = BusinessSectorsTypes::Town;
    // World units per cell.
    float GridCellScale = 1.0f;
    // The grid's size in cells, set by Initialize.
    int MapWidth = 0;
    int MapHeight = 0;
    // False until the sector's map has finished its first initialisation, then true for good.
    bool IsSortEnabled = false;

    // Sizes the view for a grid of `height` rows and `width` columns.
    void Initialize(int height, int width);

    // The world point of the cell's lower-left corner: (origin X + x * GridCellScale, origin Y,
    // origin Z + y * GridCellScale).
    engine::Vector3 ConvertToWorldPos(engine::Vector2Int cell) const;
    // The cell of a world point: (world X - view X) / GridCellScale and (world Z - view Z) /
    // GridCellScale, each truncated toward zero, or rounded half away from zero on an axis whose
    // `direction` component is positive.
    engine::Vector2Int ConvertToGridPos(const engine::Vector3& worldPoint,
                                        const engine::Vector3& direction = engine::Vector3::Zero()) const;
    // Whether the truncated cell of a world point lies in the grid.
    bool Contains(const engine::Vector3& worldPoint) const;

    // The view of a map id, or null.
    MapObjectView* GetMapObjectById(Id_IMapObject mapId) const;
    // `view` shows the object of `mapId` (a second view of the id replaces the first).
    void RegisterMapObjectView(Id_IMapObject mapId, MapObjectView& view);
    // Forgets the view of `mapId`; nothing when there is none.
    void UnregisterMapObjectView(Id_IMapObject mapId);
    // How many views the index holds.
    std::size_t ViewCount() const { return m_views.size(); }
    // Depth order of a view from its cell: cells nearer the viewer (lower X + Y) are drawn later.
    void SortObject(MapObjectView& view) const;

private:
    std::map<int, MapObjectView*> m_views;  // not owned: the views' scene objects own them
};

}  // namespace fd
