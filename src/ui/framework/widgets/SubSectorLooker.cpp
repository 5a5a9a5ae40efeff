/*
 * Works out a world point from a sector view's transform, mesh box, pivot and world size, and
 * moves the looker's own transform there; changing the pivot only stores it, so the object stays
 * put until the next UpdatePosition.
 */
#include "ui/framework/widgets/SubSectorLooker.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"
#include "ui/framework/widgets/NonPlayableBuildingLooker.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

SubSectorLooker::SubSectorLooker(const SubSectorLooker&) = default;

LockedSectorView* SubSectorLooker::Target() const {
    return m_target.Get();
}

void SubSectorLooker::SetTarget(LockedSectorView* target) {
    m_target = target;
    // Before Start the target is only stored, and Start then places the object; a disabled looker
    // keeps its place.
    if (m_started && IsEnabled()) {
        UpdatePosition();
    }
}

void SubSectorLooker::Pivot(PivotModes pivot) {
    m_pivot = pivot;
    if (pivot == PivotModes::Random) {
        // Drawn once here and kept, so repeated updates under the same pivot use the same offset.
        RandomedOffset = NonPlayableBuildingLooker::DrawRandomedOffset();
    }
}

void SubSectorLooker::Start() {
    m_started = true;
    UpdatePosition();
}

void SubSectorLooker::OnCloned(const engine::CloneMap& clones) {
    m_target = clones.Remap(m_target);
}

engine::Vector3 SubSectorLooker::PointOver(const LockedSectorView& target, PivotModes pivot,
                                           const engine::Vector3& randomedOffset) {
    const engine::Transform& transform = target.GetTransform();
    const engine::Bounds box = target.SharedMesh != nullptr ? target.SharedMesh->bounds : engine::Bounds{};
    const engine::Vector3 anchor = NonPlayableBuildingLooker::AnchorPoint(
        pivot, LookerAnchors::Of(transform, box), transform.Position(), randomedOffset);
    const engine::Vector2 size = target.WorldSpaceDimensions();
    // The size's y runs along world z: an anchor of (10, 3, 20) and a size of (4, 6) give (12,
    // 1.75, 23).
    return {anchor.x + size.x / 2.0f, anchor.y - kDrop, anchor.z + size.y / 2.0f};
}

void SubSectorLooker::UpdatePosition() {
    const LockedSectorView* target = m_target.Get();
    if (target == nullptr || !target->HasGameObject()) {
        return;
    }
    GetTransform().SetPosition(PointOver(*target, m_pivot, RandomedOffset));
}

}  // namespace fd
