/*
 * Places the component's object over its target building, recomputing the point on each update
 * from the target's current transform and mesh bounds. The pivot setter fixes the random offset
 * ahead of time, and UpdatePosition only reads it. Pivots without a case of their own here fall
 * through to MapObjectLooker's table.
 */
#include "ui/framework/widgets/NonPlayableBuildingLooker.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/random/Random.h"
#include "views/mapobjects/kinds/NonPlayableBuildingView.h"

namespace fd {

NonPlayableBuildingLooker::NonPlayableBuildingLooker(const NonPlayableBuildingLooker&) = default;

NonPlayableBuildingView* NonPlayableBuildingLooker::Target() const {
    return m_target.Get();
}

void NonPlayableBuildingLooker::Target(NonPlayableBuildingView* target) {
    m_target = target;
}

// The copied reference is passed through the clone map, so a looker cloned together with its
// building can follow the new building.
void NonPlayableBuildingLooker::OnCloned(const engine::CloneMap& clones) {
    m_target = clones.Remap(m_target);
}

engine::Vector3 NonPlayableBuildingLooker::DrawRandomedOffset() {
    const float x = random::Random::Range(-1.0f, 1.0f);
    const float y = random::Random::Range(-1.0f, 1.0f);
    return {x, y, 0.0f};
}

void NonPlayableBuildingLooker::Pivot(PivotModes pivot) {
    m_pivot = pivot;
    if (pivot == PivotModes::Random) {
        // Drawn once per call, not per frame, so the object holds still; setting Random again
        // moves it.
        RandomedOffset = DrawRandomedOffset();
    }
}

engine::Vector3 NonPlayableBuildingLooker::AnchorPoint(PivotModes pivot, const LookerAnchors& anchors,
                                                       const engine::Vector3& targetPosition,
                                                       const engine::Vector3& randomedOffset) {
    const engine::Vector3 top = LookerAnchors::Mid(anchors.topLeft, anchors.topRight);
    switch (pivot) {
        case PivotModes::TopSomeMore: return top + engine::Vector3::Up() * 0.5f;
        case PivotModes::Random: return top + engine::Vector3::Up() * 0.5f + randomedOffset;
        case PivotModes::TopMiddleRight:
        // These two ignore the mesh box and use the target's own position.
        case PivotModes::CenterRoad: return targetPosition;
        default: return MapObjectLooker::AnchorPoint(pivot, anchors, targetPosition, randomedOffset);
    }
}

void NonPlayableBuildingLooker::UpdatePosition() {
    const NonPlayableBuildingView* target = m_target.Get();
    if (target == nullptr) {
        return;
    }
    const engine::Transform& targetTransform = target->GetTransform();
    // Without a mesh, the anchors come from a default-constructed box.
    const engine::Bounds box = target->SharedMesh != nullptr ? target->SharedMesh->bounds : engine::Bounds{};
    engine::Vector3 point = AnchorPoint(m_pivot, LookerAnchors::Of(targetTransform, box),
                                        targetTransform.Position(), RandomedOffset);
    // Applies to every pivot: TopSomeMore with the top at y = 3 gives 3.5, then 2.25.
    point.y -= kDrop;
    engine::Transform& own = GetTransform();
    own.SetPosition(point);
    own.SetRotation(engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
}

}  // namespace fd
