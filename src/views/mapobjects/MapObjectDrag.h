#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

class IConstructionController;

// The drag of a map object view: the cell the view stands on while it is dragged. Each new cell
// reached while the view is selected and build mode is on goes to the construction controller.
// Main thread only.
class MapObjectDrag final : public engine::CloneableComponent<MapObjectDrag> {
public:
    MapObjectDrag() = default;
    // A clone starts on the origin cell and without a controller.
    MapObjectDrag(const MapObjectDrag& other) : CloneableComponent(other) {}

    engine::Vector2Int CurrentGridPosition() const { return m_currentGridPosition; }
    // The view was put on a cell (not a drag: nobody is told).
    void CurrentGridPosition(engine::Vector2Int cell) { m_currentGridPosition = cell; }
    // The finger dragged the view onto `cell`.
    void DragTo(engine::Vector2Int cell);
    void SetConstructionController(IConstructionController* controller) { m_controller = controller; }

private:
    engine::Vector2Int m_currentGridPosition;
    IConstructionController* m_controller = nullptr;  // not owned
};

}  // namespace fd
