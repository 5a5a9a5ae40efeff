#include "views/mapobjects/components/LongTapMapObjectComponent.h"

#include <memory>

#include "contracts/camera/InputSignals.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerExperience.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void LongTapMapObjectComponent::Inject(ioc::Injector& in) {
    in(jSignalOnLongTapMapObjectView)(jPlayerExperience);
}

void LongTapMapObjectComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_longTapListener = jSignalOnLongTapMapObjectView->AddListener(
        [this](int holdTime, const engine::Vector3& point, MapObjectView* view) {
            OnLongTap(holdTime, point, view);
        });
}

void LongTapMapObjectComponent::DisposeComponent() {
    m_longTapListener.Disconnect();
    MapObjectViewComponent::DisposeComponent();
}

void LongTapMapObjectComponent::OnLongTap(int /*holdTime*/, const engine::Vector3& /*point*/,
                                          MapObjectView* view) {
    if (jPlayerExperience->WaitUntilLevelUpPopupOpened() || view == nullptr || view != Target()) {
        return;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    if (model == nullptr || !model->IsVerificated()) {
        return;
    }
    const auto* interactable = dynamic_cast<const IInteractable*>(model.get());
    if (view->Interactable && (interactable == nullptr || interactable->Interactable())) {
        OnTargetLongTapped();
    }
}

}  // namespace fd
