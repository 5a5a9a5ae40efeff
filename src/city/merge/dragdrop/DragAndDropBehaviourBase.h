#pragma once

#include "city/merge/IDragAndDropService.h"
#include "platform/engine/Object.h"

namespace fd {

namespace ioc {
class InjectionBinder;
}

class MapObjectView;

// One kind of drop, driven by the drag-and-drop service: Start when a lift begins and CanStart
// agreed, then Update with whatever lies under the lifted object, at most one Drop, and End when
// the lift ends. The lifecycle is the same for every kind:
// - Start clears the target and the drop and remembers the lifted view, then OnStart;
// - Update (ignored unless started) leaves the current target (OnExitedDropArea) when the new one
//   is none or another view, and takes a new view as the target when CanDrop agrees
//   (OnEnteredDropArea), so that enter and exit always come in pairs; the same target again
//   changes nothing;
// - Drop marks the drop, then OnDrop; End forgets the lifted view and the target without an exit,
//   then OnEnd.
// Views are held by handles that read as empty once a view is gone. Main thread only.
class DragAndDropBehaviourBase : public IDragAndDropBehavior {
public:
    DragAndDropBehaviourBase();
    ~DragAndDropBehaviourBase() override;

    // Whether the service must stay active when build mode ends.
    virtual bool PreventsDeactivation() const { return false; }
    // True: the target comes from the service's sphere cast each frame; false: from the lifted
    // object's cell whenever it moves.
    virtual bool UsesRayCasting() const { return true; }
    virtual bool CanStart(MapObjectView& dragged) = 0;
    virtual bool CanDrop(MapObjectView& target) = 0;
    // Fills the behaviour's injected members from the binder (each kind injects itself, so that
    // its own Inject runs).
    virtual void InjectFrom(ioc::InjectionBinder& binder) = 0;

    // Once after injection at the service's start, and once when the service is disposed.
    virtual void OnInit() {}
    virtual void OnRemove() {}

    void Start(MapObjectView& dragged);
    void Update(MapObjectView* newTarget);
    void End();
    void Drop();

    bool IsStarted() const { return m_didStart; }
    // Started, with a living target, and not dropped yet.
    bool HasTarget() const { return m_didStart && !m_didDrop && m_targetObjectView.Get() != nullptr; }
    MapObjectView* DraggedObjectView() const { return m_draggedObjectView.Get(); }
    MapObjectView* TargetObjectView() const { return m_targetObjectView.Get(); }

protected:
    virtual void OnEnteredDropArea() {}
    virtual void OnExitedDropArea() {}
    virtual void OnStart() {}
    virtual void OnDrop() {}
    virtual void OnEnd() {}

    // The target left the map (or the lifted object did): the exit runs and the target is
    // forgotten, so that a release no longer drops on it.
    void LeaveTarget();
    // The lifted object was used up by the drop.
    void ForgetDraggedView() { m_draggedObjectView.Reset(); }

private:
    engine::ObjectRef<MapObjectView> m_draggedObjectView;
    engine::ObjectRef<MapObjectView> m_targetObjectView;
    bool m_hasTarget = false;
    bool m_didStart = false;
    bool m_didDrop = false;
};

}  // namespace fd
