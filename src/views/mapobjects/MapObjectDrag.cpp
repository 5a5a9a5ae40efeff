/*
 * Remembers the cell a dragged view stands on and passes each new one to the construction
 * controller.
 */
#include "views/mapobjects/MapObjectDrag.h"

#include "city/map/IConstructionController.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/MapObjectSelect.h"

namespace fd {

void MapObjectDrag::DragTo(engine::Vector2Int cell) {
    if (cell == m_currentGridPosition) {
        return;
    }
    m_currentGridPosition = cell;
    const auto* select = GetGameObject().GetComponent<MapObjectSelect>();
    // The cell is stored even when this test fails, so repeating it later places nothing.
    if (m_controller != nullptr && select != nullptr && select->isSelected() &&
        m_controller->IsBuildModeEnabled()) {
        m_controller->PlaceMapObject(cell);
    }
}

}  // namespace fd
