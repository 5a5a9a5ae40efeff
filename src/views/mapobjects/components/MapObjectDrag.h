#pragma once

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/Shared.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "views/mapobjects/components/MapObjectDrags.h"

namespace fd {

namespace ioc {
class Injector;
}

class ICityMapView;
class IConstructionController;
class IGameManager;
class MapObjectMovedSignal;
class MapObjectSelect;
class SignalMoveObjectEnd;

// The drag of a map object view ("DragComponent"): turns the finger's drag over the ground into
// cells of the view's sector map for the selected building, and hands each new cell to the
// construction controller, which moves the building's model; MapObjectMovedSignal follows each
// cell move, SignalMoveObjectEnd the deselection after a drag that moved the building.
//
// The drag keeps the building where the finger grabbed it: a touch-down on the view stores the
// difference between its cell and the finger's cell; after a camera swipe (and before the next
// touch-down) the next drag step measures that difference from the building's present cell. Drag
// and move steps of an unselected building, outside build mode or onto the same cell change
// nothing. Logs on the Buildings channel. Main thread only.
class MapObjectDrag : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    // The cell before the last move.
    engine::Vector2Int OldGridPosition() const { return m_oldGridPosition; }
    // The cell the finger dragged the building to.
    engine::Vector2Int CurrentGridPosition() const { return m_currentGridPosition; }
    // The view was put on a cell by the map (not a drag: nobody is told).
    void CurrentGridPosition(engine::Vector2Int cell) { m_currentGridPosition = cell; }

    // Hears the touch signals (through the context's MapObjectDrags) and the view's selection; the
    // current cell is the view's; the city map view of the view's sector is taken from the game
    // manager.
    void InitializeComponent(MapObjectView& target) override;
    // Stops listening; the view and model go.
    void DisposeComponent() override;

    // The touch went down at `point` on `view`: a drag of this view keeps the finger's offset.
    void OnTouchDown(MapObjectView* view, const engine::Vector3& point);
    // The finger is at `point` on the ground: the selected building in build mode goes to the
    // cell under it plus the drag offset.
    void OnDrag(MapObjectView* view, const engine::Vector3& point);
    // Moves the selected building in build mode to `cell`, when it is another than the current one.
    void MoveToCell(engine::Vector2Int cell);
    // A camera swipe ended: the next drag step measures from the building's present cell.
    void OnSwipeEnd() { m_reset = true; }
    // Whether it hears the touch signals (from its initialisation to its disposal).
    bool IsDragListening() const { return m_routed.IsIn(); }

    // Whether the building has left its cell in this selection's drag.
    bool DidStartDragging() const { return m_didStartDragging; }

    // The services every component of this class in a context shares.
    struct Services {
        void Inject(ioc::Injector& in);
        IConstructionController* jConstructionController = nullptr;
        IGameManager* jGameManager = nullptr;
        MapObjectDrags* jMapObjectDrags = nullptr;
        SignalMoveObjectEnd* jSignalMoveObjectEnd = nullptr;
        MapObjectMovedSignal* jMapObjectMovedSignal = nullptr;
    };
    ioc::Shared<Services> jServices;

private:
    bool IsSelected() const;
    bool CanMove() const;
    // The cell under a ground point; none without the sector's map view.
    bool CellUnder(const engine::Vector3& point, engine::Vector2Int& cell) const;
    void OnSelectChanged(bool selected);

    engine::Vector2Int m_oldGridPosition;
    engine::Vector2Int m_currentGridPosition;
    MapObjectSelect* m_selectComponent = nullptr;  // the view's
    bool m_reset = true;
    engine::Vector2Int m_dragOffset;
    bool m_didStartDragging = false;
    ICityMapView* m_cityMapView = nullptr;  // not owned
    MapObjectDrags::Entry m_routed;
    signals::ScopedConnection m_selectListening;
};

}  // namespace fd
