#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "ui/framework/widgets/MapObjectLooker.h"

namespace fd {

class NonPlayableBuildingView;

// Keeps its object over a non-playable building: after every frame update it goes to the anchor
// point of the building's mesh box (its table differs from MapObjectLooker's for TopSomeMore,
// TopMiddleRight, Random and CenterRoad), lowered by kDrop, turned (0, 45°, 0). No offset, scale or
// custom rotation. Nothing happens without a target. Main thread only.
class NonPlayableBuildingLooker final : public engine::CloneableComponent<NonPlayableBuildingLooker> {
public:
    using PivotModes = MapObjectLooker::PivotModes;

    static constexpr float kDrop = 1.25f;

    NonPlayableBuildingLooker() = default;
    NonPlayableBuildingLooker(const NonPlayableBuildingLooker& other);

    NonPlayableBuildingView* Target() const;
    void Target(NonPlayableBuildingView* target);
    PivotModes Pivot() const { return m_pivot; }
    // Random draws RandomedOffset = (a number in −1..1, another, 0).
    void Pivot(PivotModes pivot);

    // The offset of the Random pivot: (a number in −1..1, another, 0) from the shared random source.
    static engine::Vector3 DrawRandomedOffset();

    // The anchor point of `pivot` (before the drop) over a box's anchors.
    static engine::Vector3 AnchorPoint(PivotModes pivot, const LookerAnchors& anchors,
                                       const engine::Vector3& targetPosition,
                                       const engine::Vector3& randomedOffset);

    void UpdatePosition();

    engine::Vector3 RandomedOffset;

protected:
    void LateUpdate() override { UpdatePosition(); }
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<NonPlayableBuildingView> m_target;
    PivotModes m_pivot = PivotModes::Center;
};

}  // namespace fd
