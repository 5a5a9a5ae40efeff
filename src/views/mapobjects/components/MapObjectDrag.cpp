#include "views/mapobjects/components/MapObjectDrag.h"

#include "city/map/IConstructionController.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectSelect.h"

namespace fd {

void MapObjectDrag::Inject(ioc::Injector& in) {
    in.IfBound(jConstructionController);
}

void MapObjectDrag::DragTo(engine::Vector2Int cell) {
    if (cell == m_currentGridPosition) {
        return;
    }
    m_currentGridPosition = cell;
    const MapObjectSelect* select = Target() != nullptr ? Target()->SelectComponent() : nullptr;
    if (jConstructionController != nullptr && select != nullptr && select->isSelected() &&
        jConstructionController->IsBuildModeEnabled()) {
        jConstructionController->PlaceMapObject(cell);
    }
}

}  // namespace fd
