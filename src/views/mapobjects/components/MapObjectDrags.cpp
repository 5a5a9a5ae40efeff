/*
 * Connects once to each of the four touch signals and passes them on to the drag components. The
 * signals must be injected before PostConstruct runs, as it uses them at once. A touch-down finds
 * its drag through the view, while the other three run through the whole roster.
 */
#include "views/mapobjects/components/MapObjectDrags.h"

#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectDrag.h"

namespace fd {

MapObjectDrags::MapObjectDrags() = default;

MapObjectDrags::~MapObjectDrags() = default;

void MapObjectDrags::Inject(ioc::Injector& in) {
    in(jSignalMapObjectViewDrag)(jSignalMapObjectViewTouchDown)(jSignalMoveDragObject)(jSignalOnSwipeEnd);
}

void MapObjectDrags::PostConstruct() {
    m_listeners +=
        jSignalMapObjectViewTouchDown->AddListener([](MapObjectView* view, const engine::Vector3& point) {
            MapObjectDrag* drag = view != nullptr ? view->DragComponent() : nullptr;
            // The view may still have a drag component that has left the roster; it gets no
            // touch-down.
            if (drag != nullptr && drag->IsDragListening()) {
                drag->OnTouchDown(view, point);
            }
        });
    m_listeners +=
        jSignalMapObjectViewDrag->AddListener([this](MapObjectView* view, const engine::Vector3& point) {
            m_drags.ForEach([view, &point](MapObjectDrag& drag) { drag.OnDrag(view, point); });
        });
    m_listeners += jSignalMoveDragObject->AddListener([this](engine::Vector2Int cell) {
        // Each drag turns the cell down itself unless its building is selected in build mode.
        m_drags.ForEach([cell](MapObjectDrag& drag) { drag.MoveToCell(cell); });
    });
    m_listeners += jSignalOnSwipeEnd->AddListener(
        [this] { m_drags.ForEach([](MapObjectDrag& drag) { drag.OnSwipeEnd(); }); });
}

}  // namespace fd
