#include "views/mapobjects/MapObjectView.h"

#include "platform/engine/GameObject.h"
#include "views/mapobjects/BuildingAnimationsComponent.h"
#include "views/mapobjects/MapObjectDrag.h"
#include "views/mapobjects/MapObjectSelect.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd {

void MapObjectView::SetGridPosition(engine::Vector2Int cell) {
    m_gridPosition = cell;
    if (MapObjectDrag* drag = DragComponent()) {
        drag->CurrentGridPosition(cell);
    }
}

MapObjectSelect* MapObjectView::SelectComponent() const {
    return GetGameObject().GetComponent<MapObjectSelect>();
}

MapObjectDrag* MapObjectView::DragComponent() const {
    return GetGameObject().GetComponent<MapObjectDrag>();
}

fd::BuildingAnimationsComponent* MapObjectView::BuildingAnimationsComponent() const {
    return GetGameObject().GetComponent<fd::BuildingAnimationsComponent>();
}

MapObjectSemiTransparentComponent* MapObjectView::SemiTransparentComponent() const {
    return GetGameObject().GetComponent<MapObjectSemiTransparentComponent>();
}

}  // namespace fd
