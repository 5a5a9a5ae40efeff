/*
 * Keeps a dwelling's animator on the trigger that fits its model's level. The trigger is chosen
 * when a use begins and again on each upgrade confirmation that names the view's own model. Both
 * paths end in SetTrigger, which reads the level afresh, so no animation state is stored here.
 */
#include "views/mapobjects/components/DwellingObjectAnimationComponent.h"

#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/engine/Animator.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void DwellingObjectAnimationComponent::Inject(ioc::Injector& in) {
    in(jSignalOnMapBuildingUpgradeVerificated);
}

void DwellingObjectAnimationComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    // Without an animator there is nothing to drive, so the signal is not listened to either.
    if (target.Animator() == nullptr) {
        return;
    }
    SetTrigger();
    m_onUpgradeVerificated = jSignalOnMapBuildingUpgradeVerificated->AddListener(
        this, &DwellingObjectAnimationComponent::OnUpgradeVerificated);
}

void DwellingObjectAnimationComponent::OnUpgradeVerificated(const std::shared_ptr<IMapBuilding>& building) {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    // The signal carries whichever building was confirmed, so the map ids are compared and
    // confirmations for other buildings are dropped.
    if (building != nullptr && model != nullptr && building->MapID() == model->MapID()) {
        SetTrigger();
    }
}

void DwellingObjectAnimationComponent::SetTrigger() {
    const MapObjectView* view = Target();
    engine::Animator* animator = view != nullptr ? view->Animator() : nullptr;
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    if (animator == nullptr || model == nullptr) {
        return;
    }
    // Level 0 is a dwelling whose first level is not built yet.
    if (model->Level() > 0) {
        // The opposite trigger is cleared first so that the two are not left pending together:
        // going from level 0 to 1 clears "Idle", then sets "Work".
        animator->ResetTrigger(kStartConstructionAnimationId);
        animator->SetTrigger(kConstructedFinishedAnimationId);
    } else {
        animator->ResetTrigger(kConstructedFinishedAnimationId);
        animator->SetTrigger(kStartConstructionAnimationId);
    }
}

void DwellingObjectAnimationComponent::DisposeComponent() {
    m_onUpgradeVerificated.Disconnect();
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
