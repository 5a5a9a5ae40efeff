/*
 * Connects to the status event of the lift animation and turns each change into calls on the
 * chest's view or model. Initialization runs the base first, then casts the view and subscribes.
 * The handler looks up the model afresh on each event, and disposal disconnects before the base is
 * torn down.
 */
#include "views/mapobjects/components/RewardBuildingAnimationsComponent.h"

#include <memory>

#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "platform/engine/CachedCast.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IRewardMapObjectView.h"

namespace fd {

void RewardBuildingAnimationsComponent::InitializeComponent(MapObjectView& target) {
    BuildingAnimationsComponent::InitializeComponent(target);
    m_target = engine::CachedDynamicCast<IRewardMapObjectView>(&target);
    // The view's lift animation is this component on chest views.
    fd::BuildingAnimationsComponent* lift = target.BuildingAnimationsComponent();
    // Without a separate lift component on the view, this object listens to the dispatch it
    // inherits from its own base.
    if (lift == nullptr) {
        lift = this;
    }
    m_onStatusChanged = lift->OnChangedBuildingStatusDispatch.AddListener(
        this, &RewardBuildingAnimationsComponent::OnChangedBuildingStatus);
}

void RewardBuildingAnimationsComponent::OnChangedBuildingStatus(BuildingStatus status) {
    const MapObjectView* view = Target();
    const std::shared_ptr<IRewardMapObject> chest =
        view != nullptr ? std::dynamic_pointer_cast<IRewardMapObject>(view->MapObjectModel()) : nullptr;
    // The listener is connected even when the view or its model is no chest, so both are checked
    // on each event.
    if (m_target == nullptr || chest == nullptr) {
        return;
    }
    m_target->StopAttentionAnimation();
    if (status == BuildingStatus::Default) {
        chest->UpdateAnimationState();
    } else {
        m_target->PlayAnimation(IRewardMapObjectView::kIdleAnimation);
    }
}

void RewardBuildingAnimationsComponent::DisposeComponent() {
    m_onStatusChanged.Disconnect();
    m_target = nullptr;
    BuildingAnimationsComponent::DisposeComponent();
}

}  // namespace fd
