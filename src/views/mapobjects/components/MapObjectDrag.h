#pragma once

#include "platform/engine/Vector2Int.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IConstructionController;

// The drag of a map object view ("DragComponent"): the cell the view stands on while it is
// dragged. Each new cell reached while the view is selected and build mode is on goes to the
// construction controller. Main thread only.
class MapObjectDrag : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    engine::Vector2Int CurrentGridPosition() const { return m_currentGridPosition; }
    // The view was put on a cell (not a drag: nobody is told).
    void CurrentGridPosition(engine::Vector2Int cell) { m_currentGridPosition = cell; }
    // The finger dragged the view onto `cell`.
    void DragTo(engine::Vector2Int cell);

    IConstructionController* jConstructionController = nullptr;  // when bound

private:
    engine::Vector2Int m_currentGridPosition;
};

}  // namespace fd
