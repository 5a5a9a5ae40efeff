/*
 * Turns the service's calls into hooks for the drop kinds, using three flags and two view handles.
 * m_hasTarget is kept apart from the target handle so that a target whose view has gone still gets
 * its exit.
 */
#include "city/merge/dragdrop/DragAndDropBehaviourBase.h"

#include "views/mapobjects/MapObjectView.h"

namespace fd {

DragAndDropBehaviourBase::DragAndDropBehaviourBase() = default;
DragAndDropBehaviourBase::~DragAndDropBehaviourBase() = default;

void DragAndDropBehaviourBase::Start(MapObjectView& dragged) {
    m_didStart = true;
    m_draggedObjectView = &dragged;
    m_targetObjectView.Reset();
    m_hasTarget = false;
    m_didDrop = false;
    // Runs last, since overrides read the lifted view.
    OnStart();
}

void DragAndDropBehaviourBase::Update(MapObjectView* newTarget) {
    if (!m_didStart) {
        return;
    }
    if (m_hasTarget) {
        // A vanished target reads as null and matches no new view, so it is left below.
        if (newTarget != nullptr && m_targetObjectView.Get() == newTarget) {
            return;
        }
        LeaveTarget();
    }
    if (newTarget != nullptr && CanDrop(*newTarget)) {
        m_targetObjectView = newTarget;
        m_hasTarget = true;
        OnEnteredDropArea();
    }
}

void DragAndDropBehaviourBase::LeaveTarget() {
    if (!m_hasTarget) {
        return;
    }
    // The exit reads the old target, so it is forgotten only afterwards.
    OnExitedDropArea();
    m_targetObjectView.Reset();
    m_hasTarget = false;
}

void DragAndDropBehaviourBase::End() {
    m_didStart = false;
    m_didDrop = false;
    m_draggedObjectView.Reset();
    m_targetObjectView.Reset();
    m_hasTarget = false;
    // Both handles are already empty here, so overrides must rely on what they stored themselves.
    OnEnd();
}

void DragAndDropBehaviourBase::Drop() {
    m_didDrop = true;
    OnDrop();
}

}  // namespace fd
