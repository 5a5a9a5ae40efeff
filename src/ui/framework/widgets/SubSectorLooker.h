#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "ui/framework/widgets/MapObjectLooker.h"

namespace fd {

class LockedSectorView;

// Puts its object over a locked sub-sector: the anchor point of the sector view's mesh box (the
// table of NonPlayableBuildingLooker; a view without a mesh has a box of no size at its origin)
// moved by half the sector's world size on x and z and lowered by kDrop. The point is computed when
// the component starts and again when an enabled looker gets a new target (a pooled effect or label
// reused for another sector), and the object always goes there. Nothing happens without a target.
// Main thread only.
class SubSectorLooker final : public engine::CloneableComponent<SubSectorLooker> {
public:
    using PivotModes = MapObjectLooker::PivotModes;

    static constexpr float kDrop = 1.25f;

    SubSectorLooker() = default;
    SubSectorLooker(const SubSectorLooker& other);

    LockedSectorView* Target() const;
    void SetTarget(LockedSectorView* target);
    PivotModes Pivot() const { return m_pivot; }
    // Random draws RandomedOffset = (a number in −1..1, another, 0).
    void Pivot(PivotModes pivot);

    // Where the looker goes over `target`.
    static engine::Vector3 PointOver(const LockedSectorView& target, PivotModes pivot,
                                     const engine::Vector3& randomedOffset);
    // Moves the object to its point now; nothing without a target.
    void UpdatePosition();

    engine::Vector3 RandomedOffset;

protected:
    void Start() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<LockedSectorView> m_target;
    PivotModes m_pivot = PivotModes::Center;
    bool m_started = false;
};

}  // namespace fd
