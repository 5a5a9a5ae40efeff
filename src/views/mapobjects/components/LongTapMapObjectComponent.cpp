/*
 * Routes a long tap from one shared signal listener to the long tap components of the tapped view.
 * Each component asks the shared LongTapMapObjectComponents to listen when it initialises, and
 * marks itself as listening until its disposal. On a tap the shared listener gathers the view's
 * components and calls OnLongTap, which checks the view, the model and the popup before
 * OnTargetLongTapped runs.
 */
#include "views/mapobjects/components/LongTapMapObjectComponent.h"

#include <memory>
#include <vector>

#include "contracts/camera/InputSignals.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerExperience.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void LongTapMapObjectComponent::Inject(ioc::Injector& in) {
    in(jLongTapMapObjectComponents)(jSignalOnLongTapMapObjectView)(jPlayerExperience);
}

void LongTapMapObjectComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    // Every component makes this call, but only the first one connects; the later calls return at
    // once.
    jLongTapMapObjectComponents->Listen(*jSignalOnLongTapMapObjectView);
    m_listening = true;
}

void LongTapMapObjectComponent::DisposeComponent() {
    m_listening = false;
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
    const auto* interactable = engine::CachedDynamicCast<const IInteractable>(model.get());
    // The view's own flag must be set as well; a model that is no IInteractable cannot refuse the
    // tap.
    if (view->Interactable && (interactable == nullptr || interactable->Interactable())) {
        OnTargetLongTapped();
    }
}

void LongTapMapObjectComponents::Listen(SignalOnLongTapMapObjectView& signal) {
    if (m_listening.IsConnected()) {
        return;
    }
    // The listener captures no component, so it keeps working after the one that connected it is
    // disposed.
    m_listening = signal.AddListener([](int holdTime, const engine::Vector3& point, MapObjectView* view) {
        if (view == nullptr) {
            return;
        }
        // The components as they stand now: a call may change the view.
        std::vector<LongTapMapObjectComponent*> tapped;
        for (const ViewComponentEntry& entry : view->Components()) {
            if (auto* component = engine::CachedDynamicCast<LongTapMapObjectComponent>(entry.component)) {
                tapped.push_back(component);
            }
        }
        for (LongTapMapObjectComponent* component : tapped) {
            // An earlier call in this loop may have disposed this component, which clears its flag
            // and takes it out of the tap.
            if (component->IsListening()) {
                component->OnLongTap(holdTime, point, view);
            }
        }
    });
}

}  // namespace fd
